#include "motion/schnittprogramm.h"

#include "base/zustand.h"
#include "config/schnittfuge_datei.h"
#include "motion/g_code.h"
#include "motion/schneiden.h"
#include "support/pruefstand.h"
#include "support/spur_dekodierung.h"

#include <gtest/gtest.h>

#include <filesystem>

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

namespace {

struct Kalibrierlauf : ::testing::Test {
    Pruefstand p;
    Kalibrierschnitt k{{50, 100}, 10, 20};
};

} // namespace

// On the port: the messages of a cut, the slots, and home again at the end.
TEST_F(Kalibrierlauf, SchneidetAufDemPortUndKommtZurueck)
{
    ASSERT_TRUE(Kalibrierschnitt_schneiden(p.k, k, 0));
    EXPECT_EQ(p.bed.Texte(), (std::vector<std::string>{"Der Draht steht Vorne Unten am Materia",
                                                       "Schneidedrat wird ein geschaltet",
                                                       "Schneidedrat wird aus geschaltet",
                                                       "Der Kalibrierschnitt ist fertig.\r00:00:00wurde benötigt"}));
    EXPECT_EQ(p.z.Bewegung.Letztes_Auftragsende, Auftragsende::Gelaufen);
    const Dekodierte_Spur d = Spur_dekodieren(p.z, p.port.Spur());
    for (Achse a : Achsreihenfolge)
        EXPECT_EQ(d.schritte[a], 0) << Achsnamen[a];
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    EXPECT_FALSE(p.z.Bewegung.Auftrag_laeuft);
    EXPECT_FALSE(p.z.Bewegung.Fortschritt_sichtbar);
}

// Stopped in the second slot: the wire off, the row said; refused before
// anything moves when the slots do not fit.
TEST_F(Kalibrierlauf, AnhaltenUndAblehnen)
{
    p.bed.bei_ereignis = [this] {
        if (p.z.Bewegung.Fortschritt_Zeile == 2)
            Stopp_anfordern(p.k);
    };
    ASSERT_TRUE(Kalibrierschnitt_schneiden(p.k, k, 0));
    EXPECT_EQ(p.bed.meldungen.back().titel, "Schneiden abgebrochen");
    EXPECT_EQ(p.bed.meldungen.back().text.rfind("Der Schnitt wurde abgebrochen bei Zeile 2 von 2.", 0), 0u)
        << p.bed.meldungen.back().text;
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    EXPECT_EQ(p.z.Bewegung.Letztes_Auftragsende, Auftragsende::Angehalten);

    p.bed.bei_ereignis = nullptr;
    p.bed.meldungen.clear();
    const size_t geschrieben = p.port.Spur().size();
    k.tiefe = 60;
    EXPECT_FALSE(Kalibrierschnitt_schneiden(p.k, k, 0));
    EXPECT_EQ(p.bed.Texte(), (std::vector<std::string>{"Die Schlitztiefe muss über 0 mm und höchstens die Blockhöhe "
                                                       "(50 mm) sein. Es wurde nicht geschnitten."}));
    EXPECT_EQ(p.port.Spur().size(), geschrieben);
}

// As G-code: the dialect by the chosen name's extension; the job keeps its
// name and caption.
TEST_F(Kalibrierlauf, AlsGCode)
{
    p.z.Kontur.Dateipfad = p.Pfad("job.sto");
    p.bed.dateien.push_back({false, p.Pfad("kal.ngc")});
    ASSERT_TRUE(Kalibrierschnitt_G_Code_Speichern(p.k, k, 0)) << ::testing::PrintToString(p.bed.Texte());
    EXPECT_EQ(p.Lesen("kal.ngc"), "(Kelvaro)\nG21\nG90\nG64 P0.05\n"
                                  "(Material anlegen)\n"
                                  "G1 X0 Y55 U0 V55 F250\n"
                                  "G1 X20 Y55 U20 V55 F250\n"
                                  "M3 S1000\n"
                                  "G1 X20 Y50 U20 V50 F250\n"
                                  "G1 X20 Y40 U20 V40 F50\n"
                                  "G1 X20 Y50 U20 V50 F50\n"
                                  "G1 X20 Y55 U20 V55 F250\n"
                                  "G1 X40 Y55 U40 V55 F250\n"
                                  "G1 X40 Y50 U40 V50 F250\n"
                                  "G1 X40 Y40 U40 V40 F100\n"
                                  "G1 X40 Y50 U40 V50 F100\n"
                                  "G1 X40 Y55 U40 V55 F250\n"
                                  "M5\n"
                                  "G1 X0 Y55 U0 V55 F250\n"
                                  "G1 X0 Y0 U0 V0 F250\n"
                                  "M2\n");
    EXPECT_EQ(p.z.Kontur.Dateipfad, p.Pfad("job.sto"));
    EXPECT_EQ(p.z.Ansicht.Fenstertitel, "Kelvaro 2003");
}

// The measured widths become the speed model in force and go into the kerf
// file with the kerfs it held; a model that is refused changes nothing.
TEST(Fugenmodell, MesspunkteEintragen)
{
    Pruefstand p;
    p.Schreiben(Schnittfuge_Datei, "Schnittfuge_links=0.8\r\nOffene_Kontur=rechts\r\n");
    Schnittfuge_lesen(p.k);
    EXPECT_TRUE(Messpunkte_eintragen(p.k, {{40, 0.55}, {140, 0.3}}));
    EXPECT_TRUE(p.bed.meldungen.empty());
    const Schnittfuge eingetragen = p.z.Konfig.Fuge;
    EXPECT_EQ(eingetragen.Modell, Fugenart::Geschwindigkeit);
    EXPECT_EQ(eingetragen.Breite[0], 0.8);
    EXPECT_EQ(eingetragen.Offene_Kontur, Fugenseite::Rechts);
    // What the file says after a restart is what was entered.
    p.z.Konfig.Fuge = Schnittfuge{};
    Schnittfuge_lesen(p.k);
    EXPECT_EQ(p.z.Konfig.Fuge, eingetragen);

    const std::string vorher = p.Lesen(Schnittfuge_Datei);
    EXPECT_FALSE(Messpunkte_eintragen(p.k, {{40, 0.55}, {40, 0.3}}));
    EXPECT_EQ(p.Lesen(Schnittfuge_Datei), vorher);
    EXPECT_EQ(p.z.Konfig.Fuge, eingetragen);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text.rfind("Die Fugenbreiten ergeben kein Fugenmodell: es sind weniger als zwei", 0),
              0u);
}
