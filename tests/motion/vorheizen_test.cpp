#include "motion/g_code.h"
#include "motion/g_code_dialekt.h"
#include "motion/schneiden.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittprogramm.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rectangle job prepared with this pre-heat.
struct Vorheizen : ::testing::Test {
    Pruefstand p;
    void Laden(double sekunden)
    {
        p.Rechteckjob_laden();
        p.z.Konfig.Fuge.Vorheizen = sekunden;
    }
};

std::string Bahn(Gemeinsamer_Zustand& z, G_Code_Dialekt d)
{
    std::string programm;
    G_Code_Bahn(z, programm, *G_Code_Schreiber_fuer(d, {}));
    return programm;
}

} // namespace

// The dwell follows the wire's switching on, before the plunge, on both
// ways of heating; the program's text says it and its total counts it.
TEST_F(Vorheizen, ImProgrammNachDemEinschalten)
{
    Laden(2.5);
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    for (Heizen h : {Heizen::Am_ersten_Punkt, Heizen::Auf_Anfahrhoehe}) {
        const Schnittprogramm prog = Schnittprogramm_bauen(p.z, h);
        size_t an = 0;
        while (an < prog.schritte.size() && !(prog.schritte[an].art == Schnittschritt::Art::Draht))
            ++an;
        ASSERT_LT(an + 1, prog.schritte.size());
        EXPECT_EQ(prog.schritte[an + 1].art, Schnittschritt::Art::Verweilen);
        EXPECT_EQ(prog.schritte[an + 1].sekunden, 2.5);
        for (size_t i = 0; i < an; ++i)
            EXPECT_NE(prog.schritte[i].vorschubart, Vorschubart::Schneiden);
    }
    const Schnittprogramm mit = Schnittprogramm_bauen(p.z);
    const std::string text = Schnittprogramm_Text(mit, p.z.Konfig.Maschine);
    EXPECT_NE(text.find("wire on\ndwell 2.5\nmove "), std::string::npos) << text;
    p.z.Konfig.Fuge.Vorheizen = 0;
    const Schnittprogramm ohne = Schnittprogramm_bauen(p.z);
    EXPECT_EQ(ohne.schritte.size() + 1, mit.schritte.size());
    EXPECT_NEAR(Gesamtdauer(Schrittdauern(mit, p.z.Konfig.Maschine)),
                Gesamtdauer(Schrittdauern(ohne, p.z.Konfig.Maschine)) + 2.5, 1e-9);
}

// "G4 P" after the wire's M3 in LinuxCNC and GRBL; the ".din" program
// writes nothing for it.
TEST_F(Vorheizen, GCodeSchreibtG4)
{
    Laden(0);
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    const struct {
        G_Code_Dialekt d;
        const char* einschub;
    } faelle[] = {{G_Code_Dialekt::Din, ""}, {G_Code_Dialekt::LinuxCNC, "G4 P1.25\n"}, {G_Code_Dialekt::Grbl, "G4 P1.25\n"}};
    for (const auto& f : faelle) {
        p.z.Konfig.Fuge.Vorheizen = 0;
        std::string erwartet = Bahn(p.z, f.d);
        p.z.Konfig.Fuge.Vorheizen = 1.25;
        const std::string mit = Bahn(p.z, f.d);
        const size_t m3 = erwartet.find("M3 S1000\n");
        if (f.d != G_Code_Dialekt::Din) {
            ASSERT_NE(m3, std::string::npos);
            erwartet.insert(m3 + 9, f.einschub);
        }
        EXPECT_EQ(mit, erwartet);
    }
}

// On the port the wire heats for the time before the plunge's first step;
// a stop during the wait ends the cut there with the wire off, before the
// plunge.
TEST_F(Vorheizen, PortWartetUndHaeltAn)
{
    Laden(3);
    ASSERT_TRUE(Daten_schneiden(p.k));
    const auto& spur = p.port.Spur();
    const uint64_t f = p.uhr.Frequenz();
    size_t an = 0;
    while (an < spur.size() && !(spur[an].adresse == 890 && (spur[an].byte & 1)))
        ++an;
    ASSERT_LT(an + 1, spur.size());
    EXPECT_GE(spur[an + 1].zeit - spur[an].zeit, 3 * f);
    EXPECT_LT(spur[an + 1].zeit - spur[an].zeit, 3 * f + f / 10);

    Pruefstand q;
    q.Rechteckjob_laden();
    q.z.Konfig.Fuge.Vorheizen = 3;
    q.bed.bei_ereignis = [&q] {
        if (q.z.Port.Draht_an != 0)
            Stopp_anfordern(q.k);
    };
    ASSERT_TRUE(Daten_schneiden(q.k));
    EXPECT_EQ(q.bed.meldungen.back().titel, "Schneiden abgebrochen");
    EXPECT_EQ(q.z.Port.Draht_an, 0);
    EXPECT_EQ(q.bed.meldungen.back().text.rfind("Der Schnitt wurde abgebrochen bei Zeile 1 von ", 0), 0u);
    // Nothing stepped after the wire went on.
    const auto& w = q.port.Spur();
    size_t i = 0;
    while (i < w.size() && !(w[i].adresse == 890 && (w[i].byte & 1)))
        ++i;
    ASSERT_LT(i, w.size());
    for (++i; i < w.size(); ++i)
        EXPECT_NE(w[i].adresse, 888);
}
