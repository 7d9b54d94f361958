#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittprogramm.h"
#include "motion/strecke_fahren.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Seconds from the first to the last port write of one move.
double Fahrtdauer(Pruefstand& p, double dXL, double dYL, double dXR, double dYR)
{
    p.z.Bewegung.Vorschub = 80;
    const size_t vorher = p.port.Spur().size();
    Strecke_fahren(p.k, dXL, dYL, dXR, dYR);
    const auto& s = p.port.Spur();
    return static_cast<double>(s.back().zeit - s[vorher].zeit) / static_cast<double>(p.uhr.Frequenz());
}

} // namespace

// "genau": the lead carriage at exactly the set feed, straight or diagonal,
// on both output forms; the rule of old runs a straight move at twice the
// feed and a diagonal faster still.
TEST(Vorschubregel, FuehrenderSchlittenGenauImVorschub)
{
    const struct {
        double dXL, dYL, dXR, dYR;
        double weg_mm;  // the lead carriage's path
    } faelle[] = {
        {10000, 0, 0, 0, 10},
        {10000, 10000, 0, 0, std::sqrt(200.0)},
        {3000, 4000, 6000, 8000, 10},
    };
    for (int form : {0, 1})
        for (const auto& f : faelle) {
            SCOPED_TRACE(testing::Message() << "Signalform " << form << ", Weg " << f.weg_mm);
            Pruefstand p;
            p.z.Konfig.Maschine.Signalform = static_cast<int16_t>(form);
            p.z.Konfig.Fuge.Regel = Vorschubregel::Genau;
            const double soll = f.weg_mm / 80 * 60;
            EXPECT_NEAR(Fahrtdauer(p, f.dXL, f.dYL, f.dXR, f.dYR), soll, soll * 0.002);
            Pruefstand q;
            q.z.Konfig.Maschine.Signalform = static_cast<int16_t>(form);
            EXPECT_LT(Fahrtdauer(q, f.dXL, f.dYL, f.dXR, f.dYR), soll * 0.6);
        }
}

// The program's durations follow the rule in force: every contour move
// takes its lead carriage's path at the set feed.
TEST(Vorschubregel, SchrittdauernNachDerRegel)
{
    Pruefstand p;
    p.Rechteckjob_laden();
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    const Schnittprogramm prog = Schnittprogramm_bauen(p.z);
    const std::vector<double> genau = Schrittdauern(prog, p.z.Konfig.Maschine, Vorschubregel::Genau);
    const std::vector<double> bisher = Schrittdauern(prog, p.z.Konfig.Maschine);
    const auto& X = p.z.Bewegung.XL2PosStep;
    const auto& Y = p.z.Bewegung.YL2PosStep;
    int geprueft = 0;
    for (size_t i = 0; i < prog.schritte.size(); ++i) {
        const Schnittschritt& s = prog.schritte[i];
        if (s.art != Schnittschritt::Art::Fahrt || s.zeile < 2)
            continue;
        const auto r = static_cast<size_t>(s.zeile);
        double weg = 0;
        for (int k = 0; k < 2; ++k)
            weg = std::max(weg, std::hypot(X[k][r] - X[k][r - 1], Y[k][r] - Y[k][r - 1]) / 1000);
        const double soll = weg / s.vorschub * 60;
        EXPECT_NEAR(genau[i], soll, soll * 0.01 + 0.01) << s.zeile;
        EXPECT_LT(bisher[i], genau[i]);
        ++geprueft;
    }
    EXPECT_GT(geprueft, 2);
}
