/*
 * Tests how Zeichnung_in_Mikrometer turns drawings into contour rows in whole micrometres at a
 * chord tolerance given in millimetres. The drawings are made of straight segments, elliptic arcs,
 * Bezier curves and NURBS. Accuracy is checked both ways with Abstand_zum_Zug against a dense
 * sampling of the true curve, and point counts are checked against the fewest a circle needs by
 * its sagitta. Further cases cover chaining loose pieces, closed shapes, the refusal texts with
 * their limits, and Nurbs_pruefen's checks of degree, knots and weights.
 */
#include "contour/kurven.h"

#include "zeichnungen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// The true curve in micrometres at many parameters, for checks both ways.
using Kurvenpunkt = std::function<std::pair<double, double>(double s)>; // s in 0..1

// Every row within tolerance + 1 um of the curve (measured against a dense
// polyline of it), every curve point within tolerance + 1 um of the rows.
void Beidseitig_nah(const Punkte& zeilen, const Kurvenpunkt& kurve, double tol_um)
{
    // 20001 samples form the reference polyline. Each row may lie at most 1 um off it, which
    // allows for rounding to whole micrometres.
    Punkte dicht;
    for (int i = 0; i <= 20000; ++i)
        dicht.push_back(kurve(i / 20000.0));
    for (const auto& [x, y] : zeilen)
        EXPECT_LE(Abstand_zum_Zug(x, y, dicht), 1.0 + 1e-6) << x << " " << y; // rows lie on the curve
    // 2001 curve samples check the other direction: no part of the curve may lie farther from the
    // rows than the tolerance (in um, converted by the caller) plus 1 um of rounding.
    for (int i = 0; i <= 2000; ++i) {
        const auto [x, y] = kurve(i / 2000.0);
        EXPECT_LE(Abstand_zum_Zug(x, y, zeilen), tol_um + 1.0) << i;
    }
}

// A drawing with one path holding one piece.
Zeichnung Eine_Kurve(Kurve k)
{
    Zeichnung z;
    z.zuege.push_back({{std::move(k)}});
    return z;
}

// Each segment becomes a path of its own, so the conversion has to chain the segments itself.
Zeichnung Strecken(const std::vector<std::pair<Punkt2, Punkt2>>& s)
{
    Zeichnung z;
    for (const auto& [a, b] : s)
        z.zuege.push_back({{Strecke{a, b}}});
    return z;
}

// The chord's sagitta for a circle: the fewest points the tolerance allows.
long Kreispunkte(double r, double winkel, double tol)
{
    // A chord spanning angle a on radius r deviates by at most r(1 - cos(a/2)), so the largest
    // angle per chord is 2·acos(1 - tol/r). The count is rounded up, and 1e-9 absorbs rounding
    // error when the ratio is whole. Example: r = 10 and tol = 0.02 give about 0.1265 rad per
    // chord, so a full circle needs 2π/0.1265 ≈ 49.7, that is 50 chords.
    return static_cast<long>(std::ceil(winkel / (2 * std::acos(1 - tol / r)) - 1e-9));
}

} // namespace

TEST(Kurven, KreiseUndBoegenMitDenWenigstenPunktenInDerToleranz)
{
    struct Fall {
        double r, t0, t1, tol;
    };
    // All arcs are centred at (5, 7) mm. The cases include an arc run backwards (t0 = 5 to t1 =
    // 1), the coarsest tolerance of 1 mm on a 3 mm radius, and a 0.5 mm half circle.
    const Fall faelle[] = {{10, 0, 2 * Pi, 0.02}, {100, 0.3, 2.1, 0.001}, {3, 5, 1, 1}, {0.5, 0, Pi, 0.02}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.r);
        const Zeichnung z = Eine_Kurve(Ellipsenbogen{{5, 7}, {f.r, 0}, {0, f.r}, f.t0, f.t1});
        const Zeichnungspunkte e = Zeichnung_in_Mikrometer(z, f.tol);
        ASSERT_FALSE(e.fehler) << *e.fehler;
        // Rows are chords + 1, so the arc must use exactly the fewest chords the tolerance allows.
        EXPECT_EQ(static_cast<long>(e.punkte.size()), Kreispunkte(f.r, std::fabs(f.t1 - f.t0), f.tol) + 1);
        Beidseitig_nah(e.punkte, [&](double s) {
            const double t = f.t0 + (f.t1 - f.t0) * s;
            return std::pair{(5 + f.r * std::cos(t)) * 1000, (7 + f.r * std::sin(t)) * 1000};
        }, f.tol * 1000);
        // Every row must be a whole number of micrometres.
        for (const auto& [x, y] : e.punkte) {
            EXPECT_EQ(x, std::round(x));
            EXPECT_EQ(y, std::round(y));
        }
    }
}

