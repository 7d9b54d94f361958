#include "base/zustand/konfiguration.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/vorbereitung_referenz.h"

#include <gtest/gtest.h>

#include <cmath>

using referenz::Punkt;
using referenz::Tabelle;

namespace {

std::vector<Punkt> Konturzeilen(const Konturtabelle& t)
{
    std::vector<Punkt> v;
    for (int r = 1; r + 1 < t.Zeilen(); ++r)
        v.push_back({t.X[r], t.Y[r], t.Objekt_L[r]});
    return v;
}

std::vector<double> Ab_Zeile_1(const std::vector<double>& v) { return {v.begin() + 1, v.end()}; }

const double P = Konturtabelle::Leer;

// A merged table given row by row; rows with an empty X are placeholders.
Konturtabelle Angeglichen(std::initializer_list<std::array<double, 3>> zeilen)
{
    Konturtabelle t;
    for (const auto& [x, y, prozent] : zeilen) {
        const bool platzhalter = Konturtabelle::Ist_leer(x);
        t.Zeile_anhaengen(x, y, platzhalter ? Konturtabelle::Leere_Marke : 0);
        t.L_Laenge.push_back(platzhalter ? P : 0);
        t.L_G_Laenge.push_back(platzhalter ? P : 0);
        t.L_Prozentanteil.push_back(prozent);
    }
    return t;
}

} // namespace

TEST(Doppelte_Punkte_entfernen, NurAufeinanderfolgendeKonturzeilen)
{
    const Punkt a{5, 5, 0}, a1{5, 5, 1}, b{9, 1, 1}, null{0, 0, 1};
    const struct {
        std::vector<Punkt> vorher, nachher;
    } faelle[] = {
        {{a, a1, b}, {a1, b}},               // the later row stays, with its mark
        {{a, a, a, b}, {a, a, b}},           // three equal rows leave two
        {{a, a, a, a, b}, {a, a, b}},        // four leave two
        {{b, a, a1}, {b, a1}},               // the last pair of contour rows
        {{b, a, b}, {b, a, b}},              // not consecutive
        {{a, null}, {a, null}},              // equal to the end row (0, 0): kept
        {{a, a}, {a}},
    };
    for (const auto& f : faelle) {
        Konturtabelle t = Tabelle(f.vorher, 3, 4);
        Doppelte_Punkte_entfernen(t);
        EXPECT_EQ(Konturzeilen(t), f.nachher) << f.vorher.size();
        EXPECT_EQ(t.X.front(), 3);
        EXPECT_EQ(t.Zeilen(), static_cast<int>(f.nachher.size()) + 2);
        EXPECT_EQ(t.Y.size(), t.X.size());
        EXPECT_EQ(t.Objekt_L.size(), t.X.size());
    }
}

TEST(Laengen_berechnen, GruppenAnteileUndEndzeile)
{
    Konturtabelle t = Tabelle({{0, 0, 0},
                               {3000, 4000, 0},
                               {6000, 8000, 1},   // pairing point: end of group 1
                               {6000, 8000, 2},   // a group of zero length
                               {6000, 0, 2}},
                              7, 7);
    t.L_Laenge = {1, 2, 3}; // stale values of an earlier run go
    Laengen_berechnen(t);
    // Row 1 has no segment (row 0 is the offset); the end row (0, 0) closes
    // the last group.
    EXPECT_EQ(t.L_Laenge, (std::vector<double>{0, 0, 5000, 5000, 0, 8000, 6000}));
    EXPECT_EQ(t.L_G_Laenge, (std::vector<double>{0, 0, 5000, 10000, 0, 8000, 14000}));
    EXPECT_EQ(t.L_Prozentanteil, (std::vector<double>{0, 0, 50, 100, 100, 8000.0 / 14000 * 100, 100}));
    EXPECT_EQ(Gruppen_zaehlen(t), 3);
}

TEST(Laengen_berechnen, GruppenZaehlen)
{
    EXPECT_EQ(Gruppen_zaehlen(Tabelle({})), 0);
    EXPECT_EQ(Gruppen_zaehlen(Tabelle({{1, 1, 0}})), 1);
    // After an import: marks 0 .. 0, 1 give the contour and the end segment.
    EXPECT_EQ(Gruppen_zaehlen(Tabelle({{1, 1, 0}, {2, 2, 0}, {3, 3, 1}})), 2);
    // A step of two in the marks is still one pairing point.
    EXPECT_EQ(Gruppen_zaehlen(Tabelle({{1, 1, 0}, {2, 2, 2}, {3, 3, 3}})), 3);
}

