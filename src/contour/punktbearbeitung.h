#pragma once

struct Kontext;

// Pairing the current points of both sides, and the structural edits of the
// current side's contour. Each ends with the contour view's redraw.

// F2: the current points become pairing points with the same number on both
// sides; every later pairing point's number rises by one.
void Zuordnung_plus(Kontext& k);
// F3: removes the pairing point the current points belong to, on both sides.
void Zuordnung_minus(Kontext& k);
// Ctrl+Y: removes the current point; the point before it becomes current.
void Punkt_loeschen(Kontext& k);
// Ctrl+V: a new point in the middle of the segment ending at the current
// point (a new start point at the contour's origin when the current point is
// the first); the new point is current.
void Punkt_einfuegen(Kontext& k);
// Ctrl+A: a closed contour starts one point further along.
void Objekt_anfang_aendern(Kontext& k);
// Ctrl+S: the contour's points in reverse order; marks stay at their rows.
void Schneiderichtung_aendern(Kontext& k);

// The current side's current point to (x, y) mm in the work area, the
// offset row taken off; no redraw. False, changing nothing, without a
// current contour point.
bool Punkt_Position_aendern(Kontext& k, double x_mm, double y_mm);
