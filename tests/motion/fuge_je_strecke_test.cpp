#include "config/fugenmodell.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittfuge_versetzen.h"
#include "motion/schnittprogramm.h"
#include "motion/seitengeschwindigkeit.h"
#include "motion/vorbereitung_referenz.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using referenz::Punkt;
using referenz::Tabelle;

namespace {

// A rectangle 100 x 60 mm, counter-clockwise, closed on its first point.
std::vector<Punkt> Rechteck(double b = 100000, double h = 60000)
{
    return {{0, 0, 0}, {b, 0, 1}, {b, h, 2}, {0, h, 3}, {0, 0, 4}};
}

// An ellipse of 80 points on whole micrometres, closed, clockwise: curved
// everywhere, with turns of a few degrees between its segments.
std::vector<Punkt> Ellipse()
{
    std::vector<Punkt> p;
    for (int i = 0; i <= 80; ++i) {
        const double w = -2 * std::numbers::pi * i / 80;
        p.push_back({std::round(100000 * std::cos(w)), std::round(30000 * std::sin(w)), 0});
    }
    p.back() = p.front();
    return p;
}

// Distance of a point from the straight line through a and b.
double Abstand_zur_Geraden(double px, double py, const Punkt& a, const Punkt& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs((px - a.x) * dy - (py - a.y) * dx) / std::hypot(dx, dy);
}

} // namespace

// With the same distance on every segment the per-segment offset is the
// constant one (up to the near-straight rule, a few hundredths of a µm).
TEST(Fuge_je_Strecke, GleicheAbstaendeWieFesteFuge)
{
    for (const auto& kontur : {Rechteck(), Ellipse()}) {
        Konturtabelle fest = Tabelle(kontur);
        Konturtabelle je = fest;
        Schnittfuge_versetzen(fest, 500, Fugenseite::Links);
        Schnittfuge_je_Strecke_versetzen(je, std::vector<double>(static_cast<size_t>(je.Zeilen()), 500),
                                         Fugenseite::Links);
        for (int r = 0; r < fest.Zeilen(); ++r) {
            EXPECT_NEAR(je.X[r], fest.X[r], 0.05) << r;
            EXPECT_NEAR(je.Y[r], fest.Y[r], 0.05) << r;
        }
    }
}

// Each corner of a rectangle lies where the two offset edges meet, each edge
// at its own distance from the drawn one; an open path likewise, its ends
// square to their segments.
TEST(Fuge_je_Strecke, EckeAufDenSchnittDerVersetztenKanten)
{
    const std::vector<Punkt> k = Rechteck();
    Konturtabelle t = Tabelle(k);
    // Rows 2..5 end the edges bottom, right, top, left.
    const std::vector<double> h{0, 0, 300, 500, 700, 900, 0};
    Schnittfuge_je_Strecke_versetzen(t, h, Fugenseite::Links);
    for (int j = 0; j < 4; ++j) {
        const int rein = j == 0 ? 3 : j - 1;  // edge index into k: k[e] -> k[e+1]
        const int raus = j;
        const double x = t.X[static_cast<size_t>(j + 1)], y = t.Y[static_cast<size_t>(j + 1)];
        EXPECT_NEAR(Abstand_zur_Geraden(x, y, k[rein], k[rein + 1]), h[static_cast<size_t>(rein + 2)], 1e-6) << j;
        EXPECT_NEAR(Abstand_zur_Geraden(x, y, k[raus], k[raus + 1]), h[static_cast<size_t>(raus + 2)], 1e-6) << j;
        // Outside the rectangle.
        EXPECT_TRUE(x < 0 || x > 100000 || y < 0 || y > 60000);
    }
    EXPECT_EQ(t.X[5], t.X[1]);
    EXPECT_EQ(t.Y[5], t.Y[1]);

    // Open: (0,0) -> (100,0) -> (100,60) with the kerf to the left.
    Konturtabelle o = Tabelle({{0, 0, 0}, {100000, 0, 0}, {100000, 60000, 0}});
    Schnittfuge_je_Strecke_versetzen(o, {0, 0, 300, 800, 0}, Fugenseite::Links);
    EXPECT_NEAR(o.X[1], 0, 1e-9);
    EXPECT_NEAR(o.Y[1], 300, 1e-9);
    EXPECT_NEAR(o.X[2], 100000 - 800, 1e-9);
    EXPECT_NEAR(o.Y[2], 300, 1e-9);
    EXPECT_NEAR(o.X[3], 100000 - 800, 1e-9);
    EXPECT_NEAR(o.Y[3], 60000, 1e-9);
}

