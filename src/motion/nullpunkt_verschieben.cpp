/*
 * Shifts the X and Y carriage lists so that no path value lies below zero, and stores that shift
 * in row 0 of every list.
 */
#include "motion/schnitt_vorbereiten.h"

#include <algorithm>
#include <cmath>

namespace {

void Verschieben(Schlittenlisten& l)
{
    const size_t n = std::min(l[0].size(), l[1].size());
    // Starting at 0 gives lists without negatives a shift of 0. Only rows 1 to n-2 count, so with
    // n = 5 rows 1 to 3 are scanned and shifted.
    double kleinster = 0;
    for (const auto& liste : l)
        for (size_t r = 1; r + 2 <= n; ++r)
            if (liste[r] < kleinster)
                kleinster = liste[r];
    const double verschiebung = std::fabs(kleinster);
    for (auto& liste : l) {
        if (n > 0)
            liste[0] = verschiebung;
        for (size_t r = 1; r + 2 <= n; ++r)
            liste[r] = liste[r] + verschiebung;
    }
}

} // namespace

void Nullpunkt_verschieben(Schlittenlisten& x, Schlittenlisten& y)
{
    Verschieben(x);
    Verschieben(y);
}
