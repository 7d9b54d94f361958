/*
 * Drives the point-editing commands on a test bench: each case fills both side tables, sets each
 * side's current point, calls one command and checks the marks, coordinates, row counts,
 * loaded-side flags and messages left behind. A table holds an offset row 0, the contour rows and
 * a closing end row, and the helpers build and read only the rows in between. Beide also clears
 * the message list, so a check sees just the messages of the calls after it.
 */
#include "contour/punktbearbeitung.h"

#include "support/pruefstand.h"
#include "tabellen.h"

#include <gtest/gtest.h>

namespace {

// Rows 1..n of a side with the given marks, points (i, i) mm.
void Marken(Konturtabelle& t, std::vector<int32_t> marken)
{
    // Clearing first lets Beide refill a table between cases; marks {0, 1} give four rows: offset,
    // (1000, 1000, 0), (2000, 2000, 1) and the end row.
    t.Alles_leeren();
    t.Zeile_anhaengen(0, 0, 0);
    for (size_t i = 0; i < marken.size(); ++i)
        t.Zeile_anhaengen(1000.0 * (i + 1), 1000.0 * (i + 1), marken[i]);
    t.Zeile_anhaengen(0, 0, 0);
}

std::vector<int32_t> Marken_von(const Konturtabelle& t)
{
    // Skips the offset and end rows so the result lines up with the vector given to Marken.
    return std::vector<int32_t>(t.Objekt_L.begin() + 1, t.Objekt_L.end() - 1);
}

struct Bearbeiten : ::testing::Test {
    Pruefstand p;
    Konturzustand& c = p.z.Kontur;

    void Beide(std::vector<int32_t> links, std::vector<int32_t> rechts, int16_t pl, int16_t pr)
    {
        Marken(c.Tabelle[0], links);
        Marken(c.Tabelle[1], rechts);
        p.z.Ansicht.Beide_Seiten_geladen();
        c.Aktueller_Punkt[0] = pl;
        c.Aktueller_Punkt[1] = pr;
        p.bed.meldungen.clear();
    }
};

} // namespace

