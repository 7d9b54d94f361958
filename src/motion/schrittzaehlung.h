#pragma once
#include "motion/achsen.h"

struct Gemeinsamer_Zustand;
struct Kontext;

// Micrometres to motor steps of the axis, fractional and signed.
double Mikrometer_in_Schritte(const Gemeinsamer_Zustand& z, Achse a, double mikrometer);
// The axis's step counter as a position in mm.
double Position_mm(const Gemeinsamer_Zustand& z, Achse a);
// Counts one step the axis has just taken in its current direction; while
// the preview runs, the preview draws it.
void Position_zaehlen(Kontext& k, Achse a);
