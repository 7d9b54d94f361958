#include "contour/konturgeometrie.h"

#include "support/pruefstand.h"
#include "tabellen.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

const double Unendlich = std::numeric_limits<double>::infinity();

// Offset (20, 10) mm, the contour (0, 0), (10, 0), (10, 5) mm, the end row.
Konturtabelle Rechteck()
{
    Konturtabelle t;
    Fuellen(t, {{20000, 10000, 0}, {0, 0, 0}, {10000, 0, 0}, {10000, 5000, 1}, {0, 0, 0}});
    return t;
}

// Offset and end row only: a loaded side without contour points.
Konturtabelle Ohne_Punkte()
{
    Konturtabelle t;
    Fuellen(t, {{3000, 4000, 0}, {0, 0, 0}});
    return t;
}

// One operation on a table, and what it should give: the columns X and Y, or
// nothing for a refusal.
struct Fall {
    std::string name;
    Konturtabelle vorher;
    std::function<Geometrieergebnis(const Konturtabelle&)> operation;
    std::vector<double> x, y;
};

void Pruefen(const std::vector<Fall>& faelle)
{
    for (const Fall& f : faelle) {
        const Geometrieergebnis e = f.operation(f.vorher);
        if (f.x.empty()) {
            EXPECT_FALSE(e.Tabelle.has_value()) << f.name;
            EXPECT_EQ(e.Ablehnung, Ausserhalb_des_Zahlenbereichs) << f.name;
            continue;
        }
        ASSERT_TRUE(e.Tabelle.has_value()) << f.name << ": " << e.Ablehnung;
        EXPECT_TRUE(e.Ablehnung.empty()) << f.name;
        EXPECT_EQ(e.Tabelle->X, f.x) << f.name;
        EXPECT_EQ(e.Tabelle->Y, f.y) << f.name;
        // The pairing marks never change.
        EXPECT_EQ(e.Tabelle->Objekt_L, f.vorher.Objekt_L) << f.name;
    }
}

const std::vector<double> Abgelehnt;

auto Platzieren(double x, double y)
{
    return [=](const Konturtabelle& t) { return Kontur_platzieren(t, x, y); };
}
auto Drehen(double cx, double cy, double w)
{
    return [=](const Konturtabelle& t) { return Kontur_drehen(t, cx, cy, w); };
}
auto Skalieren(double fx, double fy)
{
    return [=](const Konturtabelle& t) { return Kontur_skalieren(t, fx, fy); };
}
Geometrieergebnis Spiegeln(const Konturtabelle& t) { return {Kontur_spiegeln(t), {}}; }

} // namespace

TEST(Konturgeometrie, PunktDrehenPolarwinkelUndAbrunden)
{
    EXPECT_EQ(Punkt_drehen(0, 3000, 4000), (std::pair<double, double>{3000, 3999}));
    EXPECT_EQ(Punkt_drehen(90, 10000, 0), (std::pair<double, double>{0, 10000}));
    // (0, y): 90 degrees above, 270 below; quarter turns move them exactly.
    EXPECT_EQ(Punkt_drehen(90, 0, 5000), (std::pair<double, double>{-5000, 0}));
    EXPECT_EQ(Punkt_drehen(90, 0, -5000), (std::pair<double, double>{5000, -1}));
    EXPECT_EQ(Punkt_drehen(0, 0, 0), (std::pair<double, double>{0, 0}));
}

TEST(Konturgeometrie, Platzieren)
{
    Pruefen({
        {"an (5, 7) mm", Rechteck(), Platzieren(5000, 7000), {5000, 0, 10000, 10000, 0}, {7000, 0, 0, 5000, 0}},
        {"ins Negative", Rechteck(), Platzieren(-1, -2), {-1, 0, 10000, 10000, 0}, {-2, 0, 0, 5000, 0}},
        {"ohne Punkte", Ohne_Punkte(), Platzieren(1000, 2000), {1000, 0}, {2000, 0}},
        {"unendlich in X", Rechteck(), Platzieren(Unendlich, 0), Abgelehnt, {}},
        {"unendlich in Y", Rechteck(), Platzieren(0, -Unendlich), Abgelehnt, {}},
        {"keine Zahl", Rechteck(), Platzieren(std::numeric_limits<double>::quiet_NaN(), 0), Abgelehnt, {}},
    });
    // Without even an offset row there is nothing to place.
    EXPECT_EQ(Kontur_platzieren(Konturtabelle{}, 1000, 2000).Tabelle->Zeilen(), 0);
}

