#pragma once
#include "platform/uhr.h"

#include <cstdint>

struct Kontext;

// Stopwatch over the monotonic counter, in milliseconds. The step loops spin
// on it; a reading must cost far less than half a step period, so nothing
// here allocates or takes a lock.
class xTimer {
public:
    // Reads the counter frequency once.
    explicit xTimer(Uhr& uhr) : uhr_(&uhr), Frequenz(uhr.Frequenz()) {}

    // Measures what one counter reading costs and subtracts it from RunTime
    // from now on.
    void Calibrieren();
    void Start() { Startzaehler = uhr_->Zaehler(); }
    // Only takes the reading RunTime compares against; nothing stops.
    void Halt() { Haltzaehler = uhr_->Zaehler(); }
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

    uint64_t Startzaehler_lesen() const { return Startzaehler; }
    double Korrektur_lesen() const { return Korrektur; }
    const Uhr& Uhr_lesen() const { return *uhr_; }

private:
    // Lets a simulated clock jump to the reading at which t is reached.
    void Vorspulen(double t);

    Uhr* uhr_;
    uint64_t Startzaehler = 0;
    uint64_t Haltzaehler = 0;
    uint64_t Frequenz;
    double Korrektur = 0;
};

// The one timer all moves share, bound to the context's clock. A move started
// from the event handling of a running move restarts this same timer.
xTimer& Bewegungstimer(Kontext& k);
