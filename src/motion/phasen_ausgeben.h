#pragma once

struct Gemeinsamer_Zustand;
struct Kontext;
struct Schrittplan;

// Unipolar output through the 7475 latches: each cycle latches the current
// coil pattern of all four axes, advancing the phase of those that step.
// No events, no limit switch, no speed factor.
void Phasen_ausgeben(Kontext& k, const Schrittplan& plan);

// The coils turn the way the direction bits of the move say.
void Phasenrichtung_setzen(Gemeinsamer_Zustand& z);

// The cycle length in ms: here a diagonal lengthens the cycle, and no speed
// factor applies.
double Phasenperiode(const Schrittplan& plan);
