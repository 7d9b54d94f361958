#include "motion/fugenmodell.h"
#include "motion/schnittprogramm.h"

#include "base/zustand.h"

#include <gtest/gtest.h>

// The pre-heat waits after the wire goes on, before the first slot, and
// counts in the program's time.
TEST(Kalibrierschnitt, VorheizenVorDemErstenSchlitz)
{
    const Materialdaten material;
    const Maschinendatensatz m;
    const Kalibrierschnitt k;
    const Schnittprogramm ohne = Kalibrierprogramm_bauen(k, material, m, 0);
    const Schnittprogramm mit = Kalibrierprogramm_bauen(k, material, m, 2.5);
    ASSERT_EQ(mit.schritte.size(), ohne.schritte.size() + 1);
    size_t an = 0;
    while (an < mit.schritte.size() && mit.schritte[an].art != Schnittschritt::Art::Draht)
        ++an;
    ASSERT_LT(an + 2, mit.schritte.size());
    EXPECT_TRUE(mit.schritte[an].an);
    EXPECT_EQ(mit.schritte[an + 1].art, Schnittschritt::Art::Verweilen);
    EXPECT_EQ(mit.schritte[an + 1].sekunden, 2.5);
    EXPECT_EQ(mit.schritte[an + 2].ziel.YL, material.Blockhoehe * 1000);  // down to the top surface
    EXPECT_NEAR(Gesamtdauer(Schrittdauern(mit, m)), Gesamtdauer(Schrittdauern(ohne, m)) + 2.5, 1e-9);
    EXPECT_EQ(mit.letzte, 5);
}

// Outside the measured speeds the kerf of the nearest end holds.
TEST(Fugenmodell, HaeltDenWertAnDenEndenDesMessbereichs)
{
    const Fugenanpassung f = Fugenmodell_anpassen({{40, 0.55}, {140, 0.3}, {70, 0.4}});
    ASSERT_TRUE(f.kurve) << f.fehler;
    EXPECT_NEAR(f.kurve->a, 0.2, 1e-14);
    EXPECT_NEAR(f.kurve->b, 14, 1e-12);
    EXPECT_EQ(f.kurve->v_min, 40);
    EXPECT_EQ(f.kurve->v_max, 140);
    EXPECT_EQ(f.kurve->Fuge(10), f.kurve->Fuge(40));
    EXPECT_EQ(f.kurve->Fuge(1000), f.kurve->Fuge(140));
    EXPECT_NEAR(f.kurve->Fuge(100), 0.34, 1e-14);

    struct Fall {
        std::vector<Messpunkt> punkte;
        const char* fehler;
    };
    const Fall faelle[] = {
        {{}, "Es sind weniger als zwei verschiedene Geschwindigkeiten gemessen; daraus lässt sich keine Fuge nach "
             "Geschwindigkeit bestimmen."},
        {{{50, 1}, {50, 1.2}}, "Es sind weniger als zwei"},
        // The line through three points passes below 0 at the fast end.
        {{{40, 1}, {80, 0}, {160, 0}},
         "Die angepasste Fuge wäre bei 160 mm/min -0,143 mm breit; eine Fuge kann nicht negativ sein."},
        {{{40, 25}, {80, 5}}, "Die angepasste Fuge wäre bei 40 mm/min 25,000 mm breit; mehr als 20 mm nimmt Kelvaro "
                              "nicht an."},
        {{{-40, 1}, {80, 1}}, "Jeder Messpunkt braucht eine Geschwindigkeit über 0"},
    };
    for (const Fall& fall : faelle) {
        const Fugenanpassung a = Fugenmodell_anpassen(fall.punkte);
        EXPECT_FALSE(a.kurve) << fall.fehler;
        EXPECT_EQ(a.fehler.rfind(fall.fehler, 0), 0u) << a.fehler;
    }
}
