#pragma once
// Straightforward versions of the row-removing and row-inserting steps, done
// in place row by row as the procedures are written, to hold the one-pass
// versions against; and random paired tables to feed both.
#include "base/zahlen.h"
#include "base/zustand/konturtabelle.h"
#include "motion/schnitt_vorbereiten.h"

#include <algorithm>
#include <random>
#include <vector>

namespace referenz {

inline void Doppelte_Punkte_entfernen(Konturtabelle& t)
{
    for (int r = 1; r <= t.Zeilen() - 3; ++r)
        if (t.X[r] == t.X[r + 1] && t.Y[r] == t.Y[r + 1])
            t.Zeile_entfernen(r);
}

inline void Platzhalter_einfuegen(Konturtabelle& t, int r, double prozent)
{
    t.Zeile_einfuegen(r, Konturtabelle::Leer, Konturtabelle::Leer, Konturtabelle::Leere_Marke);
    t.L_Laenge.insert(t.L_Laenge.begin() + r, Konturtabelle::Leer);
    t.L_G_Laenge.insert(t.L_G_Laenge.begin() + r, Konturtabelle::Leer);
    t.L_Prozentanteil.insert(t.L_Prozentanteil.begin() + r, prozent);
}

inline Angleichung Seiten_angleichen(Konturtabelle& links, Konturtabelle& rechts)
{
    double pL = 0, pR = 0;
    int r = 1;
    for (;;) {
        if (pL == pR)
            ++r;
        if (r >= links.Zeilen())
            return Angleichung::Links_zu_kurz;
        if (r >= rechts.Zeilen())
            return Angleichung::Rechts_zu_kurz;
        pL = zahl::Runden_Stellen(links.L_Prozentanteil[r], 4);
        pR = zahl::Runden_Stellen(rechts.L_Prozentanteil[r], 4);
        if (pL > pR)
            Platzhalter_einfuegen(links, r, pR);
        else if (pL < pR)
            Platzhalter_einfuegen(rechts, r, pL);
        if (pL == 100 && pR == 100 && r == links.Zeilen() - 1 && r == rechts.Zeilen() - 1)
            return Angleichung::Gelungen;
    }
}

// A table from its contour rows, with offset and end row added.
struct Punkt {
    double x, y;
    int32_t marke;
    bool operator==(const Punkt&) const = default;
};
inline Konturtabelle Tabelle(const std::vector<Punkt>& kontur, double ox = 0, double oy = 0)
{
    Konturtabelle t;
    t.Zeile_anhaengen(ox, oy, 0);
    for (const Punkt& p : kontur)
        t.Zeile_anhaengen(p.x, p.y, p.marke);
    t.Zeile_anhaengen(0, 0, 0);
    return t;
}

// Two sides with `wechsel` pairing points each (one more or less on the right
// now and then), runs of equal points, groups of zero length, fractional
// coordinates, and sometimes a right side that is a scaled copy of the left,
// so that percentages agree after rounding but not before.
struct Zufallspaar {
    Konturtabelle links, rechts;
};

inline std::vector<Punkt> Zufallskontur(std::mt19937& g, int zeilen, int wechsel)
{
    std::uniform_int_distribution<int> wurf(0, 99);
    std::uniform_int_distribution<int> schritt(-5000, 5000);
    // Rows 2..zeilen where the mark rises.
    std::vector<int> stellen;
    for (int r = 2; r <= zeilen; ++r)
        stellen.push_back(r);
    std::shuffle(stellen.begin(), stellen.end(), g);
    stellen.resize(std::min<size_t>(wechsel, stellen.size()));
    std::vector<bool> steigt(zeilen + 1, false);
    for (int r : stellen)
        steigt[r] = true;

    std::vector<Punkt> k;
    double x = schritt(g), y = schritt(g);
    int32_t marke = 0;
    int gleich = 0; // rows left in a run of equal points
    for (int r = 1; r <= zeilen; ++r) {
        if (steigt[r])
            marke += wurf(g) < 90 ? 1 : 2;
        if (r > 1) {
            if (gleich > 0)
                --gleich;
            else if (wurf(g) < 8)
                gleich = 1 + wurf(g) % 4;
            else {
                x += schritt(g);
                y += schritt(g);
                if (wurf(g) < 15)
                    x += wurf(g) / 7.0;
            }
        }
        k.push_back({x, y, marke});
    }
    return k;
}

inline Zufallspaar Zufallstabellen(std::mt19937& g)
{
    std::uniform_int_distribution<int> wurf(0, 99);
    const int wechsel = wurf(g) % 6;
    const int zeilen_links = 1 + wechsel + wurf(g) % 25;
    std::vector<Punkt> links = Zufallskontur(g, zeilen_links, wechsel);
    std::vector<Punkt> rechts;
    if (wurf(g) < 25) {
        const double faktor = 1.0 + (1 + wurf(g)) / 37.0;
        for (const Punkt& p : links)
            rechts.push_back({p.x * faktor, p.y * faktor, p.marke});
    } else {
        const int abweichung = wurf(g) < 10 ? (wurf(g) % 2 ? 1 : -1) : 0;
        const int w = std::max(0, wechsel + abweichung);
        rechts = Zufallskontur(g, 1 + w + wurf(g) % 25, w);
    }
    return {Tabelle(links, wurf(g), -wurf(g)), Tabelle(rechts)};
}

} // namespace referenz
