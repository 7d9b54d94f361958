/*
 * Tests the machine data dialog from start to end against a Pruefstand.
 * Maschinendaten_Dialog_laden turns the configuration into text fields, and the test edits those
 * fields. Maschinendaten_OK then takes its answer from the queued p.bed.antworten, checks the
 * fields, stores them into p.z.Konfig and writes the files, while p.bed.meldungen records each
 * message shown. The Maschinendialog fixture builds a new Pruefstand for every test and binds m to
 * its machine record, so tests set m before loading the dialog and read m after confirming.
 * Further tests cover the check boxes, copying on leaving a field, key handling, refusals by the
 * material and kerf dialogs, and the board connection fields.
 */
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
    // m is bound into p's own configuration, so it has to be declared after p to be initialised
    // after it; values set through m are what the dialog loads.
    Maschinendatensatz& m = p.z.Konfig.Maschine;

    // Confirms f with a single Yes queued, replacing any answers still queued, so each call
    // answers exactly one question.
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
    // Fractions, a non-default address, an output form of 1 and an inverted boost are chosen so
    // each has to survive the trip through text fields and back.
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

    // Fields 0 to 7 belong to the right carriage and 8 to 15 to the left, as the next test proves.
    // So pitch {1.25, 1.5, 2, 0.75} shows 1,25 at Text1[2] (XR) and 0,75 at Text1[11] (YL), and
    // travel 612.5 and 600 show at Text1[4] and Text1[12].
    const Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    EXPECT_EQ(f.Text1[2], "1,25");
    EXPECT_EQ(f.Text1[11], "0,75");
    EXPECT_EQ(f.Text1[18], "0,5");
    EXPECT_EQ(f.Text1[4], "612,5");
    EXPECT_EQ(f.Text1[12], "600");
    EXPECT_EQ(f.Text1[19], "632");
    EXPECT_TRUE(f.Option10);
    // Check1 holds the three inversions in the order Draht, Boost, Sleep; only Inv_Boost is set,
    // so only the middle box is ticked.
    EXPECT_EQ(f.Check1, (std::array<bool, 3>{false, true, false}));
    // Drehrichtung {0, 1, 1, 0} loads as the Links flags false, true, true, false.
    EXPECT_EQ(f.Links, (Achswerte<bool>{false, true, true, false}));

    // One Yes closes the dialog and asks for the control byte; the only message is the question
    // itself, and m is unchanged because no field was edited.
    const Dialogausgang aus = Ja(f);
    EXPECT_TRUE(aus.Schliessen);
    EXPECT_TRUE(aus.Steuerbyte_schreiben);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Maschinendaten ändern ?");
    EXPECT_EQ(p.bed.meldungen[0].titel, "Daten ändern");
    EXPECT_EQ(p.bed.meldungen[0].knoepfe, Bedienung::Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(p.bed.meldungen[0].symbol, Bedienung::Symbol::Frage);
    EXPECT_EQ(m, vorher);
    // Init_sichtbar follows Option10, which loaded true because Signalform was 1.
    EXPECT_TRUE(p.z.Ansicht.Init_sichtbar);

    // Resetting to defaults first means that equality after reading can only come from the file
    // just written. A message count still at 1 shows that reading raised nothing.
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
    // Each field gets a distinct number 10 + i, so each expectation shows which field fed which
    // member. Vollsteps takes fields 0, 1, 8 and 9, pitch takes 2, 3, 10 and 11, travel takes 4,
    // 5, 12 and 13, and backlash takes 6, 7, 14 and 15. Fields 16 to 19 are the four single
    // values.
    for (int i = 0; i < Maschinendatenfeldzahl; ++i)
        f.Text1[i] = std::to_string(10 + i);
    // One field carries a decimal comma to show that 2,5 is parsed as 2.5.
    f.Text1[2] = "2,5";
    // Links sets Drehrichtung axis by axis, true giving 1.
    f.Links = {true, false, false, true};
    EXPECT_TRUE(Ja(f).Schliessen);
    EXPECT_EQ(m.Vollsteps, (Achswerte<int16_t>{10, 11, 18, 19}));
    EXPECT_EQ(m.Spindelsteigung, (Achswerte<double>{2.5, 13, 20, 21}));
    EXPECT_EQ(m.Verfahrweg, (Achswerte<double>{14, 15, 22, 23}));
    EXPECT_EQ(m.Spiel, (Achswerte<double>{16, 17, 24, 25}));
    EXPECT_EQ(m.V_Positionieren, 26);
    EXPECT_EQ(m.V_Schneiden, 27);
    EXPECT_EQ(m.Tastenschritt, 28);
    EXPECT_EQ(m.Portadresse, 29);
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
    // Init_sichtbar is set beforehand so that clearing it on confirm can be seen.
    p.z.Ansicht.Init_sichtbar = true;
    Ja(f);
    EXPECT_EQ(m.Signalform, 0);
    EXPECT_FALSE(p.z.Ansicht.Init_sichtbar);
    // Ticking Option10 stores 1 and shows Init again.
    f.Option10 = true;
    Ja(f);
    EXPECT_EQ(m.Signalform, 1);
    EXPECT_TRUE(p.z.Ansicht.Init_sichtbar);
    // In the file the value stands alone on its line with a space on each side and a CRLF ending.
    EXPECT_NE(p.Lesen(Maschinendaten_Datei).find("Form der Signalausgabe\r\n 1 \r\n"), std::string::npos);
}