// Almost in line (a row one micrometre off the straight): the point moves
// by the mean of the two distances, not to a far meeting point; a sharp tip
// stops at four times the larger distance.
TEST(Fuge_je_Strecke, FastGeradeUndSpitzeEcke)
{
    Konturtabelle t = Tabelle({{0, 0, 0}, {50000, 1, 0}, {100000, 0, 0}});
    Schnittfuge_je_Strecke_versetzen(t, {0, 0, 400, 600, 0}, Fugenseite::Links);
    EXPECT_NEAR(t.X[2], 50000, 0.01);
    EXPECT_NEAR(t.Y[2], 1 + 500, 0.01);

    // A tip of about 2 degrees, closed: out by at most 4 x 700.
    Konturtabelle s = Tabelle({{0, 0, 0}, {100000, 1500, 0}, {0, 3000, 0}, {0, 0, 0}});
    Schnittfuge_je_Strecke_versetzen(s, {0, 0, 500, 700, 600, 0}, Fugenseite::Links);
    const double weg = std::hypot(s.X[2] - 100000, s.Y[2] - 1500);
    EXPECT_NEAR(weg, 4 * 700, 1e-6);
    EXPECT_GT(s.X[2], 100000);
}

// A tapered block: both faces the same shape, the right one half the size.
// The right face moves at half the speed of the left on every contour move,
// each speed its segment over the move's duration as the port runs it.
TEST(Seitengeschwindigkeit, KonischerBlock)
{
    Pruefstand p;
    p.z.Kontur.Tabelle[0] = Tabelle(Rechteck(100000, 60000));
    p.z.Kontur.Tabelle[1] = Tabelle(Rechteck(50000, 30000));
    Gezeichneter_Lauf lauf;
    ASSERT_FALSE(Gezeichnet_vorbereiten(p.z, lauf));
    ASSERT_EQ(lauf.strecken.size(), 4u);  // rows 2 .. 5, the last back to the start
    const Schnittprogramm prog = Schnittprogramm_bauen(lauf.x, lauf.y, p.z.Konfig);
    const std::vector<double> dauern = Schrittdauern(prog, p.z.Konfig.Maschine);
    for (const Seitenstrecke& s : lauf.strecken) {
        SCOPED_TRACE(s.zeile);
        EXPECT_NEAR(s.v[1], s.v[0] / 2, s.v[0] * 1e-9);
        EXPECT_NEAR(s.v[0], s.laenge[0] / s.sekunden * 60, 1e-9);
        double t = -1;
        for (size_t i = 0; i < prog.schritte.size(); ++i)
            if (prog.schritte[i].art == Schnittschritt::Art::Fahrt && prog.schritte[i].zeile == s.zeile)
                t = dauern[i];
        EXPECT_EQ(s.sekunden, t);
    }
    EXPECT_NEAR(lauf.strecken[0].laenge[0], 100, 1e-9);  // along the bottom edge
}

