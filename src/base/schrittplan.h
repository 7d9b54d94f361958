#pragma once
#include "base/achsen.h"

#include <cmath>
#include <cstdint>

// Cycle numbers. Wider than any move's count, so that the loops' counter can
// pass the last cycle without overflowing.
using Zyklus = int64_t;

// A prepared move: how many cycles it takes and which axis steps in which
// cycle, for the two output loops and the preview alike.
struct Schrittplan {
    Zyklus N = 0;                         // cycles; the pacing axis steps in each
    Achswerte<double> Intervall;          // cycles between two steps of the axis
    Achswerte<double> Naechster_Schritt;  // cycle of the axis's next step (whole part)
    double w = 1;                         // angle factor of the lead carriage
    double f = 1;                         // rate number of the lead axis
    // Stretches the cycle so the whole move still takes the lead axis's time
    // when an axis of the other carriage paces it with more cycles; 1 otherwise.
    double Periodenfaktor = 1;
    // The cycle length in ms at speed factor 1 when the lead carriage is to
    // move at exactly the set feed; 0 for the step rule of w and f above.
    double Genau_ms = 0;
};

// The step rule: the axis steps in cycle i when the whole part of its next
// step position is i; its next position then moves on by its interval.
// Intervals are never below 1, so an axis steps at most once per cycle.
inline bool Schritt_faellig(Schrittplan& p, Achse a, Zyklus i)
{
    double& naechster = p.Naechster_Schritt[a];
    if (std::floor(naechster) != static_cast<double>(i))
        return false;
    naechster += p.Intervall[a];
    return true;
}
