#include "motion/schnitt_vorbereiten.h"
#include "motion/vorbereitung_referenz.h"

#include <gtest/gtest.h>

#include <cstring>

using referenz::Tabelle;

namespace {

// Percentages of a table, placeholders written as negative so that a test can
// tell them apart: -30 is a placeholder at 30 %.
std::vector<double> Anteile_mit_Platzhaltern(const Konturtabelle& t)
{
    std::vector<double> v;
    for (int r = 1; r < t.Zeilen(); ++r)
        v.push_back(Konturtabelle::Ist_leer(t.X[r]) ? -t.L_Prozentanteil[r] : t.L_Prozentanteil[r]);
    return v;
}

bool Gleich(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

::testing::AssertionResult Gleiche_Tabellen(const Konturtabelle& a, const Konturtabelle& b)
{
    if (!Gleich(a.X, b.X) || !Gleich(a.Y, b.Y) || a.Objekt_L != b.Objekt_L || !Gleich(a.L_Laenge, b.L_Laenge) ||
        !Gleich(a.L_G_Laenge, b.L_G_Laenge) || !Gleich(a.L_Prozentanteil, b.L_Prozentanteil))
        return ::testing::AssertionFailure() << "Tabellen verschieden (" << a.Zeilen() << " / " << b.Zeilen()
                                             << " Zeilen)";
    return ::testing::AssertionSuccess();
}

// One group per side, percentages as given by segment lengths along X.
Konturtabelle Strecke(std::initializer_list<double> xs)
{
    std::vector<referenz::Punkt> k;
    for (double x : xs)
        k.push_back({x, 0, 0});
    k.back().marke = 1;
    Konturtabelle t = Tabelle(k);
    t.X.back() = t.X[t.Zeilen() - 2]; // end row on the last point: the group ends there
    Laengen_berechnen(t);
    return t;
}

} // namespace

TEST(Seiten_angleichen, Beispiel_0_50_100_gegen_0_30_100)
{
    Konturtabelle links = Strecke({0, 50, 100});
    Konturtabelle rechts = Strecke({0, 30, 100});
    ASSERT_EQ(Seiten_angleichen(links, rechts), Angleichung::Gelungen);
    // Rows 1.. : 0, 30 (placeholder), 50, 100 and the end row; the other side mirrored.
    EXPECT_EQ(Anteile_mit_Platzhaltern(links), (std::vector<double>{0, -30, 50, 100, 100}));
    EXPECT_EQ(Anteile_mit_Platzhaltern(rechts), (std::vector<double>{0, 30, -50, 100, 100}));
    EXPECT_EQ(links.Objekt_L[2], Konturtabelle::Leere_Marke);
    EXPECT_TRUE(Konturtabelle::Ist_leer(links.L_Laenge[2]) && Konturtabelle::Ist_leer(links.L_G_Laenge[2]));
}

TEST(Seiten_angleichen, GleicheAnteileOhnePlatzhalterAuchWennNurGerundetGleich)
{
    // 1/3 and 2/3 of slightly different lengths: equal after four places.
    Konturtabelle links = Strecke({0, 1, 2, 3});
    Konturtabelle rechts = Strecke({0, 1000000, 2000000.001, 3000000});
    const int n = links.Zeilen();
    ASSERT_NE(links.L_Prozentanteil[3], rechts.L_Prozentanteil[3]);
    ASSERT_EQ(Seiten_angleichen(links, rechts), Angleichung::Gelungen);
    EXPECT_EQ(links.Zeilen(), n);
    EXPECT_EQ(rechts.Zeilen(), n);
}

TEST(Seiten_angleichen, LaeuftUeberDasEndeEinerSeite_TabellenUnveraendert)
{
    // The left side's end row follows a zero-length segment: an extra 100 %
    // row the right side has nothing to match.
    Konturtabelle links = Strecke({0, 50, 100, 100});
    Konturtabelle rechts = Strecke({0, 50, 100});
    const Konturtabelle l0 = links, r0 = rechts;
    EXPECT_EQ(Seiten_angleichen(links, rechts), Angleichung::Rechts_zu_kurz);
    EXPECT_TRUE(Gleiche_Tabellen(links, l0));
    EXPECT_TRUE(Gleiche_Tabellen(rechts, r0));
    EXPECT_EQ(Seiten_angleichen(rechts, links), Angleichung::Links_zu_kurz);
}

TEST(Seiten_angleichen, WieDieZeilenweiseFassungAufZufallstabellen)
{
    std::mt19937 g(20240611);
    int gelungen = 0, gescheitert = 0, mit_platzhaltern = 0;
    for (int fall = 0; fall < 4000; ++fall) {
        const referenz::Zufallspaar paar = referenz::Zufallstabellen(g);
        Konturtabelle schnell[2] = {paar.links, paar.rechts};
        Konturtabelle zeilenweise[2] = {paar.links, paar.rechts};
        for (int s = 0; s < 2; ++s) {
            Doppelte_Punkte_entfernen(schnell[s]);
            referenz::Doppelte_Punkte_entfernen(zeilenweise[s]);
            ASSERT_TRUE(Gleiche_Tabellen(schnell[s], zeilenweise[s])) << "Fall " << fall << " Seite " << s;
            Laengen_berechnen(schnell[s]);
            Laengen_berechnen(zeilenweise[s]);
        }
        const Angleichung a = Seiten_angleichen(schnell[0], schnell[1]);
        const Angleichung b = referenz::Seiten_angleichen(zeilenweise[0], zeilenweise[1]);
        ASSERT_EQ(a, b) << "Fall " << fall;
        if (a != Angleichung::Gelungen) {
            ++gescheitert;
            continue;
        }
        ++gelungen;
        mit_platzhaltern += schnell[0].Zeilen() > paar.links.Zeilen();
        for (int s = 0; s < 2; ++s)
            ASSERT_TRUE(Gleiche_Tabellen(schnell[s], zeilenweise[s])) << "Fall " << fall << " Seite " << s;
    }
    // The generator must reach both outcomes and real merges.
    EXPECT_GT(gelungen, 1000);
    EXPECT_GT(gescheitert, 50);
    EXPECT_GT(mit_platzhaltern, 500);
}
