#pragma once
// The program's commands on a GRBL board, apart from the cut: keeping the
// record in line with the board, the wire, the stop, jogs and homing. Each
// does nothing unless a board drives the machine (Kontext::grbl).
#include <array>
#include <optional>
#include <string>

struct Kontext;

// A GRBL board drives the machine in place of the parallel port.
bool Grbl_aktiv(const Kontext& k);
// It takes the moves now: the preview's simulation takes them while it runs.
bool Grbl_faehrt(const Kontext& k);

// The record brought in line with the board's last report: state, position,
// heating, override, and the status bar's text.
void Grbl_Zustand_uebernehmen(Kontext& k);
// The poll of the windows, a few times a second: a report asked for and
// what came taken in, the feed override following the speed buttons.
// Nothing while a job streams (it polls itself).
void Grbl_abfragen(Kontext& k);
// The speed buttons' factor as the board's feed override.
void Grbl_Override_nachfuehren(Kontext& k);

// Whether the board can take a job now; says why not. Reads the G-code
// settings for the job's wire power (Grblzustand::Drahtleistung). A board in
// laser mode ($32) or with an axis set as rotary (grblHAL's $376) takes no
// cut: the wire would heat only while moving, millimetres become degrees.
bool Grbl_bereit(Kontext& k);

// The wire through the spindle output: "M3 S<power>" or "M5", waiting for
// the answer. False (the reason shown) when the board refused it.
bool Grbl_Draht_schalten(Kontext& k, bool an);

// How a stop went.
struct Grbl_Halt {
    bool Gestanden = false;   // a report showed the carriages standing before the reset
    bool Antwortete = false;  // the board answered while they came to stand
    bool Aus = false;         // the report after the reset shows the heating off
};

// The stop: feed hold, the reset once a report shows the hold complete (a
// reset while the carriages move loses the position), then "M5"; the next
// report must show the heating off. It waits as long as the board answers,
// up to a minute. A board that `antwortet` no more (silent, a line lost)
// gets hold, reset and "M5" at once, as far as the line takes bytes.
Grbl_Halt Grbl_anhalten(Kontext& k, bool antwortet = true);

// The carriages' place in words for a message, from the machine position of
// the last report less `ursprung` (the machine position of the job's start):
// "links X 12.5 Y 3 mm, rechts X 12.5 Y 3 mm".
std::string Grbl_Lage_Text(Kontext& k, const std::optional<std::array<double, 4>>& ursprung);

// A jog of the jog window: `$J=` by the distances in mm (X Y left, Z A
// right) at the feed, relative to where the carriages stand.
bool Grbl_tippen(Kontext& k, const std::array<double, 4>& mm, double vorschub);
// The jog key or button was let go: the jog ends where it is.
void Grbl_tippen_beenden(Kontext& k);
// "Nullpunkt setzen": the current place becomes the work origin (G92).
void Grbl_Nullpunkt_setzen(Kontext& k);
// "Referenzfahren": the board's homing cycle where its $22 allows it; says
// how it went.
void Grbl_Referenzfahrt(Kontext& k);
