#include "app/signale.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t gekommen = 0;
int weckleitung[2] = {-1, -1};

extern "C" void Signal_merken(int signal)
{
    gekommen = signal;
    const int gesichert = errno;  // the interrupted code may be reading errno
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(weckleitung[1], &c, 1);
    errno = gesichert;
}

constexpr int Beendende[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction vorher[std::size(Beendende)];

} // namespace

void Rohrbruch_ignorieren()
{
    std::signal(SIGPIPE, SIG_IGN);
}

Signale_abfangen::Signale_abfangen()
{
    // Non-blocking on both ends: the handler never waits, and a reader that
    // drains it never hangs.
    if (weckleitung[0] < 0 && ::pipe2(weckleitung, O_CLOEXEC | O_NONBLOCK) != 0)
        weckleitung[0] = weckleitung[1] = -1;
    gekommen = 0;
    struct sigaction sa {};
    sa.sa_handler = Signal_merken;
    sigemptyset(&sa.sa_mask);
    // Restarted calls: a wait on the serial line or a file write is not cut
    // short; the job sees the signal at its next event handling.
    sa.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(Beendende); ++i)
        ::sigaction(Beendende[i], &sa, &vorher[i]);
}

Signale_abfangen::~Signale_abfangen()
{
    for (size_t i = 0; i < std::size(Beendende); ++i)
        ::sigaction(Beendende[i], &vorher[i], nullptr);
}

int Signal_gekommen()
{
    return gekommen;
}

int Signal_Weckleitung()
{
    return weckleitung[0];
}

std::string Signal_Text(int signal)
{
    const char* name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : signal == SIGHUP ? "SIGHUP" : "?";
    return std::string("Durch das Signal ") + name + " beendet.";
}
