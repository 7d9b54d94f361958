#pragma once

struct Kontext;

// Ends a half-finished point edit of the contour view.
void Eingabemodus_beenden(Kontext& k);
