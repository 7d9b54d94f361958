#pragma once
#include "base/zeichenflaeche.h"

#include <cstdint>
#include <string_view>

struct Kontext;
struct Ansichtzustand;

// The 16 colours of the classic palette by index (0 black ... 15 bright white).
Farbe Palettenfarbe(int index);

// World millimetres to drawing units and back: the world origin lies 50 units
// right of the picture's left edge and 100 above its bottom, y up.
double Zeichen_X(const Ansichtzustand& a, double mm);
double Zeichen_Y(const Ansichtzustand& a, double mm);
double Welt_X(const Ansichtzustand& a, double einheiten);
double Welt_Y(const Ansichtzustand& a, double einheiten);
// Drawing units to work-area millimetres rounded down to 0.01 mm, as the
// position display shows them; every mouse-driven command measures with these.
double Maus_mm_X(const Ansichtzustand& a, double x);
double Maus_mm_Y(const Ansichtzustand& a, double y);

// Sizes the drawing to the main window: Massstab from the window's outer size
// and the left carriage's travel, the picture size and the scroll bars.
// Massstab never falls below 1 and the picture never exceeds 32767 units.
void Massstab_berechnen(Kontext& k);

// Redraws the contour view completely: the block face when asked for, then
// the left and the right side's contours with their marks.
void Bild_zeichnen(Kontext& k);

// The marks of one point (start, direction, current), its support box and
// mark text when shown, and the segment from the previous position to it.
void Punkt_zeichnen(Kontext& k, double vorher_x, double vorher_y, double x, double y, int zeile, int farbe,
                    int16_t aktueller_punkt, std::string_view marke);

// The carriage path view: the carriage lists of the last cut preparation.
void Schlittenbahn_zeichnen(Kontext& k);
