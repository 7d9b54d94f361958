#pragma once
#include "base/achsen.h"

#include <cstdint>

struct Kontext;
struct Gemeinsamer_Zustand;

// Register addresses of the configured port.
uint16_t Datenregister(const Gemeinsamer_Zustand& z);
uint16_t Statusregister(const Gemeinsamer_Zustand& z);
uint16_t Steuerregister(const Gemeinsamer_Zustand& z);

// Step flags of the four axes (1 = step line high) plus the direction bits
// of the current move.
inline constexpr Achswerte<int> Kein_Takt{};
uint8_t Datenbyte(const Gemeinsamer_Zustand& z, const Achswerte<int>& takt);
void Datenport_schreiben(Kontext& k, const Achswerte<int>& takt);

// Wire, boost (always logical 0) and sleep through their inversions.
uint8_t Steuerbyte_berechnen(const Gemeinsamer_Zustand& z, int sleep);
void Steuerport_schreiben(Kontext& k, int sleep);
void Draht_schalten(Kontext& k, int an);
// Moves and wire switching go to the preview's simulation from now on. The
// real wire goes off first, so it stays off for as long as the preview runs
// and the wire state the simulation shows is its own.
void Vorschau_einschalten(Kontext& k);
// Real output again, with the real step counts, the wire off as the port has
// it, and the position counters where the carriages really stand.
void Vorschau_ausschalten(Kontext& k);

// The stop: the wire off and the drivers asleep, in one write of the control
// register (nothing while the preview simulates, but the wire's state).
void Anhalten_ausgeben(Kontext& k);

// Unipolar output through the 7475 latches.
void Phase_latchen(Kontext& k, Achse achse);
void Motoren_stromlos(Kontext& k);
// One step of the axis's phase: 1..4, wrapping in the axis's direction.
void Phase_weiterschalten(Gemeinsamer_Zustand& z, Achse achse);
