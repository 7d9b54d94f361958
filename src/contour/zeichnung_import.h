#pragma once
#include "contour/kurven.h"

#include <string>
#include <vector>

struct Kontext;

// How a drawing becomes a contour: the chord tolerance of its curves, and
// the one layer (DXF) or group (SVG, by id or Inkscape label) to take, or
// every one when empty.
struct Zeichnungsvorgaben {
    double Toleranz_mm = Toleranz_Vorgabe_mm;
    std::string Ebene;
};

// Whether the file is a drawing by its name: ".dxf" or ".svg", any case.
bool Ist_Zeichnungsdatei(const std::string& pfad);

// Reads a drawing file of either kind. A file that cannot be read gives its
// error box text in `fehler` with line 0.
Zeichnung_Ergebnis Zeichnungsdatei_lesen(const std::string& pfad, const std::string& ebene);

// "&Datei" -> "DXF/SVG importieren ...": reads the drawing `pfad` into side
// `seite` and ends exactly as "&importieren" ends with a plot file of the
// same shape (offset row, the points, end row, moved to the origin, the last
// point marked, the other side's pairing reset, the side shown, the picture
// drawn). A file that cannot be read, is no drawing, or gives too many
// points is reported, naming the file and the line, and leaves the side as
// a plot file that fails does: empty. A tolerance outside its range is
// reported and changes nothing. True when the side was filled.
bool Zeichnung_importieren(Kontext& k, int seite, const std::string& pfad, const Zeichnungsvorgaben& v);
