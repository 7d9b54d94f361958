#include "config/maschinendaten_dialog.h"

#include "config/maschinendaten.h"
#include "config/material_dialog.h"
#include "config/verbindung_datei.h"
#include "support/pruefstand.h"
#include "support/textzeilen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

using Antwort = Bedienung::Antwort;

struct Maschinendialog : ::testing::Test {
    Pruefstand p;
    Maschinendatensatz& m = p.z.Konfig.Maschine;

    Dialogausgang Ja(const Maschinendatenfelder& f)
    {
        p.bed.antworten = {Antwort::Ja};
        return Maschinendaten_OK(p.k, f);
    }
};

} // namespace

// Loaded and confirmed untouched, the file reads back to the same values:
// fractions go through the decimal comma and back.
TEST_F(Maschinendialog, UnberuehrtBestaetigtBleibtAllesWieEsWar)
{
    m.Spindelsteigung = {1.25, 1.5, 2, 0.75};
    m.Tastenschritt = 0.5;
    m.Spiel = {0.5, 1, 2, 3};
    m.Verfahrweg = {612.5, 300, 600, 250};
    m.Vollsteps = {200, 400, 300, 100};
    m.Drehrichtung = {0, 1, 1, 0};
    m.V_Positionieren = 250;
    m.V_Schneiden = 80;
    m.Portadresse = 632;
    m.Signalform = 1;
    p.z.Konfig.Inv_Boost = Invertiert;
    const Maschinendatensatz vorher = m;

    const Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    EXPECT_EQ(f.Text1[2], "1,25");
    EXPECT_EQ(f.Text1[11], "0,75");
    EXPECT_EQ(f.Text1[18], "0,5");
    EXPECT_EQ(f.Text1[4], "612,5");
    EXPECT_EQ(f.Text1[12], "600");
    EXPECT_EQ(f.Text1[19], "632");
    EXPECT_TRUE(f.Option10);
    EXPECT_EQ(f.Check1, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(f.Links, (Achswerte<bool>{false, true, true, false}));

    const Dialogausgang aus = Ja(f);
    EXPECT_TRUE(aus.Schliessen);
    EXPECT_TRUE(aus.Steuerbyte_schreiben);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Maschinendaten ändern ?");
    EXPECT_EQ(p.bed.meldungen[0].titel, "Daten ändern");
    EXPECT_EQ(p.bed.meldungen[0].knoepfe, Bedienung::Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(p.bed.meldungen[0].symbol, Bedienung::Symbol::Frage);
    EXPECT_EQ(m, vorher);
    EXPECT_TRUE(p.z.Ansicht.Init_sichtbar);

    Maschinendaten_Vorgaben(p.z.Konfig);
    Maschinendaten_lesen(p.k);
    EXPECT_EQ(m, vorher);
    EXPECT_EQ(p.z.Konfig.Inv_Boost, Invertiert);
    EXPECT_EQ(p.bed.meldungen.size(), 1u);
}

// Each field lands in its own place; a mix-up of axes or carriages shows.
TEST_F(Maschinendialog, JedesFeldAnSeinenPlatz)
{
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    for (int i = 0; i < Maschinendatenfeldzahl; ++i)
        f.Text1[i] = std::to_string(100 + i);
    f.Text1[2] = "2,5";
    f.Links = {true, false, false, true};
    EXPECT_TRUE(Ja(f).Schliessen);
    EXPECT_EQ(m.Vollsteps, (Achswerte<int16_t>{100, 101, 108, 109}));
    EXPECT_EQ(m.Spindelsteigung, (Achswerte<double>{2.5, 103, 110, 111}));
    EXPECT_EQ(m.Verfahrweg, (Achswerte<double>{104, 105, 112, 113}));
    EXPECT_EQ(m.Spiel, (Achswerte<double>{106, 107, 114, 115}));
    EXPECT_EQ(m.V_Positionieren, 116);
    EXPECT_EQ(m.V_Schneiden, 117);
    EXPECT_EQ(m.Tastenschritt, 118);
    EXPECT_EQ(m.Portadresse, 119);
    EXPECT_EQ(m.Drehrichtung, (Achswerte<int16_t>{1, 0, 0, 1}));
    // Integer fields take the number before a comma.
    f.Text1[16] = "12,5";
    EXPECT_TRUE(Ja(f).Schliessen);
    EXPECT_EQ(m.V_Positionieren, 12);
}

// The output form: another value in the file opens as Option9 and is
// stored as 0; "Init" follows what is confirmed.
TEST_F(Maschinendialog, AusgabeformUndInit)
{
    m.Signalform = 2;
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    EXPECT_FALSE(f.Option10);
    p.z.Ansicht.Init_sichtbar = true;
    Ja(f);
    EXPECT_EQ(m.Signalform, 0);
    EXPECT_FALSE(p.z.Ansicht.Init_sichtbar);
    f.Option10 = true;
    Ja(f);
    EXPECT_EQ(m.Signalform, 1);
    EXPECT_TRUE(p.z.Ansicht.Init_sichtbar);
    EXPECT_NE(p.Lesen(Maschinendaten_Datei).find("Form der Signalausgabe\r\n 1 \r\n"), std::string::npos);
}

// A check box inverts at once; without Yes nothing reaches the file and the
// control byte is not asked for, but the inversion stays in memory.
TEST_F(Maschinendialog, KontrollkaestchenWirkenSofort)
{
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    Maschinendaten_Check_geklickt(p.k, 0, true);
    Maschinendaten_Check_geklickt(p.k, 2, true);
    EXPECT_EQ(p.z.Konfig.Inv_Draht, Invertiert);
    EXPECT_EQ(p.z.Konfig.Inv_Boost, Normal);
    EXPECT_EQ(p.z.Konfig.Inv_Sleep, Invertiert);
    for (Antwort a : {Antwort::Abbrechen, Antwort::Nein}) {
        p.bed.antworten = {a};
        EXPECT_FALSE(Maschinendaten_OK(p.k, f).Steuerbyte_schreiben);
    }
    EXPECT_EQ(p.z.Konfig.Inv_Draht, Invertiert);
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Maschinendaten_Datei)));
    EXPECT_TRUE(p.Schreibvorgaenge().empty());

    Maschinendaten_Check_geklickt(p.k, 2, false);
    EXPECT_EQ(p.z.Konfig.Inv_Sleep, Normal);
    Ja(f);
    EXPECT_EQ(Zeilen(p.Lesen(Maschinendaten_Datei))[1], " 1 \r");
}

