#include "app/ui/signale.h"

#include "app/signale.h"
#include "motion/schneiden.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <unistd.h>

void Beenden_bei_Signal(QObject* eltern, std::function<void()> bei_signal)
{
    const int leitung = Signal_Weckleitung();
    if (leitung < 0)
        return;
    auto* melder = new QSocketNotifier(leitung, QSocketNotifier::Read, eltern);
    QObject::connect(melder, &QSocketNotifier::activated, eltern, [leitung, bei_signal] {
        char c[16];
        while (::read(leitung, c, sizeof c) > 0) {
        }
        bei_signal();
    });
}

void Auftrag_anhalten_und_beenden(Kontext& k)
{
    Stopp_anfordern(k);
    // The event loop that runs the job's handler returns once that handler
    // has; an exit asked for here ends the outermost loop then, and every
    // box the job still waits in at once.
    QCoreApplication::exit(0);
}
