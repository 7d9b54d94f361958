#include "app/ui/signale.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalrohr[2] = {-1, -1};

extern "C" void Signal_empfangen(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalrohr[0], &c, 1);
}

} // namespace

void Beenden_bei_Signal(QObject* eltern, std::function<void()> bei_signal)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalrohr) != 0)
        return;
    auto* melder = new QSocketNotifier(signalrohr[1], QSocketNotifier::Read, eltern);
    QObject::connect(melder, &QSocketNotifier::activated, eltern, [bei_signal] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(signalrohr[1], &c, 1);
        bei_signal();
    });
    struct sigaction sa {};
    sa.sa_handler = Signal_empfangen;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}