TEST_F(Maschinendialog, VerfahrwegDesLinkenSchlittensFolgtDemRechten)
{
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    f.Text1[4] = "700";
    f.Text1[5] = "350,5";
    for (int feld = 0; feld < Maschinendatenfeldzahl; ++feld)
        if (feld != 4)
            Maschinendaten_Feld_verlassen(f, feld);
    EXPECT_EQ(f.Text1[12], "600") << "copied before Text1(4) was left";
    EXPECT_EQ(f.Text1[13], "350,5");
    Maschinendaten_Feld_verlassen(f, 4);
    EXPECT_EQ(f.Text1[12], "700");
    const Feldtaste enter = Maschinendaten_Taste(13);
    EXPECT_TRUE(enter.Fokus_auf_OK);
    EXPECT_EQ(enter.Taste, 0);
    EXPECT_FALSE(Maschinendaten_Taste('5').Fokus_auf_OK);
}

// While the preview simulates with 5 steps a turn, the dialog shows and
// stores the real counts; the file gets them too, and the preview keeps
// simulating with 5 until it gives the new real ones back.
TEST_F(Maschinendialog, VorschauMitWenigerSchrittenZeigtUndSpeichertDieEchten)
{
    m.Vollsteps = {200, 400, 300, 100};
    Vollsteps_reduzieren(p.z, 5);
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    EXPECT_EQ(f.Text1[0], "200");
    EXPECT_EQ(f.Text1[1], "400");
    EXPECT_EQ(f.Text1[8], "300");
    EXPECT_EQ(f.Text1[9], "100");
    f.Text1[1] = "800";
    Ja(f);
    EXPECT_EQ(m.Vollsteps, (Achswerte<int16_t>{5, 5, 5, 5}));
    const auto zeilen = Zeilen(p.Lesen(Maschinendaten_Datei));
    ASSERT_GE(zeilen.size(), 21u);
    EXPECT_EQ(std::vector<std::string>(zeilen.begin() + 17, zeilen.begin() + 21),
              (std::vector<std::string>{" 200 \r", " 800 \r", " 300 \r", " 100 \r"}));
    Vollsteps_zuruecksetzen(p.z);
    EXPECT_EQ(m.Vollsteps, (Achswerte<int16_t>{200, 800, 300, 100}));
}

