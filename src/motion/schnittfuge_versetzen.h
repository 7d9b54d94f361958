#pragma once
// The kerf compensation of a cut job: the wire runs half the kerf away from
// the part, so the part comes out at its drawn size.
#include "base/zustand/konfiguration.h"
#include "base/zustand/konturtabelle.h"

// A point at a sharp corner (a trailing edge, say) moves at most this many
// times the offset; the exact miter would grow without bound as the corner
// closes, and carry the wire far out into the foam.
inline constexpr double Gehrungsgrenze = 4;

// Moves every contour row (1..n-2) by `abstand` micrometres along the
// bisector of its two neighbouring segments, far enough that the straight
// edges stay parallel at `abstand` (the miter), clamped to Gehrungsgrenze
// times `abstand`. A closed contour (first and last contour row equal, at
// least three distinct points) moves outwards, decided by the sign of its
// area; an open one to `offen` of the cutting direction. Equal consecutive
// rows move alike, so the rows, their number and the marks stay as they are;
// the offset row and the end row are not touched. `abstand` <= 0 changes
// nothing.
void Schnittfuge_versetzen(Konturtabelle& t, double abstand, Fugenseite offen);
