#include "motion/schnitt_vorbereiten.h"
#include "motion/vorbereitung_referenz.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <cmath>

using referenz::Punkt;
using referenz::Tabelle;

namespace {

using Liste = std::vector<double>;

struct Vorbereitung : ::testing::Test {
    Pruefstand p;
    Gemeinsamer_Zustand& z = p.z;

    void Seiten(const Konturtabelle& links, const Konturtabelle& rechts)
    {
        z.Kontur.Tabelle[0] = links;
        z.Kontur.Tabelle[1] = rechts;
    }
};

// Left a 100 mm square, right a 50 mm square with an extra point on its first
// edge, placed 300 mm further in X.
Konturtabelle Quadrat_links()
{
    return Tabelle({{0, 0, 0}, {100000, 0, 0}, {100000, 100000, 0}, {0, 100000, 1}});
}
Konturtabelle Quadrat_rechts()
{
    return Tabelle({{0, 0, 0}, {25000, 0, 0}, {50000, 0, 0}, {50000, 50000, 0}, {0, 50000, 1}}, 300000, 0);
}

} // namespace

TEST_F(Vorbereitung, Quadrate_AngeglichenProjiziertUndVerschoben)
{
    Seiten(Quadrat_links(), Quadrat_rechts());
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    EXPECT_TRUE(p.bed.meldungen.empty());

    // The left side got a placeholder at 16.6667 % of its first edge.
    const Konturtabelle& links = z.Kontur.Tabelle[0];
    ASSERT_EQ(links.Zeilen(), 7);
    ASSERT_EQ(z.Kontur.Tabelle[1].Zeilen(), 7);
    EXPECT_EQ(links.X[2], 50000);
    EXPECT_EQ(links.L_Prozentanteil[2], 16.6667);
    EXPECT_EQ(links.Objekt_L[2], Konturtabelle::Leere_Marke);

    // Row 1 projects to -30000 on the left carriage: X shifted by 30000, the
    // end row left as it was. Y needs no shift.
    const Bewegungszustand& b = z.Bewegung;
    EXPECT_EQ(b.XL2PosStep[0], (Liste{30000, 0, 52500, 105000, 105000, 0, -30000}));
    EXPECT_EQ(b.XL2PosStep[1], (Liste{30000, 360000, 382500, 405000, 405000, 360000, 330000}));
    EXPECT_EQ(b.YL2PosStep[0], (Liste{0, 0, 0, 0, 105000, 105000, 0}));
    EXPECT_EQ(b.YL2PosStep[1], (Liste{0, 0, 0, 0, 45000, 45000, 0}));
    EXPECT_EQ(z.Vorschau.Bearbeitungszeit_Text, "00:00:00"); // no preview: no estimate shown
}

TEST_F(Vorbereitung, ZeitschaetzungNurInDerVorschau)
{
    // 400 mm at 80 mm/min on the left, 250 mm (3.125 min) on the right.
    Seiten(Quadrat_links(), Quadrat_rechts());
    z.Bewegung.Vorschau_aktiv = true;
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    EXPECT_EQ(z.Vorschau.Bearbeitungszeit_Text, "5,00 min");
    EXPECT_GT(p.anz.aktualisiert, 0);
}

TEST_F(Vorbereitung, GleicheSeitenOhnePlatzhalterUndOhneVerschiebung)
{
    Seiten(Quadrat_links(), Quadrat_links());
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    EXPECT_EQ(z.Kontur.Tabelle[0].Zeilen(), 6);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(z.Bewegung.XL2PosStep[s], (Liste{0, 0, 100000, 100000, 0, 0}));
        EXPECT_EQ(z.Bewegung.YL2PosStep[s], (Liste{0, 0, 0, 100000, 100000, 0}));
    }
}

