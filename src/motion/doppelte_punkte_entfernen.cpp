#include "motion/schnitt_vorbereiten.h"

// One pass instead of removing rows one by one (quadratic on long runs of equal
// points). The scan index j walks the original rows: when j equals its
// successor, j goes and the successor stays without being compared with the
// row after it, exactly as if row j had been removed and the scan had moved on.
void Doppelte_Punkte_entfernen(Konturtabelle& t)
{
    const int n = t.Zeilen();
    int ziel = 1;
    const auto behalten = [&](int j) {
        t.X[ziel] = t.X[j];
        t.Y[ziel] = t.Y[j];
        t.Objekt_L[ziel] = t.Objekt_L[j];
        ++ziel;
    };
    for (int j = 1; j < n;) {
        if (j <= n - 3 && t.X[j] == t.X[j + 1] && t.Y[j] == t.Y[j + 1]) {
            behalten(j + 1);
            j += 2;
        } else {
            behalten(j);
            j += 1;
        }
    }
    if (n > 0) {
        t.X.resize(ziel);
        t.Y.resize(ziel);
        t.Objekt_L.resize(ziel);
    }
}