TEST(Schneidezeit_schaetzen, GanzeMikrometerJeStreckeUndGroessereSeite)
{
    Konturtabelle lang = Angeglichen({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {P, P, 50}, {0, 0, 0}});
    // 1000.5 and 2500.5 round down to even, 1499.5 up: 5000 µm = 5 mm; at
    // 2 mm/min 2.5 minutes, rounded to even: 2. Summed unrounded it would be 3.
    lang.L_Laenge = {7, 0, 1000.5, 1499.5, P, 2500.5};
    Konturtabelle kurz = Angeglichen({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    kurz.L_Laenge = {0, 0, 1000};
    EXPECT_EQ(Schneidezeit_schaetzen(lang, kurz, 2), 2);
    EXPECT_EQ(Schneidezeit_schaetzen(kurz, lang, 2), 2);
    kurz.L_Laenge = {0, 0, 7000}; // 3.5 minutes: 4
    EXPECT_EQ(Schneidezeit_schaetzen(lang, kurz, 2), 4);

    // Each segment enters the sum in millimetres: 400 segments of 100 µm add
    // up a hair above 40 mm, so at 80 mm/min the half minute rounds up.
    Konturtabelle fein;
    fein.L_Laenge.assign(401, 100.0);
    EXPECT_EQ(Schneidezeit_schaetzen(fein, fein, 80), 1);
}

TEST(Platzhalter_interpolieren, AbgerundetZwischenDenNachbarn)
{
    Konturtabelle t = Angeglichen({
        {1, 1, 0},          // offset row: not a point of the path
        {0, 0, 0},
        {1000, -1000, 50},
        {P, P, 60},
        {P, P, 75},
        {2000, -3001, 100}, // end of a group
        {P, P, 20},         // the next group's run starts from 0 %
        {3000, 1000, 40},
        {0, 0, 100},
    });
    ASSERT_TRUE(Platzhalter_interpolieren(t));
    // Y of rows 3 and 6 show the floor: -1400.2 -> -1401, -1000.5 -> -1001.
    EXPECT_EQ(Ab_Zeile_1(t.X), (std::vector<double>{0, 1000, 1200, 1500, 2000, 2500, 3000, 0}));
    EXPECT_EQ(Ab_Zeile_1(t.Y), (std::vector<double>{0, -1000, -1401, -2001, -3001, -1001, 1000, 0}));
    EXPECT_EQ(t.Objekt_L[3], Konturtabelle::Leere_Marke);
    EXPECT_TRUE(Konturtabelle::Ist_leer(t.L_Laenge[3]));
}

TEST(Platzhalter_interpolieren, LaufZwischenGleichenAnteilenScheitert)
{
    Konturtabelle t = Angeglichen({{0, 0, 0}, {0, 0, 0}, {10, 10, 50}, {P, P, 50}, {10, 10, 50}, {0, 0, 100}});
    EXPECT_FALSE(Platzhalter_interpolieren(t));
    // A run after a group's end toward a row at 0 % divides by zero as well.
    t = Angeglichen({{0, 0, 0}, {0, 0, 0}, {10, 10, 100}, {P, P, 0}, {10, 10, 0}, {0, 0, 100}});
    EXPECT_FALSE(Platzhalter_interpolieren(t));
}

TEST(Schlittenpositionen_berechnen, GeradeDurchBeideStirnflaechen)
{
    Materialdaten m; // Schlittenabstand 600, Materiallage 50, Blocklaenge 500
    // Row 1: the worked example; row 2 equal faces; row 3 truncation toward
    // zero (-1.5 -> -1, 16.5 -> 16); offset rows are added (end row: 1101.5
    // and -116.5).
    const Konturtabelle links = Tabelle({{100000, 7, 0}, {20000, 20000, 0}, {0, -1000, 1}}, 0, 1000);
    const Konturtabelle rechts = Tabelle({{50000, 1022, 0}, {20000, 21015, 0}, {15, 15, 1}}, 0, -15);
    Schlittenlisten x, y;
    x[0] = {1, 2, 3, 4, 5, 6, 7};
    Schlittenpositionen_berechnen(links, rechts, m, x, y);
    EXPECT_EQ(x[0], (std::vector<double>{0, 105000, 20000, -1, 0}));
    EXPECT_EQ(x[1], (std::vector<double>{0, 45000, 20000, 16, 0}));
    EXPECT_EQ(y[0], (std::vector<double>{0, 1007, 21000, 0, 1101}));
    EXPECT_EQ(y[1], (std::vector<double>{0, 1007, 21000, 0, -116}));
    m.Schlittenabstand = 1000;
    m.Materiallage = 100; // 100 and 400 mm beyond the faces
    Schlittenpositionen_berechnen(links, rechts, m, x, y);
    EXPECT_EQ(x[0][1], 110000);
    EXPECT_EQ(x[1][1], 10000);
}

TEST(Nullpunkt_verschieben, KleinsterWertBeiderSchlittenUeberZeilenEinsBisVorletzte)
{
    Schlittenlisten x{{0, -5, 10, -100}, {0, 3, -7, -200}};
    Schlittenlisten y{{0, 1, 2, -50}, {0, 0, 4, 0}};
    Nullpunkt_verschieben(x, y);
    // The end row does not count and is not shifted.
    EXPECT_EQ(x[0], (std::vector<double>{7, 2, 17, -100}));
    EXPECT_EQ(x[1], (std::vector<double>{7, 10, 0, -200}));
    EXPECT_EQ(y[0], (std::vector<double>{0, 1, 2, -50}));
    EXPECT_EQ(y[1], (std::vector<double>{0, 0, 4, 0}));
}
