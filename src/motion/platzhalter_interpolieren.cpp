#include "motion/schnitt_vorbereiten.h"

#include <cmath>

namespace {

bool Ist_Platzhalter(const Konturtabelle& t, int r) { return Konturtabelle::Ist_leer(t.X[r]); }

} // namespace

// Placeholders never stand in rows 0 and 1 nor in the end row, so every run
// has a real row before it and one after it.
bool Platzhalter_interpolieren(Konturtabelle& t)
{
    const int n = t.Zeilen();
    for (int r = 1; r <= n - 1;) {
        if (!Ist_Platzhalter(t, r)) {
            ++r;
            continue;
        }
        int q = r + 1;
        while (q < n - 1 && Ist_Platzhalter(t, q))
            ++q;
        const double x0 = t.X[r - 1];
        const double y0 = t.Y[r - 1];
        // A run after a group's end row lies at the start of the next group.
        const double e = t.L_Prozentanteil[r - 1] == 100 ? 0.0 : t.L_Prozentanteil[r - 1];
        const double x1 = t.X[q];
        const double y1 = t.Y[q];
        const double h = t.L_Prozentanteil[q];
        if (h - e == 0)
            return false;
        for (int j = r; j < q; ++j) {
            const double l = t.L_Prozentanteil[j];
            t.X[j] = std::floor(x0 + (x1 - x0) / (h - e) * (l - e));
            t.Y[j] = std::floor(y0 + (y1 - y0) / (h - e) * (l - e));
            if (!std::isfinite(t.X[j]) || !std::isfinite(t.Y[j]))
                return false;
        }
        r = q;
    }
    return true;
}
