#include "preview/vorschau_schritte.h"

#include "motion/portausgabe.h"
#include "motion/schrittzaehlung.h"
#include "motion/strecke_fahren.h"
#include "preview/vorschaufenster.h"
#include "vorschaustand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

// The preview window open on a 1024 x 768 screen with the default block
// (1000 x 50 mm, scale 0.6), moves simulated, a user pass's settings; the
// scene drawn on opening is left out of the record.
void Oeffnen(Pruefstand& q, Zeichenprotokoll& bild, int16_t zeichenintervall)
{
    Vorschau_laden(q.k);
    Vorschau_einschalten(q.k);
    Vorschauzustand& v = q.z.Vorschau;
    v.Trockenlauf = false;
    v.Pfad_zeichnen = true;
    v.Zeichenintervall = zeichenintervall;
    bild.Leeren();
}

struct Simulation : ::testing::Test {
    Zeichenprotokoll bild;
    Pruefstand p{nullptr, nullptr, &bild};
    Vorschauzustand& v = p.z.Vorschau;
    const Erwartete_Geometrie g{1024, 768, 1000, 50};

    void SetUp() override { Oeffnen(p, bild, 2); }

    // What one more step of the axis draws.
    std::vector<Eintrag> Schritt(Achse a)
    {
        bild.Leeren();
        Vorschau_Schritt(p.k, a);
        return Lesen(bild.Text());
    }

    static long Anzahl(const std::vector<Eintrag>& e, const char* modus)
    {
        return std::count_if(e.begin(), e.end(), [&](const Eintrag& x) { return x.art == "line" && x.modus == modus; });
    }
};

} // namespace

// X axes count down when c holds, Y axes up; c is the direction bit 1 for a
// motor turning the other way (Drehrichtung 1), else the direction bit 0.
// The pen uses the amount, so either sign moves it away from the base point.
TEST_F(Simulation, DrehrichtungUndRichtungsbitGebenDasVorzeichen)
{
    struct Fall {
        Achse achse;
        int16_t drehrichtung, richtungsbit;
        double aenderung;
    };
    const Fall faelle[] = {
        {Achse::XL, 1, 1, -2}, {Achse::XL, 0, 1, 2}, {Achse::XL, 1, 0, 2}, {Achse::XL, 0, 0, -2},
        {Achse::YL, 1, 1, 2},  {Achse::YL, 0, 1, -2}, {Achse::YL, 0, 0, 2},  {Achse::XR, 1, 1, -2},
        {Achse::XR, 0, 1, 2},  {Achse::YR, 1, 1, 2},  {Achse::YR, 1, 0, -2},
    };
    // 400 steps of 1.25 / 200 mm: 2.5 mm.
    const int schritte = 400;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(Achsnamen[f.achse]) + " Drehrichtung " + std::to_string(f.drehrichtung) +
                     " Richtungsbit " + std::to_string(f.richtungsbit));
        Simulation_zuruecksetzen(p.k);
        p.z.Konfig.Maschine.Drehrichtung[f.achse] = f.drehrichtung;
        p.z.Bewegung.Richtungsbit[f.achse] = f.richtungsbit;
        for (int i = 0; i < schritte; ++i)
            Vorschau_Schritt(p.k, f.achse);
        const bool links = f.achse == Achse::XL || f.achse == Achse::YL;
        const bool x = f.achse == Achse::XL || f.achse == Achse::XR;
        const Simulierter_Schlitten& s = v.Schlitten[links ? 0 : 1];
        EXPECT_EQ(x ? s.u : s.v, f.aenderung * schritte);
        if (x) {
            EXPECT_DOUBLE_EQ(s.Letzter_X, (links ? g.xL : g.xR) + std::trunc(2.5 * g.k) * g.M);
        } else {
            EXPECT_DOUBLE_EQ(s.Letzter_Y, (links ? g.yL : g.yR) - std::trunc(2.5 * g.k * 0.96) * g.M);
        }
    }
}

// The path gets a segment once the redraw counter reaches interval - 1, the
// wire line a redraw when it reaches the interval; the counter starts at 0.
TEST_F(Simulation, ZeichenintervallTaktetPfadUndDrahtlinie)
{
    struct Fall {
        int16_t intervall;
        std::vector<int> segmente, drahtlinien;  // step numbers 1 .. 46
    };
    std::vector<int> alle, ungerade;
    for (int i = 1; i <= 46; ++i)
        alle.push_back(i);
    for (int i = 3; i <= 46; i += 2)
        ungerade.push_back(i);
    const Fall faelle[] = {
        {2, alle, ungerade},
        {15, {14, 15, 29, 30, 44, 45}, {16, 31, 46}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.intervall);
        Zeichenprotokoll b;  // a fresh record: the redraw counter starts at 0
        Pruefstand q{nullptr, nullptr, &b};
        Oeffnen(q, b, f.intervall);
        q.z.Bewegung.Richtungsbit[Achse::XL] = 0;
        std::vector<int> segmente, drahtlinien;
        for (int i = 1; i <= 46; ++i) {
            b.Leeren();
            Vorschau_Schritt(q.k, Achse::XL);
            const std::vector<Eintrag> e = Lesen(b.Text());
            const long kopiert = Anzahl(e, "copy");
            const long notxor = Anzahl(e, "notxor");
            EXPECT_LE(kopiert, 1) << i;
            if (kopiert == 1) {
                segmente.push_back(i);
                EXPECT_EQ(e.back().farbe, "00ff00") << i;  // the left carriage's path
            }
            if (notxor > 0)
                drahtlinien.push_back(i);
        }
        EXPECT_EQ(segmente, f.segmente);
        EXPECT_EQ(drahtlinien, f.drahtlinien);
    }
}