// A check box inverts at once; without Yes nothing reaches the file and the
// control byte is not asked for, but the inversion stays in memory.
TEST_F(Maschinendialog, KontrollkaestchenWirkenSofort)
{
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    // Boxes 0 and 2 change Inv_Draht and Inv_Sleep as soon as they are clicked, before any OK; box
    // 1 is not clicked, so boost stays Normal.
    Maschinendaten_Check_geklickt(p.k, 0, true);
    Maschinendaten_Check_geklickt(p.k, 2, true);
    EXPECT_EQ(p.z.Konfig.Inv_Draht, Invertiert);
    EXPECT_EQ(p.z.Konfig.Inv_Boost, Normal);
    EXPECT_EQ(p.z.Konfig.Inv_Sleep, Invertiert);
    // Cancel and No both leave the control byte unrequested.
    for (Antwort a : {Antwort::Abbrechen, Antwort::Nein}) {
        p.bed.antworten = {a};
        EXPECT_FALSE(Maschinendaten_OK(p.k, f).Steuerbyte_schreiben);
    }
    EXPECT_EQ(p.z.Konfig.Inv_Draht, Invertiert);
    // Neither answer writes the file, and Schreibvorgaenge records no write at all.
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Maschinendaten_Datei)));
    EXPECT_TRUE(p.Schreibvorgaenge().empty());

    // Unticking box 2 returns Inv_Sleep to Normal straight away.
    Maschinendaten_Check_geklickt(p.k, 2, false);
    EXPECT_EQ(p.z.Konfig.Inv_Sleep, Normal);
    Ja(f);
    // After Yes the file's second line, the first inversion value, is 1 because Inv_Draht is still
    // inverted; Zeilen keeps the carriage return.
    EXPECT_EQ(Zeilen(p.Lesen(Maschinendaten_Datei))[1], " 1 \r");
}

// Leaving a right carriage travel field copies its text into the matching left one: field 4 into
// 12 and field 5 into 13.
TEST_F(Maschinendialog, VerfahrwegDesLinkenSchlittensFolgtDemRechten)
{
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    f.Text1[4] = "700";
    f.Text1[5] = "350,5";
    // Every field except 4 is left first. Field 5's text therefore reaches 13, while 12 keeps the
    // loaded 600 until field 4 is left.
    for (int feld = 0; feld < Maschinendatenfeldzahl; ++feld)
        if (feld != 4)
            Maschinendaten_Feld_verlassen(f, feld);
    EXPECT_EQ(f.Text1[12], "600") << "copied before Text1(4) was left";
    EXPECT_EQ(f.Text1[13], "350,5");
    Maschinendaten_Feld_verlassen(f, 4);
    EXPECT_EQ(f.Text1[12], "700");
    // Key code 13 moves the focus to OK and is swallowed, coming back as Taste 0; a digit does not
    // move the focus.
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
    // Vollsteps_reduzieren puts 5 into the working counts and keeps the real counts, which the
    // dialog loads and the file receives.
    p.z.Konfig.Vollsteps_reduzieren(5);
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    EXPECT_EQ(f.Text1[0], "200");
    EXPECT_EQ(f.Text1[1], "400");
    EXPECT_EQ(f.Text1[8], "300");
    EXPECT_EQ(f.Text1[9], "100");
    f.Text1[1] = "800";
    Ja(f);
    // After the confirm, memory still holds 5 for every axis.
    EXPECT_EQ(m.Vollsteps, (Achswerte<int16_t>{5, 5, 5, 5}));
    const auto zeilen = Zeilen(p.Lesen(Maschinendaten_Datei));
    ASSERT_GE(zeilen.size(), 21u);
    EXPECT_EQ(std::vector<std::string>(zeilen.begin() + 17, zeilen.begin() + 21),
              (std::vector<std::string>{" 200 \r", " 800 \r", " 300 \r", " 100 \r"}));
    // Restoring returns the real counts, including the 800 confirmed while reduced.
    p.z.Konfig.Vollsteps_zuruecksetzen();
    EXPECT_EQ(m.Vollsteps, (Achswerte<int16_t>{200, 800, 300, 100}));
}

