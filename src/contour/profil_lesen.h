#pragma once
#include "contour/dateitext.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An airfoil section as coordinate files give it, in fractions of the chord:
// from the trailing edge over the upper surface to the leading edge and back
// along the lower surface (the order in which the wire cuts it).
struct Profil {
    std::vector<double> x, y;
};

using Profilfehler = Zeilenfehler;

struct Profil_Ergebnis {
    Profil profil;
    std::optional<Profilfehler> fehler;
};

// A side holds its offset and end rows besides the points.
inline constexpr int Profil_Hoechste_Punktzahl = 32765;

// Reads a coordinate file in either common form: a name line, then x y pairs
// in the cutting order (Selig), or a name line, a line with the point counts
// of the two surfaces, then the upper and the lower surface, each from the
// leading to the trailing edge, separated by a blank line (Lednicer). The
// latter is turned into the cutting order, its leading edge kept once. Every
// other point stands as in the file: a last point equal to the first (a
// closed trailing edge) keeps the contour closed. A refused file gives no
// points.
Profil_Ergebnis Profil_lesen(std::string_view text);
