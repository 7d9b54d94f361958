#pragma once
#include "contour/profil_lesen.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Kontext;

// How an airfoil becomes a contour: its chord, a twist about the leading edge
// (positive turns the nose down and the trailing edge up, i.e. washout, as a
// wing tip is usually built), and its thickness in percent of the file's.
struct Profilvorgaben {
    double Sehne_mm = 200;
    double Verwindung_Grad = 0;
    double Dicke_Prozent = 100;
};

// A German message when the values make no contour (chord or thickness not
// above 0 or beyond what a machine could hold, twist beyond +-45 degrees).
std::optional<std::string> Profilvorgaben_pruefen(const Profilvorgaben& v);

// The points in whole micrometres as a plot file of the same shape would give
// them: the thickness scaled, the chord applied, turned about the leading edge
// (the file's origin), each value rounded to the nearest micrometre with
// halves to the even one. Not yet moved to the origin.
std::vector<std::pair<double, double>> Profil_in_Mikrometer(const Profil& p, const Profilvorgaben& v);

// "&Datei" -> "Profil importieren...": reads the coordinate file `pfad` into
// side `seite` as "&importieren" reads a plot file (offset row, the points,
// end row, moved to the origin, the last point marked, the side shown and the
// picture drawn). A file that cannot be read or is no airfoil is reported,
// naming the line, and changes nothing. True when the side was filled.
bool Profil_importieren(Kontext& k, int seite, const std::string& pfad, const Profilvorgaben& v);
