/*
 * Serves a Grbl_Simulator on a pseudo-terminal. The constructor opens the pty pair, makes both
 * ends raw and the master non-blocking, runs the preparation hook, and only then starts the thread
 * in Laufen. That loop polls the master, feeds received bytes and the elapsed real time to the
 * simulator under mutex_, and writes queued board output back to the master. The destructor sets
 * anhalten_ and joins the thread before closing descriptors. The thread closes the master itself
 * once the simulator has hung up.
 */
#include "support/grbl_pty.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

void Roh_schalten(int fd)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return;
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
}

} // namespace

Grbl_Pty::Grbl_Pty(Grbl_Sim_Einstellungen einstellungen, const std::function<void(Grbl_Simulator&)>& vorbereiten)
    : sim_(einstellungen)
{
    char name[PATH_MAX] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        std::string t = "Pseudo-Terminal nicht verfügbar: ";
        t += std::strerror(errno);
        throw std::runtime_error(t);
    }
    geraet_ = name;
    Roh_schalten(master_);
    // The slave is raw too, so the client gets replies byte for byte, with no echo or line
    // translation.
    Roh_schalten(slave_);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    if (vorbereiten)
        vorbereiten(sim_);
    faden_ = std::thread([this] { Laufen(); });
}

Grbl_Pty::~Grbl_Pty()
{
    anhalten_ = true;
    if (faden_.joinable())
        faden_.join();
    // The runner may already have closed the master and set it to -1 after a hang-up.
    if (master_ >= 0)
        ::close(master_);
    ::close(slave_);
}

void Grbl_Pty::Laufen()
{
    using Uhr = std::chrono::steady_clock;
    auto zuletzt = Uhr::now();
    std::string ausstehend; // sent by the board, not yet taken by the master
    while (!anhalten_) {
        // POLLOUT is requested only while output is pending; the 1 ms timeout paces the loop even
        // when nothing arrives.
        pollfd p{master_, static_cast<short>(POLLIN | (ausstehend.empty() ? 0 : POLLOUT)), 0};
        ::poll(&p, 1, 1);
        std::string ein;
        if (p.revents & POLLIN) {
            char puffer[4096];
            ssize_t n;
            // The master is non-blocking, so this drains everything available and stops when read
            // has nothing more to return.
            while ((n = ::read(master_, puffer, sizeof puffer)) > 0)
                ein.append(puffer, static_cast<std::size_t>(n));
        }
        const auto jetzt = Uhr::now();
        const double vergangen = std::chrono::duration<double>(jetzt - zuletzt).count();
        zuletzt = jetzt;
        {
            std::lock_guard<std::mutex> sperre(mutex_);
            if (!ein.empty())
                sim_.Empfangen(ein);
            sim_.Zeit_vergeht(vergangen);
            ausstehend += sim_.Ausgabe_abholen();
        }
        while (!ausstehend.empty()) {
            const ssize_t n = ::write(master_, ausstehend.data(), ausstehend.size());
            if (n <= 0)
                break; // the slave's queue is full: nobody reads; try again later
            ausstehend.erase(0, static_cast<std::size_t>(n));
        }
        bool aufgelegt = false;
        {
            std::lock_guard<std::mutex> sperre(mutex_);
            aufgelegt = sim_.Aufgelegt();
        }
        if (aufgelegt) {
            // The client's side sees the hang-up as a cable pulled does.
            ::close(master_);
            master_ = -1;
            return;
        }
    }
}