// A field that cannot be stored, or whose value lies outside the range the
// configuration files allow, is refused by name; the dialog stays open with
// the focus to go to that field, and nothing is stored, the output form and
// the file included.
TEST(Dialogfelder, UnbrauchbareFelderWerdenAbgelehnt)
{
    // Each case names the dialog, the field index, the text typed and the full refusal text
    // expected.
    enum Dialog { Maschine, Material, Fuge };
    struct Fall {
        Dialog dialog;
        int feld;
        const char* text;
        std::string meldung;
    };
    // Steps and speeds.
    const std::string steps = ": bitte eine ganze Zahl von 1 bis 32767 eingeben.";
    const std::string steigung = ": bitte eine Zahl von 0,001 bis 100 eingeben.";
    const std::string weg = ": bitte eine Zahl über 0 bis 10000 eingeben.";
    const std::string block = ": bitte eine Zahl über 0 bis 10000 eingeben.";
    // Worked limits: 1e-300 lies below 0,001 and 1e300 above 100, so both are refused as a pitch.
    // 99999999 exceeds 10000 for travel, 40000 exceeds 32767 for a speed, and 1,2,5 does not parse
    // at all.
    const Fall faelle[] = {
        {Maschine, 0, "0", "Steps/Umdr. X (rechter Schlitten)" + steps},
        {Maschine, 0, "-200", "Steps/Umdr. X (rechter Schlitten)" + steps},
        {Maschine, 8, "32768", "Steps/Umdr. X (linker Schlitten)" + steps},
        {Maschine, 1, "", "Steps/Umdr. Y (rechter Schlitten)" + steps},
        {Maschine, 2, "", "Spindel Steigung X (rechter Schlitten)" + steigung},
        {Maschine, 2, "-1,25", "Spindel Steigung X (rechter Schlitten)" + steigung},
        {Maschine, 11, "0", "Spindel Steigung Y (linker Schlitten)" + steigung},
        {Maschine, 10, "0,0009", "Spindel Steigung X (linker Schlitten)" + steigung},
        {Maschine, 10, "1e-300", "Spindel Steigung X (linker Schlitten)" + steigung},
        {Maschine, 10, "1e300", "Spindel Steigung X (linker Schlitten)" + steigung},
        {Maschine, 10, "100,001", "Spindel Steigung X (linker Schlitten)" + steigung},
        {Maschine, 3, "1,2,5", "Spindel Steigung Y (rechter Schlitten)" + steigung},
        {Maschine, 4, "abc", "Verfahrlänge X Schlitten (rechter Schlitten)" + weg},
        {Maschine, 4, "99999999", "Verfahrlänge X Schlitten (rechter Schlitten)" + weg},
        {Maschine, 5, "0", "Verfahrlänge Y Schlitten (rechter Schlitten)" + weg},
        {Maschine, 13, "", "Verfahrlänge Y Schlitten (linker Schlitten)" + weg},
        {Maschine, 6, "-1", "Spiel X (rechter Schlitten): bitte eine Zahl von 0 bis 32767 eingeben."},
        {Maschine, 16, "-5", "Maximale Verfahrgeschwindigkeit zum Positionieren" + steps},
        {Maschine, 16, "40000", "Maximale Verfahrgeschwindigkeit zum Positionieren" + steps},
        {Maschine, 17, "0", "Maximale Schneidgeschwindigkeit" + steps},
        {Maschine, 18, "0", "Anzahl der Steps zum Positionieren über Tasten: bitte eine Zahl über 0 bis 10000 eingeben."},
        {Maschine, 19, "0", "LPT Adresse: bitte eine ganze Zahl von 1 bis 65535 eingeben."},
        {Maschine, 19, "-1", "LPT Adresse: bitte eine ganze Zahl von 1 bis 65535 eingeben."},
        {Maschine, 19, "65536", "LPT Adresse: bitte eine ganze Zahl von 1 bis 65535 eingeben."},
        {Material, 0, "0", "Styroblockhöhe" + block},
        {Material, 2, "0", "Styroblockbreite" + block},
        {Material, 1, "10000,5", "Styroblocklänge" + block},
        {Material, 3, "-30", "Abstand linker Schlitten zum Styroblock: bitte eine ganze Zahl von 0 bis 10000 eingeben."},
        {Material, 4, "0", "Schlittenabstand: bitte eine ganze Zahl von 1 bis 10000 eingeben."},
        {Material, 4, "40000", "Schlittenabstand: bitte eine ganze Zahl von 1 bis 10000 eingeben."},
        {Fuge, 0, "-1", "Schnittfuge links: bitte eine Zahl von 0 bis 1000 eingeben."},
        {Fuge, 1, "1000,5", "Schnittfuge rechts: bitte eine Zahl von 0 bis 1000 eingeben."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.meldung + " <- " + fall.text);
        // A new Pruefstand per case keeps a refusal or a stored value from reaching the next case.
        Pruefstand p;
        const Konfiguration vorher = p.z.Konfig;
        p.bed.antworten = {Antwort::Ja};
        Dialogausgang aus;
        if (fall.dialog == Maschine) {
            Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
            f.Text1[fall.feld] = fall.text;
            // Option10 is ticked so that a stored output form would differ from the default 0,
            // showing that nothing was stored.
            f.Option10 = true;
            aus = Maschinendaten_OK(p.k, f);
        } else {
            // Material and kerf fields are confirmed together by Material_Ok, so each case spoils
            // just one of them.
            Materialfelder f = Material_Dialog_laden(p.z);
            Fugenfelder fuge = Fuge_Dialog_laden(p.z);
            if (fall.dialog == Material)
                f[fall.feld] = fall.text;
            else
                fuge.Breite[static_cast<size_t>(fall.feld)] = fall.text;
            aus = Material_Ok(p.k, f, fuge);
        }
        EXPECT_FALSE(aus.Schliessen);
        EXPECT_FALSE(aus.Steuerbyte_schreiben);
        // Kerf fields are reported offset by Fugenfeld_links, so one focus index covers both
        // groups.
        EXPECT_EQ(aus.Feld, fall.dialog == Fuge ? Fugenfeld_links + fall.feld : fall.feld);
        // The first message is the question answered Yes; the second is the refusal with OK only.
        ASSERT_EQ(p.bed.meldungen.size(), 2u);
        EXPECT_EQ(p.bed.meldungen[1].text, fall.meldung);
        EXPECT_EQ(p.bed.meldungen[1].knoepfe, Bedienung::Knoepfe::OK);
        EXPECT_EQ(p.z.Konfig.Maschine, vorher.Maschine);
        EXPECT_EQ(p.z.Konfig.Material, vorher.Material);
        EXPECT_EQ(p.z.Konfig.Fuge, vorher.Fuge);
        EXPECT_FALSE(p.z.Ansicht.Init_sichtbar);
        EXPECT_FALSE(p.z.Kontur.Daten_geaendert);
        // An empty directory means no file was written, neither data nor connection file.
        EXPECT_TRUE(std::filesystem::is_empty(p.dir));
    }
}

