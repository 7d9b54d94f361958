#pragma once
#include "base/achsen.h"

struct Kontext;
struct Schrittplan;

// The simulation of the preview: every step of a move moves its carriage's
// point in the drawing, leaves its path there while `Pfad_zeichnen` is set,
// and the wire line between the carriages follows every few steps. Nothing
// is written to the port.

// A prepared move, stepped by the same rule as the port's output loops, so
// every axis takes all its steps here too.
void Vorschau_Schritte(Kontext& k, const Schrittplan& plan);

// Called after a step of the axis was counted.
void Vorschau_Schritt(Kontext& k, Achse a);
inline void Vorschau_Schritt_XR(Kontext& k) { Vorschau_Schritt(k, Achse::XR); }
inline void Vorschau_Schritt_YR(Kontext& k) { Vorschau_Schritt(k, Achse::YR); }
inline void Vorschau_Schritt_XL(Kontext& k) { Vorschau_Schritt(k, Achse::XL); }
inline void Vorschau_Schritt_YL(Kontext& k) { Vorschau_Schritt(k, Achse::YL); }

// The wire line every `Zeichenintervall` steps, the wire state display, and
// the pause that sets the pace of a simulation the user started.
void Schneidedraht_bewegen(Kontext& k);
// "Schneidestrom ein" on red or "Schneidestrom aus" on white, when the wire
// state differs from the one shown.
void Draht_ein_aus_das_ist_hier_die_frage(Kontext& k);
// The wire line drawn once more in not-xor mode: a visible line disappears,
// an erased one reappears.
void Draht_Linie_umschalten(Kontext& k);

// Both carriages start their next pass from the base points.
void Simulation_zuruecksetzen(Kontext& k);

// The length of one pause unit; a step of a simulation the user started
// waits `Verzoegerung_Vorschau` x 10 + 1 of them.
inline constexpr double Pauseneinheit_Sekunden = 2e-6;
