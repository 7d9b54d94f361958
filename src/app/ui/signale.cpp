#include "app/ui/signale.h"

#include "app/signale.h"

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