TEST_F(Bearbeiten, ZuordnungPlus)
{
    // Point 3 is the third contour row; from it to the last contour row each mark rises by one.
    Beide({0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, 3, 3);
    c.Daten_geaendert = false;
    Zuordnung_plus(p.k);
    EXPECT_TRUE(c.Daten_geaendert);  // else "Beenden" would not ask
    EXPECT_EQ(Marken_von(c.Tabelle[0]), (std::vector<int32_t>{0, 0, 1, 1, 2}));
    EXPECT_EQ(Marken_von(c.Tabelle[1]), (std::vector<int32_t>{0, 0, 1, 1, 2}));
    EXPECT_TRUE(p.bed.meldungen.empty());

    // Point 5 on the right is the last contour row, so the call is refused on both sides.
    Beide({0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, 3, 5);
    Zuordnung_plus(p.k);
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{"Endpunkte können nicht Zugeordnet werden"});
    EXPECT_EQ(Marken_von(c.Tabelle[0]), (std::vector<int32_t>{0, 0, 0, 0, 1}));

    Beide({0, 0, 1}, {0, 0, 1}, 0, 2);  // no current point: silently nothing
    Zuordnung_plus(p.k);
    EXPECT_TRUE(p.bed.meldungen.empty());

    // The error comes although the left current point is 0, so the loaded-side check runs before
    // the current-point check.
    p.z.Ansicht.Seite_aktiv[1] = false;
    Zuordnung_plus(p.k);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Eine Seite Wurde nicht Importiert");
    EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
}

TEST_F(Bearbeiten, ZuordnungMinus)
{
    struct Fall {
        std::vector<int32_t> links, rechts;
        int16_t pl, pr;
        std::vector<int32_t> nachher_links;
        std::vector<std::string> meldungen;
    };
    // Where a message is expected the left marks stay as they were; in the first case every row
    // from the left point 5, whose mark is 2, drops by one, merging the segments marked 1 and 2.
    const Fall faelle[] = {
        {{0, 0, 1, 1, 2, 2, 3}, {0, 0, 1, 1, 2, 2, 3}, 5, 6, {0, 0, 1, 1, 1, 1, 2}, {}},
        {{0, 0, 1, 1, 2}, {0, 0, 1, 1, 2}, 1, 2, {0, 0, 0, 0, 1}, {}},
        {{0, 0, 1, 1, 2}, {0, 0, 1, 1, 2}, 3, 1, {0, 0, 1, 1, 2},
         {"Startpunkt kann nicht entfernt werden aus zuordnund"}},
        {{0, 2, 2, 3, 4}, {0, 1, 1, 3, 4}, 2, 2, {0, 2, 2, 3, 4},
         {"Startpunkt kann nicht entfernt werden aus zuordnund"}},
        {{0, 2, 2, 3, 4}, {0, 3, 3, 3, 4}, 2, 2, {0, 2, 2, 3, 4}, {"Die Strecken haben nicht die gleiche zuordnung"}},
        {{0, 0, 1}, {0, 0, 1}, 3, 1, {0, 0, 1}, {"Endpunkte können nicht entfernt werden"}},
    };
    for (const Fall& f : faelle) {
        Beide(f.links, f.rechts, f.pl, f.pr);
        Zuordnung_minus(p.k);
        EXPECT_EQ(Marken_von(c.Tabelle[0]), f.nachher_links) << f.pl << "/" << f.pr;
        EXPECT_EQ(p.bed.Texte(), f.meldungen) << f.pl << "/" << f.pr;
    }
}

TEST_F(Bearbeiten, LoeschenUndEinfuegen)
{
    Beide({0, 0, 1, 1, 2}, {0, 1}, 3, 1);
    c.Aktuelle_Seite = Konturseite::Links;
    // Row 3 goes, the later rows move up one and the current point falls back to 2.
    Punkt_loeschen(p.k);
    EXPECT_EQ(Marken_von(c.Tabelle[0]), (std::vector<int32_t>{0, 0, 1, 2}));
    EXPECT_EQ(c.Aktueller_Punkt[0], 2);
    EXPECT_TRUE(c.Daten_geaendert);

    // Between (1000, 0) and (2000, 500): the midpoint with row 2's mark.
    Fuellen(c.Tabelle[0], {{0, 0, 0}, {0, 0, 0}, {1000, 0, 4}, {2000, 500, 5}, {0, 0, 0}});
    // The new point at row 3 is the midpoint of rows 2 and 3 and becomes current; the old row 3
    // moves to row 4.
    c.Aktueller_Punkt[0] = 3;
    Punkt_einfuegen(p.k);
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 6);
    EXPECT_EQ(c.Tabelle[0].X[3], 1500);
    EXPECT_EQ(c.Tabelle[0].Y[3], 250);
    EXPECT_EQ(c.Tabelle[0].Objekt_L[3], 4);
    EXPECT_EQ(c.Tabelle[0].X[4], 2000);
    EXPECT_EQ(c.Aktueller_Punkt[0], 3);
    // At point 1 the previous row is the offset row, so (0, 0) with its mark 0 goes in.
    c.Aktueller_Punkt[0] = 1;
    Punkt_einfuegen(p.k);
    EXPECT_EQ(c.Tabelle[0].X[1], 0);
    EXPECT_EQ(c.Tabelle[0].Objekt_L[1], 0);
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 7);

    // No current point, or one past the contour: nothing is inserted or lost.
    for (int16_t punkt : {0, 99}) {
        c.Aktueller_Punkt[0] = punkt;
        Punkt_einfuegen(p.k);
        Punkt_loeschen(p.k);
        EXPECT_EQ(c.Tabelle[0].Zeilen(), 7) << punkt;
    }

    // The last point of a side gone: the side is no longer loaded.
    c.Aktuelle_Seite = Konturseite::Rechts;
    c.Aktueller_Punkt[1] = 2;
    // This removes point 2 and leaves point 1 current, which the next call removes.
    Punkt_loeschen(p.k);
    EXPECT_TRUE(p.z.Ansicht.Seite_aktiv[1]);
    Punkt_loeschen(p.k);
    EXPECT_EQ(c.Tabelle[1].Zeilen(), 2);
    EXPECT_FALSE(p.z.Ansicht.Seite_aktiv[1]);
    EXPECT_TRUE(p.z.Ansicht.Seite_aktiv[0]);
}

