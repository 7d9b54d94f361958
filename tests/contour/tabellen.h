/*
 * Helpers that set up contour tables and check their invariants. Beide_geladen fills both sides
 * through Fuellen and sets the view and state flags that follow an import. Invarianten_pruefen
 * checks the table rules every writer must keep. Its ASSERT macros return only from the helper
 * itself.
 */
#pragma once
#include "base/zustand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

// Rows as written in the tests: X, Y, mark.
struct Zeile {
    double x, y;
    int32_t marke;
};

inline void Fuellen(Konturtabelle& t, std::initializer_list<Zeile> zeilen)
{
    // Clearing first means the table holds exactly the given rows.
    t.Alles_leeren();
    for (const Zeile& z : zeilen)
        t.Zeile_anhaengen(z.x, z.y, z.marke);
}

// Both sides loaded as after an import of each.
inline void Beide_geladen(Gemeinsamer_Zustand& z, std::initializer_list<Zeile> links,
                          std::initializer_list<Zeile> rechts)
{
    Konturzustand& c = z.Kontur;
    Fuellen(c.Tabelle[0], links);
    Fuellen(c.Tabelle[1], rechts);
    z.Ansicht.Seite_aktiv[0] = z.Ansicht.Seite_aktiv[1] = true;
    c.Aktuelle_Seite = Konturseite::Rechts;
    // The data counts as changed, as after an import, so tests start from unsaved data.
    c.Daten_geaendert = true;
}

// What every writer of the tables keeps, whatever the input was.
inline void Invarianten_pruefen(const Konturzustand& c)
{
    for (int s = 0; s < 2; ++s) {
        const Konturtabelle& t = c.Tabelle[s];
        const int n = t.Zeilen();
        ASSERT_LE(n, Konturtabelle::Max_Zeilen) << "Seite " << s;
        ASSERT_EQ(t.Y.size(), t.X.size()) << "Seite " << s;
        ASSERT_EQ(t.Objekt_L.size(), t.X.size()) << "Seite " << s;
        for (int r = 0; r < n; ++r) {
            // Marks must fit in 0..32767, the range of a 16-bit signed integer.
            ASSERT_TRUE(t.Objekt_L[r] >= 0 && t.Objekt_L[r] <= 32767) << "Seite " << s << " Zeile " << r;
            ASSERT_TRUE(std::isfinite(t.X[r]) && std::isfinite(t.Y[r])) << "Seite " << s << " Zeile " << r;
        }
        // Marks must not decrease from row 1 up to the second-to-last row. Row 0 and the last row
        // are left out.
        for (int r = 2; r <= n - 2; ++r)
            ASSERT_GE(t.Objekt_L[r], t.Objekt_L[r - 1]) << "Seite " << s << " Zeile " << r;
        ASSERT_GE(c.Aktueller_Punkt[s], 0);
        // 0 is always allowed. Any other current point must be no later than the second-to-last
        // row.
        if (c.Aktueller_Punkt[s] != 0) {
            ASSERT_LE(c.Aktueller_Punkt[s], n - 2);
        }
    }
}
