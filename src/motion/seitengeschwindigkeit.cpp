/*
 * Picks the program's cutting moves that follow the contour, pairs each with the duration at the
 * same index of `dauern`, and measures on each face the segment that ends at the move's row to
 * give a speed per face.
 */
#include "motion/seitengeschwindigkeit.h"

#include <algorithm>
#include <cmath>

std::vector<Seitenstrecke> Seitengeschwindigkeiten(const Schnittprogramm& p, const std::vector<double>& dauern,
                                                   const Konturtabelle (&flaechen)[2], double vorschub)
{
    std::vector<Seitenstrecke> strecken;
    strecken.reserve(p.schritte.size());
    // Rows beyond the shorter table are skipped, so row r exists on both faces.
    const int zeilen = std::min(flaechen[0].Zeilen(), flaechen[1].Zeilen());
    for (size_t i = 0; i < p.schritte.size() && i < dauern.size(); ++i) {
        const Schnittschritt& s = p.schritte[i];
        // Row 2 is the first row kept, so r - 1 always names a row.
        if (s.art != Schnittschritt::Art::Fahrt || s.vorschubart != Vorschubart::Schneiden || s.zeile < 2 ||
            s.zeile >= zeilen)
            continue;
        Seitenstrecke st;
        st.zeile = s.zeile;
        st.sekunden = dauern[i];
        const auto r = static_cast<size_t>(s.zeile);
        for (size_t seite = 0; seite < 2; ++seite) {
            const Konturtabelle& t = flaechen[seite];
            const double dx = Konturtabelle::Wert(t.X[r]) - Konturtabelle::Wert(t.X[r - 1]);
            const double dy = Konturtabelle::Wert(t.Y[r]) - Konturtabelle::Wert(t.Y[r - 1]);
            // The /1000 turns µm into mm: dx 3000 and dy 4000 give 5 mm.
            const double mm = std::sqrt(dx * dx + dy * dy) / 1000;
            st.laenge[seite] = mm;
            // 5 mm in 3 s gives 100 mm/min; a move of 0 s takes `vorschub` instead.
            if (mm == 0)
                st.v[seite] = 0;
            else
                st.v[seite] = st.sekunden > 0 ? mm / st.sekunden * 60 : vorschub;
        }
        strecken.push_back(st);
    }
    return strecken;
}