TEST(Kurven, EllipsenBezierUndNurbsInDerToleranzMitKnappenPunktzahlen)
{
    // A rational quadratic quarter circle is a circle: it must need no more
    // points than the circle itself (give or take the last one).
    const double w = std::sqrt(0.5);
    // Weights 1, √½, 1 on the clamped knots 0,0,0,1,1,1 give the rational quadratic form of an
    // exact 90-degree arc of radius 50 mm, from (50, 0) to (0, 50).
    Nurbs viertel{2, {{50, 0}, {50, 50}, {0, 50}}, {1, w, 1}, {0, 0, 0, 1, 1, 1}};
    // A cubic B-spline of several spans with a double knot (a kink).
    Nurbs spline{3, {{0, 0}, {10, 30}, {30, 30}, {40, 0}, {60, -20}, {80, 10}, {90, 40}}, {},
                 {0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 3}};
    // hoechstens caps the row count, so oversampling fails the test as well as too large a
    // deviation.
    struct Fall {
        const char* name;
        Kurve k;
        Kurvenpunkt wahr;
        long hoechstens;
    };
    const auto bezier = [](double s) {
        const double u = 1 - s;
        // The cubic Bezier through control points (0,0), (100,0), (0,80), (100,80) mm in Bernstein
        // form, with the zero terms written out; it has an inflection.
        const double x = u * u * u * 0 + 3 * u * u * s * 100 + 3 * u * s * s * 0 + s * s * s * 100;
        const double y = u * u * u * 0 + 3 * u * u * s * 0 + 3 * u * s * s * 80 + s * s * s * 80;
        return std::pair{x * 1000, y * 1000};
    };
    const Fall faelle[] = {
        {"Ellipse gedreht",
         Ellipsenbogen{{0, 0}, {40 * std::cos(0.5), 40 * std::sin(0.5)}, {-10 * std::sin(0.5), 10 * std::cos(0.5)}, 0,
                       2 * Pi},
         [](double s) {
             // Semi-axes 40 and 10 mm turned by 0.5 rad, matching the arc's two axis vectors.
             const double t = 2 * Pi * s;
             const double x = 40 * std::cos(t), y = 10 * std::sin(t);
             return std::pair{(x * std::cos(0.5) - y * std::sin(0.5)) * 1000,
                              (x * std::sin(0.5) + y * std::cos(0.5)) * 1000};
         },
         // Ellipse perimeter ~ 171 mm; at the flattest places chords grow,
         // so fewer than a circle of the larger radius would need.
         Kreispunkte(40, 2 * Pi, 0.02) + 1},
        {"Bezier mit Wendepunkt", Bezier({{0, 0}, {100, 0}, {0, 80}, {100, 80}}), bezier, 200},
        {"rationaler Viertelkreis", viertel,
         [](double s) {
             const double t = Pi / 2 * s;
             return std::pair{50000 * std::cos(t), 50000 * std::sin(t)};
         },
         Kreispunkte(50, Pi / 2, 0.02) + 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Zeichnungspunkte e = Zeichnung_in_Mikrometer(Eine_Kurve(f.k), 0.02);
        ASSERT_FALSE(e.fehler) << *e.fehler;
        EXPECT_LE(static_cast<long>(e.punkte.size()), f.hoechstens);
        // 0.02 mm is 20 um.
        Beidseitig_nah(e.punkte, f.wahr, 20);
    }
    // Within the tolerance at both ends of its range too (the sampled
    // deviation must not let the true one past it at the coarsest).
    for (const double tol : {0.001, 1.0}) {
        SCOPED_TRACE(tol);
        // The same Bezier at three times the size, at the smallest and largest accepted
        // tolerances.
        const Zeichnungspunkte e = Zeichnung_in_Mikrometer(Eine_Kurve(Bezier({{0, 0}, {300, 0}, {0, 240}, {300, 240}})), tol);
        ASSERT_FALSE(e.fehler);
        Beidseitig_nah(e.punkte, [&](double s) {
            const auto [x, y] = bezier(s);
            return std::pair{3 * x, 3 * y};
        }, tol * 1000);
    }
    // The spline through its own evaluation: the rows lie within tolerance,
    // and the kink at the double knot is a row.
    const Zeichnungspunkte e = Zeichnung_in_Mikrometer(Eine_Kurve(spline), 0.02);
    ASSERT_FALSE(e.fehler);
    // The knot vector has degree + 1 equal knots at each end, so the curve starts at the first
    // control point and ends at the last one, (0,0) and (90,40) mm.
    EXPECT_EQ(e.punkte.front(), (std::pair{0.0, 0.0}));
    EXPECT_EQ(e.punkte.back(), (std::pair{90000.0, 40000.0}));
    const Zeichnungspunkte fein = Zeichnung_in_Mikrometer(Eine_Kurve(spline), 0.001);
    ASSERT_FALSE(fein.fehler);
    // Each fine row lies within 20 um tolerance plus 1 um rounding of the coarse polyline. Each
    // coarse row lies within 1 um tolerance plus 1 um rounding of the fine one.
    for (const auto& [x, y] : fein.punkte)
        EXPECT_LE(Abstand_zum_Zug(x, y, e.punkte), 21.0);
    for (const auto& [x, y] : e.punkte)
        EXPECT_LE(Abstand_zum_Zug(x, y, fein.punkte), 2.0);
}

TEST(Kurven, KettenRichtungReihenfolgeUndGeschlossen)
{
    struct Fall {
        const char* name;
        std::vector<std::pair<Punkt2, Punkt2>> strecken;
        Punkte erwartet;
    };
    // Ends meet only within 0.001 mm of the unrounded values: 10 and 10.001 join, 10.001 and
    // 10.0025 do not, so the third piece starts a new chain joined by a straight line. Halves
    // round to even: 0.5 um gives 0, 1.5 gives 2 and 2.5 gives 2.
    const Fall faelle[] = {
        {"umgedrehtes Stück wird gewendet",
         {{{0, 0}, {10, 0}}, {{20, 0}, {10, 0}}},
         {{0, 0}, {10000, 0}, {20000, 0}}},
        {"Stück vor dem Anfang wird vorangestellt",
         {{{10, 0}, {20, 0}}, {{0, 5}, {10, 0}}},
         {{0, 5000}, {10000, 0}, {20000, 0}}},
        {"geschlossene Kette beginnt am ersten Stück, letzter = erster Punkt",
         {{{10, 0}, {10, 10}}, {{0, 0}, {10, 0}}, {{0, 10}, {0, 0}}, {{10, 10}, {0, 10}}},
         {{10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}, {10000, 0}}},
        {"mehrere Ketten in Dateireihenfolge, gerade verbunden",
         {{{50, 50}, {60, 50}}, {{0, 0}, {5, 0}}, {{60, 50}, {60, 60}}, {{5, 0}, {5, 5}}},
         {{50000, 50000}, {60000, 50000}, {60000, 60000}, {0, 0}, {5000, 0}, {5000, 5000}}},
        {"Enden 0,001 mm auseinander treffen sich, 0,0015 mm nicht",
         {{{0, 0}, {10, 0}}, {{10.001, 0}, {10.001, 10}}, {{10.0025, 10}, {20, 10}}},
         {{0, 0}, {10000, 0}, {10001, 10000}, {10002, 10000}, {20000, 10000}}},
        {"Stück ohne Ausdehnung zählt nicht",
         {{{3, 3}, {3, 3}}, {{0, 0}, {1, 0}}},
         {{0, 0}, {1000, 0}}},
        {"ganze Mikrometer, halbe zur geraden Zahl",
         {{{0.0005, 0.0015}, {0.0025, 1}}},
         {{0, 2}, {2, 1000}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Zeichnungspunkte e = Zeichnung_in_Mikrometer(Strecken(f.strecken), 0.02);
        ASSERT_FALSE(e.fehler) << *e.fehler;
        EXPECT_EQ(e.punkte, f.erwartet);
    }
}

TEST(Kurven, GeschlossenerKreisBleibtGeschlossenUndZugVerbindetTeile)
{
    Zeichnung z;
    // A slot: two straight sides and two half circles, one piece.
    z.zuege.push_back({{Strecke{{0, 0}, {20, 0}}, Ellipsenbogen{{20, 5}, {5, 0}, {0, 5}, -Pi / 2, Pi / 2},
                        Strecke{{20, 10}, {0, 10}}, Ellipsenbogen{{0, 5}, {5, 0}, {0, 5}, Pi / 2, 3 * Pi / 2}}});
    // A full circle starting at 1 rad, in a path of its own after the slot.
    z.zuege.push_back({{Ellipsenbogen{{100, 100}, {7, 0}, {0, 7}, 1, 1 + 2 * Pi}}});
    const Zeichnungspunkte e = Zeichnung_in_Mikrometer(z, 0.05);
    ASSERT_FALSE(e.fehler);
    EXPECT_EQ(e.punkte.front(), (std::pair{0.0, 0.0}));
    // The slot closes at (0,0); the circle follows and closes on itself.
    size_t schluss = 1;
    // Finds where the slot returns to (0, 0). The next row starts the circle, and because the
    // circle closes on itself that row must equal the last one.
    while (schluss < e.punkte.size() && e.punkte[schluss] != e.punkte.front())
        ++schluss;
    ASSERT_LT(schluss, e.punkte.size());
    EXPECT_EQ(e.punkte[schluss + 1], e.punkte.back());
    // The last row is the circle's start at 1 rad, 7 mm from (100, 100) mm.
    EXPECT_NEAR(e.punkte.back().first, 100000 + 7000 * std::cos(1), 1);
}

TEST(Kurven, AblehnungenNennenPunktzahlUndToleranz)
{
    Zeichnung viele;
    // Twenty circles of 1000 mm radius, spaced 3000 mm apart.
    for (int i = 0; i < 20; ++i)
        viele.zuege.push_back({{Ellipsenbogen{{0, 3000.0 * i}, {1000, 0}, {0, 1000}, 0, 2 * Pi}}});
    // At 0.001 mm each circle needs 2π/(2·acos(1 - 1e-6)) ≈ 2221.4, that is 2222 chords and 2223
    // rows, so 44460 rows in all, well over the limit; the message must state this total.
    const long noetig = 20 * (Kreispunkte(1000, 2 * Pi, 0.001) + 1);
    struct Fall {
        const char* name;
        Zeichnung z;
        double tol;
        std::vector<std::string> teile;
    };
    // A refused drawing leaves punkte empty. Coordinates beyond 1000 m, or not finite, are refused
    // with the same text, and so are tolerances outside 0.001 to 1 mm; a drawing with no extent is
    // refused as having nothing to cut.
    const Fall faelle[] = {
        {"zu viele Punkte", viele, 0.001,
         {"Sehnentoleranz 0,001 mm " + std::to_string(noetig) + " Punkte", "höchstens 32765"}},
        {"nichts zu zeichnen", Strecken({{{1, 1}, {1, 1}}}), 0.02, {"nichts, was sich schneiden ließe"}},
        {"leer", Zeichnung{}, 0.02, {"nichts, was sich schneiden ließe"}},
        {"zu groß", Strecken({{{0, 0}, {2e6, 0}}}), 0.02, {"über 1000 m hinaus"}},
        {"nicht endlich", Strecken({{{0, 0}, {NAN, 0}}}), 0.02, {"über 1000 m hinaus"}},
        {"Toleranz zu klein", Strecken({{{0, 0}, {1, 0}}}), 0.0009, {"zwischen 0,001 und 1 mm"}},
        {"Toleranz zu groß", Strecken({{{0, 0}, {1, 0}}}), 1.01, {"zwischen 0,001 und 1 mm"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Zeichnungspunkte e = Zeichnung_in_Mikrometer(f.z, f.tol);
        ASSERT_TRUE(e.fehler);
        EXPECT_TRUE(e.punkte.empty());
        for (const std::string& t : f.teile)
            EXPECT_NE(e.fehler->find(t), std::string::npos) << *e.fehler;
    }
    // Just within the limit at a coarser tolerance.
    EXPECT_FALSE(Zeichnung_in_Mikrometer(viele, 0.002).fehler);
}

TEST(Kurven, NurbsPruefungFindetWidersprueche)
{
    struct Fall {
        Nurbs n;
        const char* text; // nullptr: fine
    };
    // The cases cover each check. The knot count must equal control points + degree + 1 (3 + 2 + 1
    // = 6). Knots must not decrease. The parameter range must not be empty. There must be at least
    // degree + 1 control points, and the degree must not be 0. A weight of 0 is refused. There
    // must be one weight per control point, or none at all.
    const Fall faelle[] = {
        {{2, {{0, 0}, {1, 1}, {2, 0}}, {}, {0, 0, 0, 1, 1, 1}}, nullptr},
        {{2, {{0, 0}, {1, 1}, {2, 0}}, {}, {0, 0, 1, 1, 1}}, "Knoten passen nicht"},
        {{2, {{0, 0}, {1, 1}, {2, 0}}, {}, {0, 0, 1, 0, 1, 1}}, "nicht stetig zu"},
        {{2, {{0, 0}, {1, 1}, {2, 0}}, {}, {0, 0, 0, 0, 0, 0}}, "keinen Bereich"},
        {{3, {{0, 0}, {1, 1}, {2, 0}}, {}, {0, 0, 0, 0, 1, 1, 1}}, "mindestens 4 Kontrollpunkte"},
        {{0, {{0, 0}}, {}, {0, 1}}, "Grad 0"},
        {{2, {{0, 0}, {1, 1}, {2, 0}}, {1, 0, 1}, {0, 0, 0, 1, 1, 1}}, "Gewicht"},
        {{2, {{0, 0}, {1, 1}, {2, 0}}, {1, 1}, {0, 0, 0, 1, 1, 1}}, "Gewichte passen nicht"},
    };
    for (const Fall& f : faelle) {
        // An empty result means the curve is accepted; otherwise the text must contain the
        // expected phrase.
        const auto fehler = Nurbs_pruefen(f.n);
        if (f.text == nullptr) {
            EXPECT_FALSE(fehler) << *fehler;
            continue;
        }
        ASSERT_TRUE(fehler) << f.text;
        EXPECT_NE(fehler->find(f.text), std::string::npos) << *fehler;
    }
}
