#include "base/zahlen.h"
#include "motion/schnitt_vorbereiten.h"

#include <algorithm>

namespace {

// Minutes for one side: each segment in whole micrometres (placeholder rows
// as 0) is added in millimetres, and the path at the cutting speed rounded.
// Dividing every segment before adding, not the sum, decides a path that
// comes out at exactly half a minute.
double Minuten(const Konturtabelle& t, double v_schneiden)
{
    double millimeter = 0;
    for (size_t r = 1; r < t.L_Laenge.size(); ++r)
        millimeter += zahl::Runden_gerade(Konturtabelle::Wert(t.L_Laenge[r])) / 1000;
    return zahl::Runden_gerade(millimeter / v_schneiden);
}

} // namespace

double Schneidezeit_schaetzen(const Konturtabelle& links, const Konturtabelle& rechts,
                              double v_schneiden)
{
    return std::max(Minuten(links, v_schneiden), Minuten(rechts, v_schneiden));
}
