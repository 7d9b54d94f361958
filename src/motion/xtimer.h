#pragma once
#include "base/zustand/bewegungszustand.h"
#include "platform/uhr.h"

#include <cstdint>

struct Kontext;

// Stopwatch over the monotonic counter, in milliseconds. The step loops spin
// on it; a reading must cost far less than half a step period, so nothing
// here allocates or takes a lock.
// Its readings live in an xTimer_Stand: one of its own, or the one in the
// record that all moves share.
class xTimer {
public:
    // Reads the counter frequency once.
    explicit xTimer(Uhr& uhr) : xTimer(uhr, eigener_) {}
    xTimer(Uhr& uhr, xTimer_Stand& stand) : uhr_(&uhr), s_(&stand), Frequenz(uhr.Frequenz()) {}
    xTimer(const xTimer&) = delete;
    xTimer& operator=(const xTimer&) = delete;

    // Measures what one counter reading costs and subtracts it from RunTime
    // from now on.
    void Calibrieren();
    void Start() { s_->Startzaehler = uhr_->Zaehler(); }
    // Only takes the reading RunTime compares against; nothing stops.
    void Halt() { s_->Haltzaehler = uhr_->Zaehler(); }
    // Milliseconds between the last Start and the last Halt, less the
    // calibration; negative when Halt is older than Start.
    double RunTime() const;
    // Spins until a reading reaches t (ms since Start) and returns that
    // reading; r is the last reading the caller holds. When r already
    // reaches t the counter is not read at all.
    double Warten_bis(double t, double r)
    {
        if (t > r)
            Vorspulen(t);
        while (t > r) {
            Halt();
            r = RunTime();
        }
        return r;
    }

    uint64_t Startzaehler_lesen() const { return s_->Startzaehler; }
    double Korrektur_lesen() const { return s_->Korrektur; }

private:
    // Lets a simulated clock jump to the reading at which t is reached.
    void Vorspulen(double t);

    xTimer_Stand eigener_;
    Uhr* uhr_;
    xTimer_Stand* s_;
    uint64_t Frequenz;
};

// The timer all moves share: the record's readings on the context's clock. A
// move started from the event handling of a running move restarts this same
// timer.
xTimer Bewegungstimer(Kontext& k);