// The limits themselves are taken, and what the dialogs take the files
// read back without a word.
TEST(Dialogfelder, GrenzwerteWerdenAngenommen)
{
    Pruefstand p;
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    f.Text1[0] = "32767";
    f.Text1[8] = "1";
    f.Text1[2] = "0,001";
    f.Text1[3] = "100";
    f.Text1[4] = "10000";
    f.Text1[5] = "0,001";
    f.Text1[6] = "0";
    f.Text1[16] = "1";
    f.Text1[17] = "32767";
    f.Text1[18] = "10000";
    // A leading space in the address is accepted.
    f.Text1[19] = " 65535";
    p.bed.antworten = {Antwort::Ja};
    EXPECT_TRUE(Maschinendaten_OK(p.k, f).Schliessen);
    const Maschinendatensatz& m = p.z.Konfig.Maschine;
    EXPECT_EQ(m.Vollsteps[Achse::XR], 32767);
    EXPECT_EQ(m.Vollsteps[Achse::XL], 1);
    EXPECT_EQ(m.Spindelsteigung[Achse::XR], 0.001);
    EXPECT_EQ(m.Spindelsteigung[Achse::YR], 100);
    EXPECT_EQ(m.Verfahrweg[Achse::XR], 10000);
    EXPECT_EQ(m.Verfahrweg[Achse::YR], 0.001);
    EXPECT_EQ(m.V_Positionieren, 1);
    EXPECT_EQ(m.V_Schneiden, 32767);
    EXPECT_EQ(m.Portadresse, 65535);

    p.bed.antworten = {Antwort::Ja};
    // The dialog order is height, length, width, distance of the left carriage, and carriage
    // spacing. Materialdaten lists height, width, length, spacing and distance, so {"0,001",
    // "10000", "0,001", "0", "10000"} becomes {0.001, 0.001, 10000, 10000, 0}.
    EXPECT_TRUE(Material_Ok(p.k, {"0,001", "10000", "0,001", "0", "10000"}, {{"0", "1000"}}).Schliessen);
    EXPECT_EQ(p.z.Konfig.Material, (Materialdaten{0.001, 0.001, 10000, 10000, 0}));
    EXPECT_EQ(p.z.Konfig.Fuge.Breite[1], 1000);

    const Konfiguration gespeichert = p.z.Konfig;
    // Reading both files back changes nothing and adds no message beyond the two questions.
    Maschinendaten_lesen(p.k);
    Materialdaten_lesen(p.k);
    EXPECT_EQ(p.bed.meldungen.size(), 2u);  // the two questions
    EXPECT_EQ(p.z.Konfig.Maschine, gespeichert.Maschine);
    EXPECT_EQ(p.z.Konfig.Material, gespeichert.Material);
}

