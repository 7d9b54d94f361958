#include "config/zahlen.h"
#include "motion/schnitt_vorbereiten.h"

#include <algorithm>

namespace {

// Minutes for one side: each segment counted in whole micrometres (placeholder
// rows as 0), the sum in millimetres at the cutting speed, rounded.
double Minuten(const Konturtabelle& t, double v_schneiden)
{
    double mikrometer = 0;
    for (size_t r = 1; r < t.L_Laenge.size(); ++r)
        mikrometer += zahl::Runden_gerade(Konturtabelle::Wert(t.L_Laenge[r]));
    const double millimeter = mikrometer / 1000;
    return zahl::Runden_gerade(millimeter / v_schneiden);
}

} // namespace

double Schneidezeit_schaetzen(const Konturtabelle& links, const Konturtabelle& rechts,
                              double v_schneiden)
{
    return std::max(Minuten(links, v_schneiden), Minuten(rechts, v_schneiden));
}
