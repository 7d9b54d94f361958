#pragma once
#include <cstdint>

// The monotonic counter behind the step timing.
class Uhr {
public:
    virtual ~Uhr() = default;
    // Counts per second; constant for the life of the clock.
    virtual uint64_t Frequenz() const = 0;
    // One reading of the counter. A simulated clock lets time pass on every
    // reading, so a busy wait on it ends after a fixed number of readings.
    virtual uint64_t Zaehler() = 0;
    // The counter as it stands, for time stamps of port writes; unlike
    // Zaehler() it never lets simulated time pass.
    virtual uint64_t Zeitstempel() { return Zaehler(); }
    // A wait is about to spin until the counter reaches `ziel`. A simulated
    // clock jumps there, so waits cost nothing; the real clock ignores it.
    virtual void Vorspulen_bis(uint64_t /*ziel*/) {}
};