TEST_F(Maschinendialog, MaschinenanschlussWirdGeprueftUndGespeichert)
{
    // With no connection stored, the dialog offers GRBL off with the device and baud shown.
    Maschinendatenfelder f = Maschinendaten_Dialog_laden(p.k);
    EXPECT_FALSE(f.Grbl);
    EXPECT_EQ(f.Grbl_Geraet, "/dev/ttyUSB0");
    EXPECT_EQ(f.Grbl_Baud, "115200");
    f.Grbl = true;
    // Each triple is refused with the focus sent to the named field: ttyUSB0 on the device field,
    // and schnell and 600 on the baud field.
    for (const auto& [geraet, baud, feld] : {std::tuple{"ttyUSB0", "115200", Feld_Grbl_Geraet},
                                             std::tuple{"/dev/ttyACM0", "schnell", Feld_Grbl_Baud},
                                             std::tuple{"/dev/ttyACM0", "600", Feld_Grbl_Baud}}) {
        f.Grbl_Geraet = geraet;
        f.Grbl_Baud = baud;
        const Dialogausgang aus = Ja(f);
        EXPECT_EQ(aus.Feld, feld) << geraet << ' ' << baud;
        EXPECT_FALSE(aus.Schliessen);
    }
    // While the fields are refused, the connection file is not written.
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Verbindung_Datei)));

    // A baud of 250000 is accepted; the connection is stored and written as key=value lines.
    f.Grbl_Baud = "250000";
    EXPECT_TRUE(Ja(f).Schliessen);
    EXPECT_EQ(p.z.Konfig.Verbindung, (Maschinenverbindung{true, "/dev/ttyACM0", 250000}));
    EXPECT_NE(p.Lesen(Verbindung_Datei).find("Anschluss=GRBL\r\nGeraet=/dev/ttyACM0\r\nBaud=250000\r\n"),
              std::string::npos);

    // Back to the parallel port: what was typed for the board is kept.
    f.Grbl = false;
    // With GRBL off the device text is not checked, and the stored connection keeps the last
    // accepted device and baud.
    f.Grbl_Geraet = "unbrauchbar";
    EXPECT_TRUE(Ja(f).Schliessen);
    EXPECT_EQ(p.z.Konfig.Verbindung, (Maschinenverbindung{false, "/dev/ttyACM0", 250000}));
}
