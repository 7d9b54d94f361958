#include "motion/fugenmodell.h"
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

// The measured widths go into the kerf file beside what it holds: its
// comments, kerfs and unknown names stay, its line ends too; a model that
// is refused writes nothing.
TEST(Fugenmodell, MesspunkteEintragenBehaeltDieAnderenEintraege)
{
    Pruefstand p;
    struct Fall {
        const char* name;
        const char* vorher;  // nullptr: no file yet
        std::string nachher;
    };
    const Fall faelle[] = {
        {"keine Datei", nullptr, "Messpunkte=40:0.55;140:0.3\r\nFugenmodell=Geschwindigkeit\r\n"},
        {"CR LF",
         "; Schnittfuge\r\nSchnittfuge_links=0.8\r\nMesspunkte=1:2\r\nOffene_Kontur=rechts\r\nFugenmodell = fest\r\n",
         "; Schnittfuge\r\nSchnittfuge_links=0.8\r\nMesspunkte=40:0.55;140:0.3\r\nOffene_Kontur=rechts\r\n"
         "Fugenmodell=Geschwindigkeit\r\n"},
        {"LF ohne letztes Zeilenende", "Unbekannt=x\nMesspunkte=1:2\nMesspunkte=3:4",
         "Unbekannt=x\nMesspunkte=40:0.55;140:0.3\nFugenmodell=Geschwindigkeit\n"},
    };
    for (const Fall& f : faelle) {
        std::filesystem::remove(p.Pfad(Schnittfuge_Datei));
        if (f.vorher)
            p.Schreiben(Schnittfuge_Datei, f.vorher);
        EXPECT_TRUE(Messpunkte_eintragen(p.k, {{40, 0.55}, {140, 0.3}})) << f.name;
        EXPECT_EQ(p.Lesen(Schnittfuge_Datei), f.nachher) << f.name;
    }
    EXPECT_TRUE(p.bed.meldungen.empty());
    const std::string vorher = p.Lesen(Schnittfuge_Datei);
    EXPECT_FALSE(Messpunkte_eintragen(p.k, {{40, 0.55}, {40, 0.3}}));
    EXPECT_EQ(p.Lesen(Schnittfuge_Datei), vorher);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text.rfind("Die Fugenbreiten ergeben kein Fugenmodell: Es sind weniger als zwei", 0),
              0u);
}
