#pragma once
#include "support/grbl_simulator.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// A Grbl_Simulator behind a pseudo-terminal, so the program can open it like
// the board's serial port. A thread polls the master side every millisecond,
// hands what arrived to the simulator, lets as much simulated time pass as
// real time did and writes back what the board sent. Both ends are raw.
// The runner keeps the slave open itself: the banner waits there for the
// first client, and a client closing its side never leaves the master with
// EIO. Once the simulator has hung up (Auflegen_bei_Zeile) the runner closes
// the master and stops: the client then sees a hang-up.
class Grbl_Pty {
public:
    // `vorbereiten` runs on the simulator before the thread starts, e.g. to
    // inject faults or attach a log. Throws std::runtime_error without a pty.
    explicit Grbl_Pty(Grbl_Sim_Einstellungen einstellungen = {},
                      const std::function<void(Grbl_Simulator&)>& vorbereiten = {});
    ~Grbl_Pty();
    Grbl_Pty(const Grbl_Pty&) = delete;
    Grbl_Pty& operator=(const Grbl_Pty&) = delete;

    // Path of the slave side, e.g. /dev/pts/3.
    const std::string& Geraet() const { return geraet_; }

    // Runs f on the simulator under the runner's lock and returns its result.
    template <class F>
    auto Mit(F&& f)
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        return std::forward<F>(f)(sim_);
    }

private:
    void Laufen();

    Grbl_Simulator sim_;
    std::mutex mutex_;
    int master_ = -1;
    int slave_ = -1;
    std::string geraet_;
    std::atomic<bool> anhalten_{false};
    std::thread faden_;
};
