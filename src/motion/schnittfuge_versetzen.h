#pragma once
// The kerf compensation of a cut job: the wire runs half the kerf away from
// the part, so the part comes out at its drawn size.
#include "base/zustand/konfiguration.h"
#include "base/zustand/konturtabelle.h"

#include <vector>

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

// The same with a half-kerf of its own for every segment: `abstand[r]` (µm)
// for the segment that ends on row r (rows 2..n-2; the vector holds at least
// n entries). A point lies where the offset lines of its two segments meet;
// where they turn by less than 1° it moves along the mean of their normals by
// the mean of the two distances (rows of whole micrometres are never exactly
// in line); a meeting point farther than Gehrungsgrenze times the larger of
// the two is held at that distance along the bisector. Ends of an open
// contour and equal consecutive rows as above.
void Schnittfuge_je_Strecke_versetzen(Konturtabelle& t, const std::vector<double>& abstand, Fugenseite offen);
