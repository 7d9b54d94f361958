#pragma once

struct Kontext;

// Full redraw of the contour view.
void Bild_zeichnen(Kontext& k);
// Clears the contour view's picture.
void Bild_loeschen(Kontext& k);
