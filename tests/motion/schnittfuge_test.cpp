#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittfuge_versetzen.h"
#include "motion/vorbereitung_referenz.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using referenz::Punkt;
using referenz::Tabelle;

namespace {

constexpr double h = 500;  // half of a 1 mm kerf, micrometres

std::vector<Punkt> Umgekehrt(std::vector<Punkt> p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// A 100 mm square, counter-clockwise, closed on its first point, with a point
// in the middle of its first edge and that point doubled.
std::vector<Punkt> Quadrat()
{
    return {{0, 0, 0},           {50000, 0, 1},      {50000, 0, 1},  {100000, 0, 2},
            {100000, 100000, 3}, {0, 100000, 4},     {0, 0, 5}};
}

// A NACA 0012 of 200 mm chord with a closed trailing edge: from the trailing
// edge over the top to the nose and back underneath, counter-clockwise when
// the nose points to the left. Cosine spacing, as profile tables have it.
std::vector<Punkt> Profil()
{
    const auto dicke = [](double x) {
        return 0.6 * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                      0.1036 * x * x * x * x);
    };
    const int k = 80;
    std::vector<Punkt> p;
    for (int i = 0; i <= 2 * k; ++i) {
        const double x = 0.5 * (1 + std::cos(std::numbers::pi * i / k));  // 1 .. 0 .. 1
        const double y = i <= k ? dicke(x) : -dicke(x);
        p.push_back({std::round(x * 200000), std::round(y * 200000), i / 20});
    }
    p.back() = p.front();
    return p;
}

double Abstand_zur_Strecke(double px, double py, const Punkt& a, const Punkt& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double s = l2 == 0 ? 0 : std::clamp(((px - a.x) * dx + (py - a.y) * dy) / l2, 0.0, 1.0);
    return std::hypot(px - (a.x + s * dx), py - (a.y + s * dy));
}

double Abstand_zur_Kontur(double px, double py, const std::vector<Punkt>& k)
{
    double d = INFINITY;
    for (size_t i = 0; i + 1 < k.size(); ++i)
        d = std::min(d, Abstand_zur_Strecke(px, py, k[i], k[i + 1]));
    return d;
}

bool Innen(double px, double py, const std::vector<Punkt>& k)
{
    bool innen = false;
    for (size_t i = 0, j = k.size() - 1; i < k.size(); j = i++)
        if ((k[i].y > py) != (k[j].y > py) &&
            px < (k[j].x - k[i].x) * (py - k[i].y) / (k[j].y - k[i].y) + k[i].x)
            innen = !innen;
    return innen;
}

// Rows, marks, offset row and end row as before.
void Aufbau_unveraendert(const Konturtabelle& vorher, const Konturtabelle& nachher)
{
    ASSERT_EQ(nachher.Zeilen(), vorher.Zeilen());
    EXPECT_EQ(nachher.Objekt_L, vorher.Objekt_L);
    const int n = vorher.Zeilen();
    EXPECT_EQ(nachher.X[0], vorher.X[0]);
    EXPECT_EQ(nachher.Y[0], vorher.Y[0]);
    EXPECT_EQ(nachher.X[n - 1], vorher.X[n - 1]);
    EXPECT_EQ(nachher.Y[n - 1], vorher.Y[n - 1]);
}

} // namespace

// Either direction of travel: the square grows by half the kerf on every
// side, whichever side the user chose for open contours.
TEST(Schnittfuge, QuadratWaechstNachAussen)
{
    for (const bool links_herum : {true, false})
        for (const Fugenseite offen : {Fugenseite::Links, Fugenseite::Rechts}) {
            SCOPED_TRACE(links_herum ? "gegen den Uhrzeigersinn" : "im Uhrzeigersinn");
            const auto kontur = links_herum ? Quadrat() : Umgekehrt(Quadrat());
            const Konturtabelle vorher = Tabelle(kontur, 7000, 9000);
            Konturtabelle t = vorher;
            Schnittfuge_versetzen(t, h, offen);
            Aufbau_unveraendert(vorher, t);
            for (int r = 1; r <= t.Zeilen() - 2; ++r) {
                const double x = vorher.X[r], y = vorher.Y[r];
                EXPECT_DOUBLE_EQ(t.X[r], x == 0 ? -h : x == 100000 ? 100000 + h : x) << "Zeile " << r;
                EXPECT_DOUBLE_EQ(t.Y[r], y == 0 ? -h : y == 100000 ? 100000 + h : y) << "Zeile " << r;
            }
        }
}