// A field that cannot be stored is refused by name; the dialog stays open
// with the focus to go to that field, and nothing is stored, the output
// form and the file included.
TEST(Dialogfelder, UnbrauchbareFelderWerdenAbgelehnt)
{
    struct Fall {
        bool material;
        int feld;
        const char* text;
        std::string meldung;
    };
    const std::string ganz = ": bitte eine ganze Zahl von -32768 bis 32767 eingeben.";
    const std::string anzahl = ": bitte eine ganze Zahl von 1 bis 32767 eingeben.";
    const std::string positiv = ": bitte eine Zahl größer als 0 eingeben.";
    const std::string zahl = ": bitte eine Zahl eingeben.";
    const Fall faelle[] = {
        {false, 0, "0", "Steps/Umdr. X (rechter Schlitten)" + anzahl},
        {false, 9, "-200", "Steps/Umdr. Y (linker Schlitten)" + anzahl},
        {false, 8, "32768", "Steps/Umdr. X (linker Schlitten)" + anzahl},
        {false, 1, "", "Steps/Umdr. Y (rechter Schlitten)" + anzahl},
        {false, 2, "", "Spindel Steigung X (rechter Schlitten)" + positiv},
        {false, 11, "0", "Spindel Steigung Y (linker Schlitten)" + positiv},
        {false, 3, "1,2,5", "Spindel Steigung Y (rechter Schlitten)" + positiv},
        {false, 4, "abc", "Verfahrlänge X Schlitten (rechter Schlitten)" + zahl},
        {false, 13, "", "Verfahrlänge Y Schlitten (linker Schlitten)" + zahl},
        {false, 16, "40000", "Maximale Verfahrgeschwindigkeit zum Positionieren" + ganz},
        {false, 17, "-32769", "Maximale Schneidgeschwindigkeit" + ganz},
        {false, 19, "0", "LPT Adresse" + anzahl},
        {true, 4, "40000", "Schlittenabstand" + ganz},
        {true, 3, "-32769", "Abstand linker Schlitten zum Styroblock" + ganz},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        Pruefstand p;
        const Konfiguration vorher = p.z.Konfig;
        p.bed.antworten = {Antwort::Ja};
        Dialogausgang aus;
        if (fall.material) {
            Materialfelder f = Material_Dialog_laden(p.z);
            f[fall.feld] = fall.text;
            aus = Material_Ok(p.k, f);
        } else {
            Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
            f.Text1[fall.feld] = fall.text;
            f.Option10 = true;
            aus = Maschinendaten_OK(p.k, f);
        }
        EXPECT_FALSE(aus.Schliessen);
        EXPECT_FALSE(aus.Steuerbyte_schreiben);
        EXPECT_EQ(aus.Feld, fall.feld);
        ASSERT_EQ(p.bed.meldungen.size(), 2u);
        EXPECT_EQ(p.bed.meldungen[1].text, fall.meldung);
        EXPECT_EQ(p.bed.meldungen[1].knoepfe, Bedienung::Knoepfe::OK);
        EXPECT_EQ(p.z.Konfig.Maschine, vorher.Maschine);
        EXPECT_EQ(p.z.Konfig.Material, vorher.Material);
        EXPECT_FALSE(p.z.Ansicht.Init_sichtbar);
        EXPECT_FALSE(p.z.Kontur.Daten_geaendert);
        EXPECT_TRUE(std::filesystem::is_empty(p.dir));
    }
}

// The limits themselves are taken.
TEST(Dialogfelder, GrenzwerteWerdenAngenommen)
{
    Pruefstand p;
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    f.Text1[0] = "32767";
    f.Text1[8] = "1";
    f.Text1[2] = "0,001";
    f.Text1[16] = "-32768";
    f.Text1[19] = " 1";
    p.bed.antworten = {Antwort::Ja};
    EXPECT_TRUE(Maschinendaten_OK(p.k, f).Schliessen);
    EXPECT_EQ(p.z.Konfig.Maschine.Vollsteps[Achse::XR], 32767);
    EXPECT_EQ(p.z.Konfig.Maschine.Vollsteps[Achse::XL], 1);
    EXPECT_EQ(p.z.Konfig.Maschine.Spindelsteigung[Achse::XR], 0.001);
    EXPECT_EQ(p.z.Konfig.Maschine.V_Positionieren, -32768);
    EXPECT_EQ(p.z.Konfig.Maschine.Portadresse, 1);
}

TEST_F(Maschinendialog, MaschinenanschlussWirdGeprueftUndGespeichert)
{
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    EXPECT_FALSE(f.Grbl);
    EXPECT_EQ(f.Grbl_Geraet, "/dev/ttyUSB0");
    EXPECT_EQ(f.Grbl_Baud, "115200");
    f.Grbl = true;
    for (const auto& [geraet, baud, feld] : {std::tuple{"ttyUSB0", "115200", Feld_Grbl_Geraet},
                                             std::tuple{"/dev/ttyACM0", "schnell", Feld_Grbl_Baud},
                                             std::tuple{"/dev/ttyACM0", "600", Feld_Grbl_Baud}}) {
        f.Grbl_Geraet = geraet;
        f.Grbl_Baud = baud;
        const Dialogausgang aus = Ja(f);
        EXPECT_EQ(aus.Feld, feld) << geraet << ' ' << baud;
        EXPECT_FALSE(aus.Schliessen);
    }
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Verbindung_Datei)));

    f.Grbl_Baud = "250000";
    EXPECT_TRUE(Ja(f).Schliessen);
    EXPECT_EQ(p.z.Konfig.Verbindung, (Maschinenverbindung{true, "/dev/ttyACM0", 250000}));
    EXPECT_NE(p.Lesen(Verbindung_Datei).find("Anschluss=GRBL\r\nGeraet=/dev/ttyACM0\r\nBaud=250000\r\n"),
              std::string::npos);

    // Back to the parallel port: what was typed for the board is kept.
    f.Grbl = false;
    f.Grbl_Geraet = "unbrauchbar";
    EXPECT_TRUE(Ja(f).Schliessen);
    EXPECT_EQ(p.z.Konfig.Verbindung, (Maschinenverbindung{false, "/dev/ttyACM0", 250000}));
}
