#include "app/batch/batch_signale.h"

#include <csignal>
#include <iterator>

namespace {

volatile std::sig_atomic_t gekommen = 0;

extern "C" void Signal_merken(int signal)
{
    gekommen = signal;
}

constexpr int Beendende[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction vorher[std::size(Beendende)];

} // namespace

void Batch_Signale_einrichten()
{
    std::signal(SIGPIPE, SIG_IGN);
}

Signale_abfangen::Signale_abfangen()
{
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

std::string Signal_Text(int signal)
{
    const char* name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : signal == SIGHUP ? "SIGHUP" : "?";
    return std::string("Durch das Signal ") + name + " beendet.";
}