TEST(Konturgeometrie, Drehen)
{
    Pruefen({
        // (0,0), (10000,0), (10000,5000) turn to (0,0), (0,10000),
        // (-5000,10000), then shift so that X starts at 0; the offset takes
        // up the shift, so the centre (the old offset point) stays.
        {"90 Grad um den Ursprung", Rechteck(), Drehen(0, 0, 90), {15000, 5000, 5000, 0, 0}, {10000, 0, 10000, 10000, 0}},
        // The polar angle is cut to 0.001 degree, the result rounded down:
        // even no turn at all can move a point by a micrometre.
        {"0 Grad", Rechteck(), Drehen(0, 0, 0), {20000, 0, 10000, 10000, 0}, {10000, 0, 0, 4999, 0}},
        // A full turn lands (10, 0) mm a micrometre below the X axis; the
        // shift to 0 lifts the contour and lowers the offset by it.
        {"360 Grad", Rechteck(), Drehen(0, 0, 360), {20000, 0, 10000, 10000, 0}, {9999, 1, 0, 5000, 0}},
        {"180 Grad um (10, 5) mm", Rechteck(), Drehen(10000, 5000, 180), {30000, 10001, 1, 0, 0},
         {15000, 5000, 5000, 0, 0}},
        // A centre 30 mm left of the offset: the offset would go below 0 and
        // stays at 0.
        {"180 Grad um (-30, 0) mm", Rechteck(), Drehen(-30000, 0, 180), {0, 10001, 1, 0, 0}, {5001, 5000, 5000, 0, 0}},
        {"ohne Punkte", Ohne_Punkte(), Drehen(1000, 1000, 90), {3000, 0}, {4000, 0}},
        {"Mitte unendlich", Rechteck(), Drehen(Unendlich, 0, 90), Abgelehnt, {}},
        {"Winkel unendlich", Rechteck(), Drehen(0, 0, Unendlich), Abgelehnt, {}},
    });
}

TEST(Konturgeometrie, SpiegelnUndSkalieren)
{
    Pruefen({
        {"spiegeln", Rechteck(), Spiegeln, {20000, 10000, 0, 0, 0}, {10000, 0, 0, 5000, 0}},
        {"zweimal gespiegelt",
         Rechteck(), [](const Konturtabelle& t) { return Spiegeln(*Spiegeln(t).Tabelle); }, Rechteck().X, Rechteck().Y},
        {"ohne Punkte spiegeln", Ohne_Punkte(), Spiegeln, {3000, 0}, {4000, 0}},
        {"50 und 200 Prozent", Rechteck(), Skalieren(50, 200), {20000, 0, 5000, 5000, 0}, {10000, 0, 0, 10000, 0}},
        // Values are cut to whole micrometres before scaling.
        {"Bruchteile", [] { Konturtabelle t = Rechteck(); t.X[2] = 10000.9; return t; }(), Skalieren(100, 100),
         {20000, 0, 10000, 10000, 0}, {10000, 0, 0, 5000, 0}},
        // Neither a factor of 0 nor a negative one is refused: they fold the
        // contour onto a line or mirror it through the origin.
        {"Faktor 0", Rechteck(), Skalieren(0, 100), {20000, 0, 0, 0, 0}, {10000, 0, 0, 5000, 0}},
        {"negativer Faktor", Rechteck(), Skalieren(-100, 100), {20000, 0, -10000, -10000, 0}, {10000, 0, 0, 5000, 0}},
        {"ohne Punkte skalieren", Ohne_Punkte(), Skalieren(200, 200), {3000, 0}, {4000, 0}},
        {"über den Zahlenbereich", Rechteck(), Skalieren(1e307, 100), Abgelehnt, {}},
    });
}

TEST(Konturgeometrie, ErgebnisUebernehmen)
{
    Pruefstand p;
    Beide_geladen(p.z, {{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}, {{5, 6, 0}, {7, 8, 0}, {0, 0, 0}});
    Konturzustand& c = p.z.Kontur;
    c.Aktuelle_Seite = Konturseite::Links;
    c.Daten_geaendert = false;
    // A refusal is shown and changes nothing.
    EXPECT_FALSE(Ergebnis_uebernehmen(p.k, Kontur_platzieren(c.Tabelle[0], Unendlich, 0)));
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{Ausserhalb_des_Zahlenbereichs});
    EXPECT_EQ(c.Tabelle[0].X[0], 1);
    EXPECT_FALSE(c.Daten_geaendert);
    // A result goes to the current side only, and the job counts as changed.
    EXPECT_TRUE(Ergebnis_uebernehmen(p.k, Kontur_platzieren(c.Tabelle[0], 9000, 0)));
    EXPECT_EQ(c.Tabelle[0].X[0], 9000);
    EXPECT_EQ(c.Tabelle[1].X[0], 5);
    EXPECT_TRUE(c.Daten_geaendert);
}