// A user pass pauses every step for Verzoegerung x 10 + 1 units and redraws
// the wire line; the automatic pass does neither, but the wire state display
// still follows the wire.
TEST_F(Simulation, TrockenlaufOhneDrahtlinieUndOhnePause)
{
    struct Fall {
        bool trockenlauf;
        int16_t verzoegerung;
        double pause_einheiten;
    };
    const Fall faelle[] = {{false, 0, 1}, {false, 200, 2001}, {true, 200, 0}, {true, 0, 0}};
    const double einheit = Pauseneinheit_Sekunden * static_cast<double>(p.uhr.Frequenz());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.trockenlauf) + " " + std::to_string(f.verzoegerung));
        v.Trockenlauf = f.trockenlauf;
        v.Verzoegerung_Vorschau = f.verzoegerung;
        long drahtlinien = 0;
        for (int i = 0; i < 12; ++i) {
            p.z.Port.Draht_an = static_cast<int16_t>(i / 6);  // on for the second six steps
            const uint64_t vorher = p.uhr.Zeitstempel();
            drahtlinien += Anzahl(Schritt(Achse::YL), "notxor");
            const double dauer = static_cast<double>(p.uhr.Zeitstempel() - vorher);
            EXPECT_GE(dauer, f.pause_einheiten * einheit) << i;
            EXPECT_LT(dauer, f.pause_einheiten * einheit + einheit / 2) << i;
            EXPECT_EQ(v.Drahtzustand_Text, i < 6 ? "Schneidestrom aus" : "Schneidestrom ein") << i;
            EXPECT_EQ(v.Drahtzustand_rot, i >= 6) << i;
        }
        if (f.trockenlauf) {
            EXPECT_EQ(drahtlinien, 0);
        } else {
            EXPECT_GE(drahtlinien, 5);
        }
    }
}

// The simulated position is the carriage's position in millimetres at the
// block's scale, whatever the pitch and the step count of the machine: the
// path lies on the drawn block as the ruler measures it.
TEST_F(Simulation, PfadUndDrahtImMillimetermassstab)
{
    const double steigung_vollsteps[][2] = {{1.25, 200}, {2.5, 5}, {4, 400}, {1, 48}};
    for (const auto& sv : steigung_vollsteps) {
        SCOPED_TRACE(std::to_string(sv[0]) + " mm / " + std::to_string(sv[1]));
        Zeichenprotokoll b;
        Pruefstand q{nullptr, nullptr, &b};
        for (Achse a : Achsreihenfolge) {
            q.z.Konfig.Maschine.Spindelsteigung[a] = sv[0];
            q.z.Konfig.Maschine.Vollsteps[a] = static_cast<int16_t>(sv[1]);
        }
        Oeffnen(q, b, 2);
        Vorschauzustand& w = q.z.Vorschau;
        Strecke_fahren(q.k, 10000, 5000, 7000, 3000);

        // The pen points: p = trunc(x mm k), q = trunc(y mm k 0.96), at the
        // scale, for where the step counters say the axes went (the step rule
        // may give an axis of the other carriage a step more than asked for).
        EXPECT_DOUBLE_EQ(Position_mm(q.z, Achse::XL), 10);
        auto mm = [&q](Achse a) { return Position_mm(q.z, a); };
        const double xl = g.xL + std::trunc(10 * g.k) * g.M;
        const double yl = g.yL - std::trunc(mm(Achse::YL) * g.k * 0.96) * g.M;
        const double xr = g.xR + std::trunc(mm(Achse::XR) * g.k) * g.M;
        const double yr = g.yR - std::trunc(mm(Achse::YR) * g.k * 0.96) * g.M;
        EXPECT_DOUBLE_EQ(w.Schlitten[0].Letzter_X, xl);
        EXPECT_DOUBLE_EQ(w.Schlitten[0].Letzter_Y, yl);
        EXPECT_DOUBLE_EQ(w.Schlitten[1].Letzter_X, xr);
        EXPECT_DOUBLE_EQ(w.Schlitten[1].Letzter_Y, yr);

        // The last segment of each carriage ends there, moved by the step's sign.
        const std::vector<Eintrag> e = Lesen(b.Text());
        for (const auto& [farbe, x, y] : {std::tuple{"00ff00", xl, yl}, std::tuple{"ff0000", xr, yr}}) {
            auto letzte = std::find_if(e.rbegin(), e.rend(),
                                       [&](const Eintrag& l) { return l.modus == "copy" && l.farbe == farbe; });
            ASSERT_NE(letzte, e.rend()) << farbe;
            EXPECT_NEAR(std::fabs(letzte->x2 - x) + std::fabs(letzte->y2 - y), 2, 1e-9) << farbe;
        }

        // The wire line from the current positions, its left end 20 twips up.
        w.Zeichenzaehler = w.Zeichenintervall;
        b.Leeren();
        Schneidedraht_bewegen(q.k);
        const std::vector<Eintrag> d = Lesen(b.Text());
        ASSERT_EQ(d.size(), 2u);  // the previous line erased, the new one drawn
        EXPECT_TRUE(Gleiche_Linie(d[1], Eintrag{"line", xl, yl - 20, xr, yr, "c8c8c8", "notxor", ""}))
            << b.Text();
    }
}