TEST_F(Bearbeiten, AnfangUndRichtung)
{
    Beide({0, 0, 0, 0, 1}, {0, 1}, 1, 1);
    c.Aktuelle_Seite = Konturseite::Links;
    // First and last point are both (0, 0), so the contour is closed; afterwards it starts at (10,
    // 0), the last row repeats that start and each row keeps its mark.
    Fuellen(c.Tabelle[0], {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 1}, {0, 0, 0}});
    Objekt_anfang_aendern(p.k);
    EXPECT_EQ(c.Tabelle[0].X, (std::vector<double>{0, 10, 10, 0, 0, 10, 0}));
    EXPECT_EQ(c.Tabelle[0].Y, (std::vector<double>{0, 0, 10, 10, 0, 0, 0}));
    EXPECT_EQ(Marken_von(c.Tabelle[0]), (std::vector<int32_t>{0, 0, 0, 0, 1}));

    // Open: nothing moves, but the data count as changed.
    Fuellen(c.Tabelle[0], {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 1}, {0, 0, 0}});
    c.Daten_geaendert = false;
    Objekt_anfang_aendern(p.k);
    EXPECT_EQ(c.Tabelle[0].X, (std::vector<double>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_TRUE(c.Daten_geaendert);

    // A single point, or none: the start cannot move (the end row is no point).
    Fuellen(c.Tabelle[0], {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    c.Aktueller_Punkt[0] = 1;
    Objekt_anfang_aendern(p.k);
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 3);
    Fuellen(c.Tabelle[0], {{0, 0, 0}, {0, 0, 0}});
    Objekt_anfang_aendern(p.k);
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 2);

    Fuellen(c.Tabelle[0], {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 1}, {0, 0, 0}});
    // The coordinates of rows 1 to 5 reverse while the marks stay by row position.
    Schneiderichtung_aendern(p.k);
    EXPECT_EQ(c.Tabelle[0].X, (std::vector<double>{0, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(c.Tabelle[0].Y, (std::vector<double>{0, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(Marken_von(c.Tabelle[0]), (std::vector<int32_t>{0, 0, 0, 0, 1}));
}

TEST_F(Bearbeiten, PunktPositionAendern)
{
    struct Fall {
        Konturseite seite;
        int16_t punkt;
        bool geaendert;
    };
    // Rows 1..3 are the contour; row 0 the offset, row 4 the end row.
    for (const Fall& f : {Fall{Konturseite::Links, 2, true}, Fall{Konturseite::Links, 0, false},
                          Fall{Konturseite::Links, 4, false}, Fall{Konturseite::Keine, 2, false},
                          Fall{Konturseite::Unbestimmt, 2, false}}) {
        Beide({0, 0, 1}, {0, 1, 1}, f.punkt, f.punkt);
        c.Tabelle[0].X[0] = 500;
        c.Tabelle[0].Y[0] = 250;
        c.Aktuelle_Seite = f.seite;
        c.Daten_geaendert = false;
        const std::vector<double> vorher = c.Tabelle[0].X;
        // Row 0, the end row 4 and the sides Keine and Unbestimmt are refused, with the return
        // value and Daten_geaendert both false.
        EXPECT_EQ(Punkt_Position_aendern(p.k, 7.5, -1), f.geaendert) << f.punkt;
        EXPECT_EQ(c.Daten_geaendert, f.geaendert) << f.punkt;
        if (f.geaendert) {
            // Work-area millimetres, the offset row taken off.
            EXPECT_EQ(c.Tabelle[0].X[2], 7000);
            EXPECT_EQ(c.Tabelle[0].Y[2], -1250);
        } else {
            EXPECT_EQ(c.Tabelle[0].X, vorher) << f.punkt;
        }
        EXPECT_EQ(c.Tabelle[1].X[2], 2000);  // the other side never moves
    }
}
