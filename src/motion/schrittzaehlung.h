#pragma once
#include "base/achsen.h"

#include "base/schrittplan.h"

#include <cstdint>

struct Gemeinsamer_Zustand;
struct Maschinendatensatz;
struct Kontext;
struct Schrittplan;

// Micrometres to motor steps of the axis, fractional and signed.
double Mikrometer_in_Schritte(const Gemeinsamer_Zustand& z, Achse a, double mikrometer);
double Mikrometer_in_Schritte(const Maschinendatensatz& m, Achse a, double mikrometer);
// The axis's step counter as a position in mm.
double Position_mm(const Gemeinsamer_Zustand& z, Achse a);
// A step count of the axis as a position in mm.
double Position_mm(const Maschinendatensatz& m, Achse a, double zaehler);
// Counts one step the axis has just taken in its current direction.
void Position_zaehlen(Kontext& k, Achse a);
// The step rule for axis a in cycle i, with the step counted when it is
// taken; 1 when the axis steps, else 0.
int Schritt_nehmen(Kontext& k, Schrittplan& plan, Achse a, Zyklus i);
