#pragma once
#include <string>
#include <utility>
#include <vector>

class Konturtabelle;
struct Dateifehler;
struct Kontext;

enum class Spalte { X, Y };

// The refusal of the commands that want both sides loaded.
extern const char* const Eine_Seite_fehlt;

// Appends (x, y, mark 0), in micrometres, to the current side and shows that
// side. Returns false, changing nothing, when the table is full.
bool Punkt_anhaengen(Kontext& k, double x, double y);

// Current side -1: both tables emptied, planes and selectors disabled, edit
// mode ended, picture cleared, data unchanged. Side 0 or 1: that side's points
// and lengths emptied, and the other side keeps only its last pairing point.
void Seite_zuruecksetzen(Kontext& k);

// The end of an import of the side: its last contour point becomes the
// pairing point of its one group, its current point is kept only where the
// new contour has one, and the view is redrawn.
void Import_abschliessen(Kontext& k, int seite);

// The end of a successful import of a file whose points are in hand (whole
// micrometres, not yet moved): the side made current and refilled with the
// offset row, the points and the end row, moved to the origin, its last
// point marked, the other side's pairing reset, the file named in the
// caption, the picture drawn; all as "&importieren" does with a plot file.
void Punkte_importieren(Kontext& k, int seite, const std::string& pfad,
                        const std::vector<std::pair<double, double>>& punkte);
// A file that gave no points leaves the side as a plot file that fails part
// way does: made current and empty, not shown, the other side's pairing
// reset, the file named, and the message shown.
void Import_gescheitert(Kontext& k, int seite, const std::string& pfad, const std::string& meldung);
// The same for a file that could not be read, in the error box's words.
void Import_gescheitert(Kontext& k, int seite, const std::string& pfad, const Dateifehler& fehler);

// Shifts the current side's contour rows so that their smallest value in the
// column is 0; returns what was subtracted (999999999 with no contour row).
double Minimum_abziehen(Kontext& k, Spalte spalte);
double Minimum_abziehen(Konturtabelle& t, Spalte spalte);
