#include "motion/g_code_vorschub.h"

#include "base/zahlen.h"
#include "base/zustand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

Schnittschritt Fahrt(Schnittlage ziel, double vorschub, Vorschubart art = Vorschubart::Schneiden)
{
    Schnittschritt s;
    s.ziel = ziel;
    s.vorschub = vorschub;
    s.vorschubart = art;
    return s;
}

std::string Programm(const Schnittprogramm& p, G_Code_Dialekt d, Vorschubbezug bezug)
{
    G_Code_Einstellungen e;
    e.Vorschub = bezug;
    const auto schreiber = G_Code_Schreiber_fuer(d, e);
    G_Code_Fahrten fahrten(p, Maschinendatensatz{}, *schreiber);
    std::string text;
    for (size_t i = 0; i < p.schritte.size(); ++i)
        if (p.schritte[i].art == Schnittschritt::Art::Fahrt)
            fahrten.Fahrt(text, i);
        else
            schreiber->Draht(text, p.schritte[i].an);
    fahrten.Abschluss(text);
    return text;
}

} // namespace

// Each controller measures F along its own path; the F written makes the
// carriage that travels farther run at the program's feed. A move of the
// right carriage alone goes to LinuxCNC in inverse time, and the mode comes
// back for the next one.
TEST(G_Code_Vorschub, DerFuehrendeSchlittenFaehrtDenVorschub)
{
    Schnittprogramm p;
    p.schritte = {
        Fahrt({3000, 4000, 3000, 4000}, 100, Vorschubart::Positionieren),  // both 5 mm
        Fahrt({3000, 4000, 9000, 12000}, 100),                              // right alone, 10 mm
        Fahrt({6000, 8000, 18000, 24000}, 50),                              // left 5, right 15 mm
        Fahrt({6000, 8000, 18000, 24000}, 50),                              // nowhere
        Fahrt({6000, 8000.04, 18000, 24000}, 50),                           // less than written
        Fahrt({0, 0, 18000, 24000}, 80),                                    // left alone, 10 mm
    };
    const std::string linuxcnc = "G1 X3 Y4 U3 V4 F100\n"
                                 "G93\n"
                                 "G1 X3 Y4 U9 V12 F10\n"
                                 "G94\n"
                                 "G1 X6 Y8 U18 V24 F16.6667\n"
                                 "G1 X6 Y8 U18 V24 F50\n"
                                 "G1 X6 Y8 U18 V24 F50\n"
                                 "G1 X0 Y0 U18 V24 F80\n";
    EXPECT_EQ(Programm(p, G_Code_Dialekt::LinuxCNC, Vorschubbezug::Pro_Minute), linuxcnc);
    // GRBL: sqrt(5² + 5²) / 5, sqrt(10² + 0) / 10, sqrt(5² + 15²) / 15.
    const std::string grbl = "G1 X3 Y4 Z3 A4 F141.4214\n"
                             "G1 X3 Y4 Z9 A12 F100\n"
                             "G1 X6 Y8 Z18 A24 F52.7046\n"
                             "G1 X6 Y8 Z18 A24 F50\n"
                             "G1 X6 Y8 Z18 A24 F50\n"
                             "G1 X0 Y0 Z18 A24 F80\n";
    EXPECT_EQ(Programm(p, G_Code_Dialekt::Grbl, Vorschubbezug::Pro_Minute), grbl);
}

// Whatever the direction of the two carriages, the time each controller
// takes for a move by its own rule is that of the lead carriage at the
// feed.
TEST(G_Code_Vorschub, JedeSteuerungBrauchtDieZeitDesFuehrendenSchlittens)
{
    std::mt19937 zufall(23);
    std::uniform_real_distribution<double> ort(-50000, 50000);
    Schnittprogramm p;
    for (int i = 0; i < 200; ++i) {
        Schnittlage l{ort(zufall), ort(zufall), ort(zufall), ort(zufall)};
        // Now and then one carriage stands still.
        if (i % 7 == 3 && !p.schritte.empty())
            l.XL = p.schritte.back().ziel.XL, l.YL = p.schritte.back().ziel.YL;
        if (i % 11 == 5 && !p.schritte.empty())
            l.XR = p.schritte.back().ziel.XR, l.YR = p.schritte.back().ziel.YR;
        p.schritte.push_back(Fahrt(l, 40 + i, i % 2 ? Vorschubart::Schneiden : Vorschubart::Positionieren));
    }
    for (G_Code_Dialekt d : {G_Code_Dialekt::LinuxCNC, G_Code_Dialekt::Grbl}) {
        const auto f = G_Code_Vorschuebe(p, Maschinendatensatz{}, d, Vorschubbezug::Pro_Minute);
        double x = 0, y = 0, u = 0, v = 0;
        for (size_t i = 0; i < p.schritte.size(); ++i) {
            const Schnittlage& z = p.schritte[i].ziel;
            const double nx = zahl::Runden_Stellen(z.XL / 1000, 4), ny = zahl::Runden_Stellen(z.YL / 1000, 4);
            const double nu = zahl::Runden_Stellen(z.XR / 1000, 4), nv = zahl::Runden_Stellen(z.YR / 1000, 4);
            const double links = std::hypot(nx - x, ny - y), rechts = std::hypot(nu - u, nv - v);
            x = nx, y = ny, u = nu, v = nv;
            const double soll = std::max(links, rechts) / p.schritte[i].vorschub;
            double ist = 0;
            if (f[i].bezug == Vorschubbezug::Inverse_Zeit)
                ist = 1 / f[i].f;
            else if (d == G_Code_Dialekt::Grbl)
                ist = std::hypot(links, rechts) / f[i].f;
            else
                ist = (links > 0 ? links : rechts) / f[i].f;
            EXPECT_NEAR(ist, soll, soll * 1e-12) << static_cast<int>(d) << ", Fahrt " << i;
            // Inverse time only where LinuxCNC's own path is empty and the other is not.
            const bool nur_rechts = links == 0 && rechts > 0;
            EXPECT_EQ(f[i].bezug == Vorschubbezug::Inverse_Zeit, d == G_Code_Dialekt::LinuxCNC && nur_rechts) << i;
        }
    }
    // The ".din" program keeps the program's feeds.
    const auto din = G_Code_Vorschuebe(p, Maschinendatensatz{}, G_Code_Dialekt::Din, Vorschubbezug::Inverse_Zeit);
    for (size_t i = 0; i < p.schritte.size(); ++i) {
        EXPECT_EQ(din[i].f, p.schritte[i].vorschub);
        EXPECT_EQ(din[i].bezug, Vorschubbezug::Pro_Minute);
    }
}
