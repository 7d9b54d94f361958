#include "base/zahlen.h"
#include "motion/schnitt_vorbereiten.h"

#include <algorithm>
#include <utility>

namespace {

void Zeile_uebernehmen(Konturtabelle& ziel, const Konturtabelle& quelle, int r)
{
    ziel.Zeile_anhaengen(quelle.X[r], quelle.Y[r], quelle.Objekt_L[r]);
    ziel.L_Laenge.push_back(quelle.L_Laenge[r]);
    ziel.L_G_Laenge.push_back(quelle.L_G_Laenge[r]);
    ziel.L_Prozentanteil.push_back(quelle.L_Prozentanteil[r]);
}

void Platzhalter_anhaengen(Konturtabelle& ziel, double prozent)
{
    ziel.Zeile_anhaengen(Konturtabelle::Leer, Konturtabelle::Leer, Konturtabelle::Leere_Marke);
    ziel.L_Laenge.push_back(Konturtabelle::Leer);
    ziel.L_G_Laenge.push_back(Konturtabelle::Leer);
    ziel.L_Prozentanteil.push_back(prozent);
}

void Platz_schaffen(Konturtabelle& t, size_t zeilen)
{
    t.X.reserve(zeilen);
    t.Y.reserve(zeilen);
    t.Objekt_L.reserve(zeilen);
    t.L_Laenge.reserve(zeilen);
    t.L_G_Laenge.reserve(zeilen);
    t.L_Prozentanteil.reserve(zeilen);
}

} // namespace

// The merged tables are built by appending, in one pass: inserting each
// placeholder in place would be quadratic on long contours. i and j are the
// next original rows of the two sides. A placeholder goes in on the side whose
// rounded percentage is ahead, and the row of the other side comes with it,
// so that the pair is settled at once. Rows 0 and 1 are never compared.
Angleichung Seiten_angleichen(Konturtabelle& links, Konturtabelle& rechts)
{
    const int n0 = links.Zeilen();
    const int n1 = rechts.Zeilen();
    Konturtabelle neu[2];
    Platz_schaffen(neu[0], static_cast<size_t>(n0) + n1);
    Platz_schaffen(neu[1], static_cast<size_t>(n0) + n1);
    for (int r = 0; r < std::min(n0, 2); ++r)
        Zeile_uebernehmen(neu[0], links, r);
    for (int r = 0; r < std::min(n1, 2); ++r)
        Zeile_uebernehmen(neu[1], rechts, r);

    int i = 2, j = 2;
    for (;;) {
        if (i >= n0)
            return Angleichung::Links_zu_kurz;
        if (j >= n1)
            return Angleichung::Rechts_zu_kurz;
        const double pL = zahl::Runden_Stellen(links.L_Prozentanteil[i], 4);
        const double pR = zahl::Runden_Stellen(rechts.L_Prozentanteil[j], 4);
        if (pL > pR) {
            Platzhalter_anhaengen(neu[0], pR);
            Zeile_uebernehmen(neu[1], rechts, j++);
        } else if (pL < pR) {
            Zeile_uebernehmen(neu[0], links, i++);
            Platzhalter_anhaengen(neu[1], pL);
        } else {
            Zeile_uebernehmen(neu[0], links, i++);
            Zeile_uebernehmen(neu[1], rechts, j++);
            if (pL == 100 && i == n0 && j == n1)
                break;
        }
    }
    links = std::move(neu[0]);
    rechts = std::move(neu[1]);
    return Angleichung::Gelungen;
}
