#pragma once

struct Kontext;
struct Ansichtzustand;

// Pointing at the contour view: the mouse, the current point, F6 to F8 and
// the entry fields of the edit commands. Positions in drawing units.

// Mouse events of the view; `taste` 1 left, 2 right (held buttons summed on
// a move).
void Maus_bewegt(Kontext& k, int taste, float x, float y);
void Maus_gedrueckt(Kontext& k, int taste, float x, float y);
void Maus_losgelassen(Kontext& k, int taste, float x, float y);

// "Zoom Plus": the next drag or click in the view zooms.
void Zoom_mit_Maus(Kontext& k);

// The inverting rubber-band figures: the rectangle of a drag, and the lines
// from a grabbed point's neighbours to the mouse.
void Zoomrahmen_zeichnen(Kontext& k);
void Gummiband_zeichnen(Kontext& k, bool zwei_nachbarn);

// The first point of the current side strictly inside the dragged rectangle
// becomes current.
void Punkt_im_Rahmen_waehlen(Kontext& k);
// F8 and F7: the next or previous point, wrapping, then centred.
void Punkt_vor(Kontext& k);
void Punkt_zurueck(Kontext& k);
// F6 "Punkt verschieben": the coordinates frame with the current point's
// position; Bearbeitung::Punkt_verschieben.
void Punkt_verschieben(Kontext& k);
// A press in Bearbeitung::Punkt_verschieben: grabs the current point when it lies within 0.5 mm.
void Punkt_greifen(Kontext& k);
// Enter in Bearbeitung::Punkt_verschieben, or the release after a drag: the point takes the fields'
// absolute coordinates.
void Punkt_Position_setzen(Kontext& k);

// The entry fields Text1(0..2): a typed key (Enter runs the mode's action)
// comes back filtered; an emptied field becomes "0" when it loses the focus.
int Eingabe_Taste(Kontext& k, int feld, int taste);
void Eingabe_verlassen(Kontext& k, int feld);
