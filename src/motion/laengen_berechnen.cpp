#include "motion/schnitt_vorbereiten.h"

#include <cmath>

namespace {

// A group starting at row s ends at the first later row whose mark differs,
// or at the end row.
int Gruppenende(const Konturtabelle& t, int s)
{
    const int n = t.Zeilen();
    int e = s + 1;
    while (e < n - 1 && t.Objekt_L[e] == t.Objekt_L[s])
        ++e;
    return e;
}

} // namespace

int Gruppen_zaehlen(const Konturtabelle& t)
{
    int gruppen = 0;
    for (int s = 1; s <= t.Zeilen() - 2; s = Gruppenende(t, s))
        ++gruppen;
    return gruppen;
}

void Laengen_berechnen(Konturtabelle& t)
{
    const int n = t.Zeilen();
    t.Laengen_leeren();
    t.L_Laenge.assign(n, 0.0);
    t.L_G_Laenge.assign(n, 0.0);
    t.L_Prozentanteil.assign(n, 0.0);
    // Row 0 is the offset, not a point of the path: row 1 has no segment.
    for (int r = 2; r < n; ++r) {
        const double dx = t.X[r - 1] - t.X[r];
        const double dy = t.Y[r - 1] - t.Y[r];
        t.L_Laenge[r] = std::sqrt(dx * dx + dy * dy);
    }
    for (int s = 1; s <= n - 2;) {
        const int e = Gruppenende(t, s);
        double gesamt = 0;
        for (int r = s + 1; r <= e; ++r)
            gesamt += t.L_Laenge[r];
        double bisher = 0;
        for (int r = s + 1; r <= e; ++r) {
            bisher += t.L_Laenge[r];
            t.L_G_Laenge[r] = bisher;
            t.L_Prozentanteil[r] = gesamt == 0 ? 100.0 : bisher / gesamt * 100;
        }
        s = e;
    }
}