// Every point of the profile at half the kerf outside the drawn contour, but
// the trailing edge, whose miter is held at its limit, straight out behind it.
TEST(Schnittfuge, ProfilRingsumHalbeFugeAussen)
{
    for (const bool links_herum : {true, false}) {
        SCOPED_TRACE(links_herum ? "gegen den Uhrzeigersinn" : "im Uhrzeigersinn");
        const auto kontur = links_herum ? Profil() : Umgekehrt(Profil());
        const Konturtabelle vorher = Tabelle(kontur);
        Konturtabelle t = vorher;
        Schnittfuge_versetzen(t, h, Fugenseite::Links);
        Aufbau_unveraendert(vorher, t);
        for (int r = 1; r <= t.Zeilen() - 2; ++r) {
            if (vorher.X[r] == 200000) {
                EXPECT_NEAR(t.X[r], 200000 + Gehrungsgrenze * h, 1e-6);
                EXPECT_NEAR(t.Y[r], 0, 1e-6);
                continue;
            }
            EXPECT_FALSE(Innen(t.X[r], t.Y[r], kontur)) << "Zeile " << r;
            EXPECT_NEAR(Abstand_zur_Kontur(t.X[r], t.Y[r], kontur), h, h * 0.01) << "Zeile " << r;
        }
    }
}

// An open contour has no inside: it moves to the chosen side of its cutting
// direction, its ends square to their segment.
TEST(Schnittfuge, OffeneKonturZurGewaehltenSeite)
{
    const struct {
        Fugenseite seite;
        double y;
    } faelle[] = {{Fugenseite::Links, h}, {Fugenseite::Rechts, -h}};
    for (const auto& f : faelle) {
        const Konturtabelle vorher = Tabelle({{0, 0, 0}, {30000, 0, 0}, {60000, 0, 1}});
        Konturtabelle t = vorher;
        Schnittfuge_versetzen(t, h, f.seite);
        Aufbau_unveraendert(vorher, t);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_DOUBLE_EQ(t.X[r], vorher.X[r]);
            EXPECT_DOUBLE_EQ(t.Y[r], f.y);
        }
    }
}

// A spike the path runs out and back along: the tip moves on beyond it.
TEST(Schnittfuge, UmkehrpunktWeiterHinaus)
{
    Konturtabelle t = Tabelle({{0, 0, 0}, {40000, 0, 0}, {0, 0, 1}});
    Schnittfuge_versetzen(t, h, Fugenseite::Links);
    EXPECT_DOUBLE_EQ(t.X[2], 40000 + h);
    EXPECT_DOUBLE_EQ(t.Y[2], 0);
}

TEST(Schnittfuge, OhneFugeOderOhneStreckeBleibtAllesGleich)
{
    const struct {
        Konturtabelle tabelle;
        double abstand;
    } faelle[] = {{Tabelle(Quadrat()), 0},
                  {Tabelle(Quadrat()), -h},
                  {Tabelle({{5000, 5000, 0}}), h},
                  {Tabelle({{5000, 5000, 0}, {5000, 5000, 1}}), h}};
    for (const auto& f : faelle) {
        Konturtabelle t = f.tabelle;
        Schnittfuge_versetzen(t, f.abstand, Fugenseite::Links);
        EXPECT_EQ(t.X, f.tabelle.X);
        EXPECT_EQ(t.Y, f.tabelle.Y);
    }
}

// The whole preparation: each face with its own kerf, both faces the same
// square, so each carriage follows its face and the left one, with the wider
// kerf, runs a larger square.
TEST(Schnittfuge, VorbereitungVersetztJedeSeiteMitIhrerFuge)
{
    Pruefstand p;
    p.z.Kontur.Tabelle[0] = Tabelle(Quadrat());
    p.z.Kontur.Tabelle[1] = Tabelle(Quadrat());
    p.z.Konfig.Fuge.Breite = {2, 1};
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    const Bewegungszustand& b = p.z.Bewegung;
    const auto spanne = [](const std::vector<double>& l) {
        const auto [lo, hi] = std::minmax_element(l.begin() + 1, l.end() - 1);
        return *hi - *lo;
    };
    // Projected onto the carriage planes: the left face's 102 mm and the
    // right face's 101 mm, extended along the wire.
    const double xl = 102000, xr = 101000;
    const double links = xl + (xl - xr) * 50 / 500;
    const double rechts = xr + (xr - xl) * (600 - 50 - 500) / 500.0;
    EXPECT_NEAR(spanne(b.XL2PosStep[0]), links, 1);
    EXPECT_NEAR(spanne(b.YL2PosStep[0]), links, 1);
    EXPECT_NEAR(spanne(b.XL2PosStep[1]), rechts, 1);
    EXPECT_NEAR(spanne(b.YL2PosStep[1]), rechts, 1);
}