TEST_F(Vorbereitung, UnbrauchbareDatenWerdenGemeldetUndAendernNichts)
{
    const Konturtabelle quadrat = Quadrat_links();
    const Konturtabelle ohne_punkte = Tabelle({});
    // One more pairing point on the right.
    const Konturtabelle mehr_gruppen = Tabelle({{0, 0, 0}, {100000, 0, 1}, {100000, 100000, 1}, {0, 100000, 2}});
    // Three equal last points leave two, both at 100 %: one row more than the
    // other side at the same group count, so the merge runs out of right rows.
    const Konturtabelle langes_ende = Tabelle({{0, 0, 0}, {100000, 0, 0}, {100000, 100000, 0},
                                               {0, 100000, 0}, {0, 100000, 0}, {0, 100000, 1}});
    // Two equal points at 99.99999 % on the left with the right side's next
    // group in between: the placeholders there lie between equal percentages.
    const Konturtabelle gleiche_anteile = Tabelle({{0, 0, 0}, {500000, 0, 0}, {999999.9, 0, 0}, {999999.9, 0, 0},
                                                   {999999.9, 0, 0}, {1000000, 0, 1}, {2000000, 0, 2}});
    const Konturtabelle gegenstueck = Tabelle({{0, 0, 0}, {500000, 0, 0}, {1000000, 0, 1}, {1300000, 0, 1},
                                               {1600000, 0, 1}, {2000000, 0, 2}, {0.1, 0, 2}, {0.05, 0, 2}});
    const struct {
        const char* name;
        Konturtabelle links, rechts;
        int16_t v_schneiden;
        double blocklaenge;
        std::string text;
    } faelle[] = {
        {"ohne Punkte", quadrat, ohne_punkte, 80, 500, "Die rechte Seite enthält keine Konturpunkte."},
        {"Gruppen", quadrat, mehr_gruppen, 80, 500,
         "Die beiden Seiten haben nicht gleich viele Zuordnungspunkte (links 1, rechts 2)."},
        {"Ende", langes_ende, quadrat, 80, 500,
         "Die Strecken der beiden Seiten lassen sich nicht angleichen: die rechte Seite endet zu früh. "
         "Bitte die Zuordnung prüfen."},
        {"gleiche Anteile", gleiche_anteile, gegenstueck, 80, 500,
         "Ein Zwischenpunkt der linken Seite liegt zwischen zwei Punkten mit gleichem Streckenanteil und "
         "lässt sich nicht berechnen. Bitte doppelte Punkte an den Zuordnungspunkten prüfen."},
        {"Geschwindigkeit", quadrat, quadrat, 0, 500,
         "Die Schneidegeschwindigkeit ist 0 mm/min. Bitte die Maschinendaten prüfen."},
        {"Blocklaenge", quadrat, quadrat, 80, 0, "Die Blocklänge ist 0 mm. Bitte die Materialdaten prüfen."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Pruefstand q;
        q.z.Kontur.Tabelle[0] = f.links;
        q.z.Kontur.Tabelle[1] = f.rechts;
        q.z.Konfig.Maschine.V_Schneiden = f.v_schneiden;
        q.z.Konfig.Material.Blocklaenge = f.blocklaenge;
        q.z.Bewegung.Vorschau_aktiv = true;
        q.z.Vorschau.Bearbeitungszeit_Text = "alt";
        q.z.Bewegung.XL2PosStep[0] = {1, 2};
        EXPECT_FALSE(Schnitt_vorbereiten(q.k));
        ASSERT_EQ(q.bed.meldungen.size(), 1u);
        const auto& m = q.bed.meldungen[0];
        EXPECT_EQ(m.text, f.text + "\rDie Daten können nicht vorbereitet werden.");
        EXPECT_EQ(m.titel, "Fehler");
        EXPECT_EQ(m.symbol, Bedienung::Symbol::Information);
        EXPECT_EQ(m.knoepfe, Bedienung::Knoepfe::OK);
        EXPECT_EQ(q.z.Kontur.Tabelle[0].X, f.links.X);
        EXPECT_EQ(q.z.Kontur.Tabelle[1].X, f.rechts.X);
        EXPECT_TRUE(q.z.Kontur.Tabelle[0].L_Prozentanteil.empty());
        EXPECT_EQ(q.z.Bewegung.XL2PosStep[0], (Liste{1, 2}));
        EXPECT_EQ(q.z.Vorschau.Bearbeitungszeit_Text, "alt");
    }
}

TEST_F(Vorbereitung, ZufallstabellenOhneAbsturz)
{
    // Whatever the pairing, the preparation either fills matching lists with
    // finite values or refuses with one message.
    std::mt19937 g(7);
    for (int fall = 0; fall < 500; ++fall) {
        const referenz::Zufallspaar paar = referenz::Zufallstabellen(g);
        Seiten(paar.links, paar.rechts);
        p.bed.meldungen.clear();
        if (!Schnitt_vorbereiten(p.k)) {
            EXPECT_EQ(p.bed.meldungen.size(), 1u);
            continue;
        }
        const int n = z.Kontur.Tabelle[0].Zeilen();
        ASSERT_EQ(z.Kontur.Tabelle[1].Zeilen(), n);
        for (int s = 0; s < 2; ++s)
            for (const Liste* l : {&z.Bewegung.XL2PosStep[s], &z.Bewegung.YL2PosStep[s]}) {
                ASSERT_EQ(static_cast<int>(l->size()), n);
                for (int r = 0; r < n; ++r) {
                    ASSERT_TRUE(std::isfinite((*l)[r]));
                    if (r < n - 1) {
                        EXPECT_GE((*l)[r], 0) << "Fall " << fall;
                    }
                }
            }
    }
}
