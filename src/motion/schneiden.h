#pragma once
#include <string>
#include <vector>

struct Kontext;
struct Bewegungszustand;
struct Schnittprogramm;
struct Kalibrierschnitt;

// The menu command "Daten schneiden": the whole cut with the final message;
// true when the cut ran.
bool Daten_schneiden(Kontext& k);

// `Startzeit` := the seconds counter now (Bedienung::Sekundenzaehler), which
// neither wraps at midnight nor jumps with the system time.
void Zeit_starten(Kontext& k);
// Whole seconds since `Startzeit`, however many days.
long Sekunden_seit_Start(Kontext& k);
// The time since `Startzeit` as "hh:mm:ss" into `Schneidezeit_Text` (and the
// preview window's time field while that is open); hours count on past 24
// ("25:00:01").
void Schneidezeit_anzeigen(Kontext& k);

// "Kalibrierschnitt ...": the calibration cut on the port or the GRBL board,
// with its checks, progress, stop and final message; `vorheizen` seconds of
// pre-heat before the first slot. True when it ran (also when stopped).
bool Kalibrierschnitt_schneiden(Kontext& k, const Kalibrierschnitt& kalibrierung, double vorheizen);
// Its checks and its run, simulated while the preview is on (on the port's
// rules, also when a GRBL board drives the cuts); shared by the menu command
// and the preview window. True when it ran, also when stopped; false when
// refused (the reason has been shown).
bool Kalibrierschnitt_starten(Kontext& k, const Kalibrierschnitt& kalibrierung, double vorheizen);
// After a cut that ran: the time taken; unless it was stopped, "Fertig" with
// `text`, the time and "wurde benötigt", and unipolar motors made
// currentless.
void Schnittende_melden(Kontext& k, const std::string& text);
inline constexpr const char* Kalibrierschnitt_fertig_Text = "Der Kalibrierschnitt ist fertig.";

// Checks, backup, preparation, the run, and the tables reloaded from the
// backup afterwards. Shared by the menu command and the preview window. True
// when the job ran; false when it was refused (the reason has been shown).
bool Schneiden_starten(Kontext& k);
// The stop key, the stop button, a signal: the running job or move ends at
// its next step cycle; a GRBL board's jog ends at once. Nothing happens
// when nothing runs.
void Stopp_anfordern(Kontext& k);
// As if the stop key were pressed once the move to that row of the next job
// ended (-1: never).
void Stopp_nach_Zeile_vormerken(Bewegungszustand& b, int zeile);
// The speed buttons: 5 % faster (up to 200 %) or slower (down to 50 %).
void Geschwindigkeit_stufen(Bewegungszustand& b, bool schneller);
// The remaining time of the running job into `Restzeit_Text`; the window
// calls it now and then while a long move runs. A job run from its program
// counts the steps still ahead and the rest of the running one, at the
// current speed factor; the GRBL stream extrapolates the time passed over
// the share of the path done.
void Restzeit_berechnen(Kontext& k);
// After a stop seen during a job: the wire off and the drivers asleep (the
// unipolar motors currentless), where the job stood noted for its message.
void Anhalten_nach_Stopp(Kontext& k, int zeile, int zeilen);
// Drives the prepared carriage lists: approach, plunge with the wire on,
// every contour row, retract, wire off, return to the origin.
void Schneiden_ausfuehren(Kontext& k);
// Drives a program on the port (or simulates it while the preview is on):
// its stop requests, limit switch, progress over its rows 0 ... letzte,
// `weg` holding how far the path has got at each of them.
void Programm_ausfuehren(Kontext& k, const Schnittprogramm& programm, const std::vector<double>& weg);
// The path marks of a program by its own moves: the longer carriage's
// path summed up to the last move of each row.
std::vector<double> Programm_Wegmarken(const Schnittprogramm& p);

// Where the path has got to at each row of the carriage lists: the longer of
// the two carriages' segments summed up, so the share follows the time.
std::vector<double> Wegmarken(const Bewegungszustand& b, int n);
// The status bar's progress, at most five times a second unless `immer`.
void Fortschritt_melden(Kontext& k, int zeile, int letzte, double anteil, bool immer = false);
