#pragma once
#include "base/achsen.h"

#include <string>

struct Kontext;

// The commands of the jog window "Manuell Verfahren" (Form_manuell). The
// window calls them and then mirrors z.Manuell. Every command that moves,
// switches the wire, changes the feed or the step counters does nothing
// while a cut or simulation runs (it is then reached from that job's event
// handling, and the job's positions and wire are its own); a jog inside a
// running jog is allowed.

// The menu item "Manuell schneiden": loads the window unless it is open, and
// shows it or brings it to the front.
void Manuell_schneiden(Kontext& k);
// The window as it is created: both carriages together, positioning feed,
// wire off, fields "0".
void Manuell_laden(Kontext& k);
// The window became active: focus to "Verfahren", the timer on.
void Manuell_aktiviert(Kontext& k);
// Timer1: the four positions, and the wire button brought in line when
// something else (a cut, the preview) switched the wire meanwhile.
void Manuell_Zeitgeber(Kontext& k);

// "Nullpunkt setzen": the current place becomes the origin of all four axes.
void Nullpunkt_setzen(Kontext& k);
// "parallel fahren" (true) and "einzeln fahren" (false).
void Parallel_fahren_waehlen(Kontext& k, bool parallel);
// "Positionieren": positioning feed, and the wire goes off.
void Positionieren_waehlen(Kontext& k);
// "Schneiden": cutting feed.
void Schneiden_waehlen(Kontext& k);
// The wire button: toggles the wire, which can only be on while "Schneiden"
// is chosen.
void Schneidedraht_umschalten(Kontext& k);

// A jog button: one key step (Tastenschritt mm) on `achse` in `richtung`
// (+1 or -1). With both carriages together a left axis takes its right
// partner along and a right axis does nothing.
void Tippfahrt(Kontext& k, Achse achse, int richtung);
// The jog key or button was let go: a GRBL board's jog ends where it is
// (the parallel port's steps have ended with the press).
void Tippfahrt_loslassen(Kontext& k);
// A jog key let go; true when the character was one of them.
bool Manuell_Taste_losgelassen(Kontext& k, int zeichen);
// A character typed where the jog keys act: a s w y j k i m jog like the
// buttons; true when the character was one of them.
bool Manuell_Taste(Kontext& k, int zeichen);

// "Verfahren": one move by the four typed distances (mm); with both
// carriages together the right carriage takes the left distances. Fields
// that hold no number count as 0. The fields go back to "0" and the focus
// to the left X field.
void Manuell_verfahren(Kontext& k);
// A distance field (0..3 for Text1..Text4) was edited.
void Abstand_geaendert(Kontext& k, int feld, std::string text);
// A character typed into a distance field: Enter sends the focus to
// "Verfahren"; the rest goes through the numeric key filter. Returns the
// character to insert, 0 when it is swallowed.
int Abstandsfeld_Taste(Kontext& k, int zeichen);

// "&Beenden" and every other way of closing the window: the wire goes off,
// unless a running job owns it (the job switches it off itself).
void Manuell_beenden(Kontext& k);
