#pragma once
#include <string>

struct Kontext;

// Whether the contour view takes a file dropped onto it: a plot file
// (.plt), an airfoil file (.dat) or a drawing (.dxf, .svg), any case.
bool Ablegbare_Datei(const std::string& pfad);

// A file dropped onto the contour view: imported into the side chosen by the
// side selectors (the left one while none is chosen), with the defaults of
// its kind (airfoils 200 mm chord, drawings 0,02 mm tolerance and every
// layer), as its menu command imports it.
void Abgelegte_Datei_importieren(Kontext& k, const std::string& pfad);
