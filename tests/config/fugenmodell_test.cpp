/*
 * Fits the width model k = a + b/v to measured (speed, width) points by least squares over 1/v,
 * keeping the end value outside the measured speeds. Unusable point sets are refused with a
 * message. Point lists are read from and written to 'v:k;…' text, and the points and any fitted
 * curve are drawn onto a Zeichenflaeche, counted here by a stub surface.
 */
#include "base/zeichenflaeche.h"
#include "config/fugenmodell.h"
#include "config/fugenmodell_bild.h"

#include <gtest/gtest.h>

// Points that lie on k = a + b/v give a and b back; scattered ones give the
// least-squares line over 1/v.
TEST(Fugenmodell, AnpassungTrifftDieGerade)
{
    const struct {
        std::vector<Messpunkt> punkte;
        double a, b;
    } faelle[] = {
        {{{40, 0.5 + 40.0 / 40}, {80, 0.5 + 40.0 / 80}, {160, 0.5 + 40.0 / 160}}, 0.5, 40},
        {{{50, 1.0}, {100, 1.0}}, 1.0, 0},
        // u = 1/v: 0.02, 0.01, 0.01; k 2, 1, 1.2 -> slope 90, intercept 0.2
        {{{50, 2.0}, {100, 1.0}, {100, 1.2}}, 0.2, 90},
    };
    for (const auto& f : faelle) {
        const Fugenanpassung e = Fugenmodell_anpassen(f.punkte);
        ASSERT_TRUE(e.kurve) << e.fehler;
        EXPECT_NEAR(e.kurve->a, f.a, 1e-12);
        EXPECT_NEAR(e.kurve->b, f.b, 1e-9);
    }
}

// Outside the measured speeds the end value holds.
TEST(Fugenmodell, AussenGiltDerEndwert)
{
    // These points lie exactly on k = 0.5 + 40/v, so Breite(80) is 0.5 + 0.5 = 1.0.
    const Fugenkurve c = *Fugenmodell_anpassen({{40, 1.5}, {80, 1.0}, {160, 0.75}}).kurve;
    EXPECT_DOUBLE_EQ(c.Breite(10), c.Breite(40));
    // At speed 0, where b/v has no value, the width is still the one at the lowest measured speed.
    EXPECT_DOUBLE_EQ(c.Breite(0), c.Breite(40));
    EXPECT_DOUBLE_EQ(c.Breite(1000), c.Breite(160));
    EXPECT_NEAR(c.Breite(80), 1.0, 1e-12);
    // With b = 40 above zero, the width falls as the speed rises.
    EXPECT_GT(c.Breite(60), c.Breite(70));
}

TEST(Fugenmodell, UnbrauchbareModelleWerdenAbgelehnt)
{
    const struct {
        std::vector<Messpunkt> punkte;
        const char* grund;
    } faelle[] = {
        {{}, "weniger als zwei verschiedene Geschwindigkeiten"},
        {{{80, 1}, {80, 1.2}}, "weniger als zwei verschiedene Geschwindigkeiten"},
        {{{0, 1}, {80, 1.2}}, "nicht größer als 0"},
        {{{40, -0.5}, {80, 2}}, "negativ"},
        {{{40, 25}, {80, 2}}, "breiter als 20 mm"},
    };
    // Only part of each message is compared. Two points at 80 count as one speed and so are too
    // few.
    for (const auto& f : faelle) {
        const Fugenanpassung e = Fugenmodell_anpassen(f.punkte);
        EXPECT_FALSE(e.kurve);
        EXPECT_NE(e.fehler.find(f.grund), std::string::npos) << e.fehler;
    }
}

TEST(Fugenmodell, MesspunkteLesenUndSchreiben)
{
    // Spaces around numbers and separators are accepted on reading and left out on writing, and
    // empty text gives no points.
    Messpunktliste l = Messpunkte_lesen(" 40:1.6; 80 : 1.1;160:0.8 ");
    EXPECT_TRUE(l.fehler.empty());
    EXPECT_EQ(l.punkte, (std::vector<Messpunkt>{{40, 1.6}, {80, 1.1}, {160, 0.8}}));
    EXPECT_EQ(Messpunkte_Text(l.punkte), "40:1.6;80:1.1;160:0.8");
    EXPECT_TRUE(Messpunkte_lesen("").punkte.empty());
    // A comma, a missing width, an empty entry or letters reject the whole list, and no points are
    // kept.
    for (const char* falsch : {"40:1,6", "40", "40:1.6;;80:1", "a:b"}) {
        l = Messpunkte_lesen(falsch);
        EXPECT_TRUE(l.punkte.empty()) << falsch;
        EXPECT_NE(l.fehler.find("kein Messpunkt"), std::string::npos) << falsch;
    }
}

namespace {

// Counts the lines and the small fills a drawing makes, and checks that each small fill lies
// within the 4500 by 2700 plot.
struct Zaehlflaeche final : Zeichenflaeche {
    int linien = 0, punkte = 0;
    void Loeschen() override {}
    void Overlay_loeschen() override {}
    void Linie(double, double, double, double, Farbe, Stiftmodus, Linienart) override { ++linien; }
    void Rechteck_fuellen(double x1, double y1, double x2, double y2, Farbe) override
    {
        // The background is the only large fill; each point is a small one
        // inside the plot.
        if (x2 - x1 < 200 && y2 - y1 < 200) {
            ++punkte;
            EXPECT_GE(x1, 0);
            EXPECT_LE(x2, 4500);
            EXPECT_GE(y1, 0);
            EXPECT_LE(y2, 2700);
        }
    }
    void Rechteck_rahmen(double, double, double, double, Farbe) override {}
    void Text(double, double, double, Farbe, std::string_view) override {}
    void Groesse_setzen(double, double) override {}
};

} // namespace

// Every point is drawn, and the curve only when there is a fit.
TEST(Fugenmodell, BildZeigtPunkteUndKurve)
{
    const std::vector<Messpunkt> punkte{{40, 1.5}, {80, 1.0}, {160, 0.75}};
    Zaehlflaeche mit, ohne;
    Fugenmodell_zeichnen(mit, punkte, Fugenmodell_anpassen(punkte).kurve, 4500, 2700);
    Fugenmodell_zeichnen(ohne, punkte, std::nullopt, 4500, 2700);
    EXPECT_EQ(mit.punkte, 3);
    EXPECT_EQ(ohne.punkte, 3);
    // The fitted curve alone adds more than 50 lines, so it is drawn as many short pieces.
    EXPECT_GT(mit.linien, ohne.linien + 50);
}