// The whole preparation with the speed model. A model that gives the same
// kerf at every speed cuts as the fixed kerf of that width; one after 1/v
// gives the slower, smaller face the wider kerf.
TEST(Seitengeschwindigkeit, VorbereitungMitFugenmodell)
{
    const auto vorbereitet = [](const Schnittfuge& f, const std::vector<Punkt>& links,
                                const std::vector<Punkt>& rechts) {
        Pruefstand p;
        p.z.Kontur.Tabelle[0] = Tabelle(links);
        p.z.Kontur.Tabelle[1] = Tabelle(rechts);
        p.z.Konfig.Fuge = f;
        EXPECT_TRUE(Schnitt_vorbereiten(p.k));
        EXPECT_TRUE(p.bed.meldungen.empty());
        return p.z.Bewegung.XL2PosStep[0].size() ? std::array<std::vector<double>, 4>{
                                                        p.z.Bewegung.XL2PosStep[0], p.z.Bewegung.YL2PosStep[0],
                                                        p.z.Bewegung.XL2PosStep[1], p.z.Bewegung.YL2PosStep[1]}
                                                  : std::array<std::vector<double>, 4>{};
    };
    Schnittfuge fest;
    fest.Breite = {1, 1};
    Schnittfuge gleich;
    gleich.Modell = Fugenart::Geschwindigkeit;
    gleich.Messpunkte = {{40, 1}, {160, 1}};
    const auto a = vorbereitet(fest, Rechteck(), Rechteck());
    const auto b = vorbereitet(gleich, Rechteck(), Rechteck());
    for (size_t l = 0; l < 4; ++l) {
        ASSERT_EQ(a[l].size(), b[l].size());
        for (size_t r = 0; r < a[l].size(); ++r)
            EXPECT_NEAR(a[l][r], b[l][r], 1) << l << ' ' << r;
    }

    // 1/v: k = 0.5 + 40/v mm. The faces' half-kerfs, seen on the rows'
    // spans: the right face (half the speed) is widened by more.
    Schnittfuge modell;
    modell.Modell = Fugenart::Geschwindigkeit;
    modell.Messpunkte = {{20, 0.5 + 40.0 / 20}, {40, 0.5 + 40.0 / 40}, {80, 0.5 + 40.0 / 80}, {160, 0.5 + 40.0 / 160}};
    Pruefstand p;
    p.z.Kontur.Tabelle[0] = Tabelle(Rechteck());
    p.z.Kontur.Tabelle[1] = Tabelle(Rechteck(50000, 30000));
    p.z.Konfig.Fuge = modell;
    Gezeichneter_Lauf lauf;
    ASSERT_FALSE(Gezeichnet_vorbereiten(p.z, lauf));
    const Fugenkurve kurve = *Fugenmodell_anpassen(modell.Messpunkte).kurve;
    const auto hl = Halbe_Fugen(lauf.strecken, kurve, 0, lauf.flaechen[0].Zeilen());
    const auto hr = Halbe_Fugen(lauf.strecken, kurve, 1, lauf.flaechen[1].Zeilen());
    for (const Seitenstrecke& s : lauf.strecken) {
        const auto r = static_cast<size_t>(s.zeile);
        EXPECT_NEAR(hl[r], kurve.Breite(s.v[0]) * 500, 1e-9);
        EXPECT_GT(hr[r], hl[r]);
    }
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    // The tables hold the moved faces; the left face's bottom edge (row 1 to
    // row 2) lies its half-kerf below the drawing.
    EXPECT_NEAR(p.z.Kontur.Tabelle[0].Y[2], -hl[2] - 0, 1e-6);
}

// A G-code program runs the lead carriage at the set feed whatever the
// port's rule: its kerf follows the speeds of that feed, the port's the
// speeds its own rule gives.
TEST(Seitengeschwindigkeit, GCodeNimmtDieGeschwindigkeitDesVorschubs)
{
    const auto schlitten = [](Vorschubregel in_kraft, std::optional<Vorschubregel> zeitregel) {
        Pruefstand p;
        p.z.Kontur.Tabelle[0] = Tabelle(Rechteck());
        p.z.Kontur.Tabelle[1] = Tabelle(Rechteck(50000, 30000));
        p.z.Konfig.Fuge.Modell = Fugenart::Geschwindigkeit;
        p.z.Konfig.Fuge.Messpunkte = {{20, 2.5}, {40, 1.5}, {80, 1.0}, {160, 0.75}};
        p.z.Konfig.Fuge.Regel = in_kraft;
        EXPECT_TRUE(Schnitt_vorbereiten(p.k, zeitregel));
        return std::array<std::vector<double>, 2>{p.z.Bewegung.XL2PosStep[1], p.z.Bewegung.YL2PosStep[1]};
    };
    const auto g_code = schlitten(Vorschubregel::Wie_bisher, Vorschubregel::Genau);
    EXPECT_EQ(g_code, schlitten(Vorschubregel::Genau, std::nullopt));
    EXPECT_NE(g_code, schlitten(Vorschubregel::Wie_bisher, std::nullopt));
}
