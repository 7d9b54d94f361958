#pragma once
// How fast the wire moves through each block face. Both carriages start and
// end every row together, so on a tapered part the smaller face is cut
// slower; a slower wire melts a wider kerf. The speed of a face on a move is
// the length of the face's segment over the move's duration as the machine
// runs it.
#include "base/zustand/konturtabelle.h"
#include "motion/schnittprogramm.h"

#include <array>
#include <vector>

struct Seitenstrecke {
    int zeile = 0;                   // the carriage-list row the move ends on (2 .. n-2)
    double sekunden = 0;             // the move's duration
    std::array<double, 2> laenge{};  // mm of the segment on the left and the right face
    std::array<double, 2> v{};       // mm/min on each face
};

// Every cutting move of the program that follows the contour (rows 2 .. n-2,
// in order), with `dauern` the seconds of each program step and `flaechen`
// the two faces' merged tables whose rows the program's rows are. A face
// segment of no length has speed 0; a move that takes no time (no output
// form) counts at `vorschub` (mm/min) on both faces.
std::vector<Seitenstrecke> Seitengeschwindigkeiten(const Schnittprogramm& p, const std::vector<double>& dauern,
                                                   const Konturtabelle (&flaechen)[2], double vorschub);
