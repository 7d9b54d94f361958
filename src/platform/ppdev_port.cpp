/*
 * Opens and claims a ppdev device and maps port I/O at base +0, +1 and +2 onto ppdev's data,
 * status and control ioctls. The port is released and closed when the object is destroyed. A free
 * function finds the device whose base address the kernel lists under the given proc directory.
 */
#include "platform/ppdev_port.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// An empty handler, so that SIGALRM interrupts the blocked claim instead of ending the process
// through the default action.
extern "C" void Wecker(int) {}

// Claiming the port waits while another driver holds it; an alarm ends that
// wait after a second, so the start-up never hangs on a busy port.
bool Beanspruchen(int fd)
{
    struct sigaction neu {}, alt {};
    neu.sa_handler = Wecker;
    sigemptyset(&neu.sa_mask);
    neu.sa_flags = 0;  // no restart: the claim returns EINTR
    ::sigaction(SIGALRM, &neu, &alt);
    // alarm returns the seconds left on any earlier alarm; that alarm is set again afterwards so
    // it is not lost.
    const unsigned frueher = ::alarm(1);
    const bool ok = ::ioctl(fd, PPCLAIM) == 0;
    // errno is saved before alarm and sigaction can change it, and restored so Oeffnen can tell an
    // interrupted wait (EINTR) from other failures.
    const int fehlernummer = errno;
    ::alarm(frueher);
    ::sigaction(SIGALRM, &alt, nullptr);
    errno = fehlernummer;
    return ok;
}

} // namespace

std::unique_ptr<Ppdev_Port> Ppdev_Port::Oeffnen(const std::string& geraet, uint16_t basis,
                                                std::string& fehler)
{
    const int fd = ::open(geraet.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        fehler = geraet + ": " + std::strerror(errno);
        return nullptr;
    }
    if (!Beanspruchen(fd)) {
        // EINTR means the one-second alarm ended the wait for the claim, so the port is reported
        // as held by another program.
        fehler = geraet + ": " + (errno == EINTR ? std::string("von einem anderen Programm belegt") : std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<Ppdev_Port>(new Ppdev_Port(fd, geraet, basis));
}

Ppdev_Port::~Ppdev_Port()
{
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
}

void Ppdev_Port::PortOut(uint16_t adresse, uint8_t byte)
{
    unsigned char b = byte;
    // The subtraction wraps in 16 bits, so an address below the base becomes a large offset and
    // falls through to default.
    switch (static_cast<uint16_t>(adresse - basis_)) {
    case 0: ::ioctl(fd_, PPWDATA, &b); break;
    case 2: ::ioctl(fd_, PPWCONTROL, &b); break;
    default: break;
    }
}

uint8_t Ppdev_Port::PortIn(uint16_t adresse)
{
    unsigned char b = 255;
    switch (static_cast<uint16_t>(adresse - basis_)) {
    case 0: ::ioctl(fd_, PPRDATA, &b); break;
    case 1: ::ioctl(fd_, PPRSTATUS, &b); break;
    case 2: ::ioctl(fd_, PPRCONTROL, &b); break;
    default: break;
    }
    return b;
}

std::string Ppdev_Port::Beschreibung() const
{
    return "Parallelport " + geraet_ + " (Adresse " + std::to_string(basis_) + ")";
}

std::optional<std::string> Ppdev_Geraet_fuer_Adresse(uint16_t adresse, const std::string& proc_wurzel)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error code, a missing directory does not throw; the loop then visits nothing and the
    // result is nullopt.
    for (const auto& eintrag : fs::directory_iterator(proc_wurzel, ec)) {
        const std::string name = eintrag.path().filename().string();
        if (name.rfind("parport", 0) != 0)
            continue;
        std::ifstream f(eintrag.path() / "base-addr");
        long basis = -1;
        // An entry whose base-addr file cannot be read as a number is skipped by the
        // short-circuit.
        if (f >> basis && basis == adresse)
            return "/dev/" + name;
    }
    return std::nullopt;
}
