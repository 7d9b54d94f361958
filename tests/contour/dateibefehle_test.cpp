/*
 * Exercises the file commands of the contour tables: save as, save, open, open by name, new and
 * quit. Each runs against a Pruefstand whose scripted answers and file choices stand in for the
 * user's dialogs. The fixture loads both sides before every test, and many cases first save with
 * M_speichern_unter so that later steps have a Schnittdatei to work with. The tests check the file
 * written, the messages shown, the dialogs opened, and the state that decides whether a later
 * command asks, saves or refuses.
 */
#include "contour/dateibefehle.h"
#include "contour/schnittdatei.h"
#include "support/pruefstand.h"
#include "support/schreibschutz.h"
#include "tabellen.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Antwort = Bedienung::Antwort;
// The filter that both the open and the save dialog are expected to get.
const std::string Filter = "Schneid Dateien (*.STO)|*.sto";
// The message expected whenever the file dialog returns cancelled, or has no queued choice.
const std::string Abbruchmeldung = "Fehler #  32755 wurde ausgelöst von Kelvaro\rAbbrechen wurde gewählt.";

class Dateibefehle : public ::testing::Test {
protected:
    Pruefstand p;
    Konturzustand& c = p.z.Kontur;
    Ansichtzustand& a = p.z.Ansicht;

    // Left side: four rows; right side: three rows. Later checks such as Zeilen() == 4 and X[1] ==
    // 1234.5 depend on these values.
    void SetUp() override { Beide_geladen(p.z, {{0, 0, 0}, {1234.5, -7, 0}, {5, 6, 1}, {0, 0, 0}}, {{0, 0, 0}, {1, 2, 1}, {0, 0, 0}}); }
    // Queues one answer for the next file dialog: not cancelled, with this path.
    void Waehlen(const std::string& pfad) { p.bed.dateien.push_back({false, pfad}); }
    // The expected file text is built from the material data and both tables, so it follows any
    // change made to them before saving.
    std::string Erwartete_Datei() const { return Schnittdatei_Text(p.z.Konfig.Material, c.Tabelle); }
};

TEST_F(Dateibefehle, SpeichernUnterBrauchtBeideSeiten)
{
    p.z.Ansicht.Seite_aktiv[1] = false;
    Waehlen(p.Pfad("job.sto"));
    // With one side inactive, the command refuses before opening any dialog, so nothing is
    // written.
    M_speichern_unter(p.k);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Es sind nicht genügent Daten vorhanden");
    EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
    EXPECT_EQ(p.bed.meldungen[0].symbol, Bedienung::Symbol::Information);
    EXPECT_TRUE(p.bed.dialoge.empty());
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("job.sto")));
}

TEST_F(Dateibefehle, SpeichernUnterErgaenztNurEineFehlendeEndung)
{
    // "job" has no extension, so ".sto" is added and the file is written only under the extended
    // name.
    Waehlen(p.Pfad("job"));
    M_speichern_unter(p.k);
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("job")));
    EXPECT_EQ(p.Lesen("job.sto"), Erwartete_Datei());
    EXPECT_EQ(c.Dateipfad, p.Pfad("job.sto"));
    EXPECT_EQ(c.Schnittdatei, p.Pfad("job.sto"));
    EXPECT_EQ(a.Fenstertitel, "Kelvaro 2003 " + p.Pfad("job.sto"));
    EXPECT_TRUE(a.M_speichern_aktiv);
    EXPECT_FALSE(c.Daten_geaendert);

    // Once "&speichern" is enabled the dialog proposes the last name chosen.
    Waehlen(p.Pfad("zwei.sto"));
    M_speichern_unter(p.k);
    ASSERT_EQ(p.bed.dialoge.size(), 2u);
    for (const auto& d : p.bed.dialoge) {
        EXPECT_TRUE(d.speichern);
        EXPECT_EQ(d.filter, Filter);
        EXPECT_EQ(d.titel, "speicher von Schneid Dateien");
    }
    // The first proposal is "Schneiden"; once a file has been saved, the proposal is the last path
    // chosen.
    EXPECT_EQ(p.bed.dialoge[0].vorschlag, "Schneiden");
    EXPECT_EQ(p.bed.dialoge[1].vorschlag, p.Pfad("job.sto"));
    EXPECT_TRUE(p.bed.meldungen.empty());

    // A name with an extension of its own is kept as chosen.
    Waehlen(p.Pfad("flügel.v2"));
    M_speichern_unter(p.k);
    EXPECT_EQ(p.Lesen("flügel.v2"), Erwartete_Datei());
}

TEST_F(Dateibefehle, SpeichernUnterOhneGewaehlteDateiSchreibtNichts)
{
    struct Fall {
        bool abgebrochen;
        std::string pfad;
        std::vector<std::string> meldungen;
    };
    // A cancelled dialog is reported. An empty path, or the bare filter pattern, writes nothing
    // and shows no message.
    const Fall faelle[] = {{true, "", {Abbruchmeldung}}, {false, "", {}}, {false, "*.sto", {}}};
    for (const Fall& f : faelle) {
        p.bed.meldungen.clear();
        p.bed.dateien.push_back({f.abgebrochen, f.pfad});
        M_speichern_unter(p.k);
        EXPECT_EQ(p.bed.Texte(), f.meldungen) << f.pfad;
        EXPECT_TRUE(c.Daten_geaendert);
        EXPECT_EQ(a.Fenstertitel, "Kelvaro 2003");
        EXPECT_FALSE(a.M_speichern_aktiv);
        EXPECT_TRUE(c.Dateipfad.empty() && c.Schnittdatei.empty());
    }
    // None of the three cases leaves a file behind.
    EXPECT_TRUE(std::filesystem::is_empty(p.dir));
}

TEST_F(Dateibefehle, MisslungenesSchreibenLaesstDieAlteDateiStehen)
{
    p.Schreiben("alt.sto", "alte Daten");
    Schreibschutz schutz(p.dir);
    // Some systems, for example when running as root, ignore the protection; the test is then
    // skipped rather than failed.
    if (!schutz.wirksam())
        GTEST_SKIP() << "das Verzeichnis lässt sich nicht schützen";
    Waehlen(p.Pfad("alt.sto"));
    M_speichern_unter(p.k);
    Waehlen(p.Pfad("fehlt/job.sto"));
    M_speichern_unter(p.k);
    // The write-protected file gives error 70 and the missing directory gives error 76. The old
    // content must survive both.
    EXPECT_EQ(p.bed.Texte(), (std::vector<std::string>{
                                 "Fehler #  70 wurde ausgelöst von Kelvaro\rZugriff verweigert",
                                 "Fehler #  76 wurde ausgelöst von Kelvaro\rPfad nicht gefunden"}));
    EXPECT_EQ(p.Lesen("alt.sto"), "alte Daten");
    EXPECT_TRUE(c.Daten_geaendert);
}

TEST_F(Dateibefehle, SpeichernSchreibtNurDieSchnittdatei)
{
    Waehlen(p.Pfad("job.sto"));
    M_speichern_unter(p.k);
    // An import or export has pointed Dateipfad at its own file since.
    c.Dateipfad = p.Pfad("kontur.plt");
    p.Schreiben("kontur.plt", "PU0,0;");
    c.Tabelle[0].X[1] = 99;
    // M_speichern writes to Schnittdatei, not Dateipfad, and points Dateipfad back at it. It opens
    // no second dialog.
    M_speichern(p.k);
    EXPECT_EQ(p.Lesen("job.sto"), Erwartete_Datei());
    EXPECT_EQ(p.Lesen("kontur.plt"), "PU0,0;");
    EXPECT_EQ(c.Dateipfad, p.Pfad("job.sto"));
    EXPECT_EQ(p.bed.dialoge.size(), 1u);
    EXPECT_FALSE(c.Daten_geaendert);
}

TEST_F(Dateibefehle, SpeichernOhneSchnittdateiFragtNachDemNamen)
{
    c.Dateipfad = p.Pfad("kontur.plt");
    a.M_speichern_aktiv = true;  // as a G-code export leaves it
    Waehlen(p.Pfad("neu.sto"));
    // Without a Schnittdatei, M_speichern falls back to the save dialog even when the menu item is
    // enabled, and the other file is not touched.
    M_speichern(p.k);
    ASSERT_EQ(p.bed.dialoge.size(), 1u);
    EXPECT_EQ(p.Lesen("neu.sto"), Erwartete_Datei());
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("kontur.plt")));
}

TEST_F(Dateibefehle, OeffnenLiestDieGewaehlteDatei)
{
    Waehlen(p.Pfad("job.sto"));
    M_speichern_unter(p.k);
    const std::string datei = p.Lesen("job.sto");
    const Konturzustand gespeichert = c;
    M_Neu(p.k);
    c.Daten_geaendert = true;

    // Daten_geaendert is set after M_Neu, so opening first asks the question. "Nein" goes on
    // without saving.
    p.bed.antworten = {Antwort::Nein};
    Waehlen(p.Pfad("job.sto"));
    M_oefnen(p.k);
    const auto& d = p.bed.dialoge.back();
    EXPECT_FALSE(d.speichern);
    EXPECT_EQ(d.filter, Filter);
    EXPECT_EQ(d.titel, "öffnen von Schneid Dateien");
    EXPECT_EQ(c.Tabelle[0].X, gespeichert.Tabelle[0].X);
    EXPECT_EQ(c.Tabelle[1].Objekt_L, gespeichert.Tabelle[1].Objekt_L);
    EXPECT_FALSE(c.Daten_geaendert);
    EXPECT_TRUE(a.M_speichern_aktiv);
    EXPECT_EQ(a.Fenstertitel, "Kelvaro 2003 " + p.Pfad("job.sto"));
    EXPECT_EQ(c.Schnittdatei, p.Pfad("job.sto"));
    EXPECT_EQ(c.Letzter_Dateiname, p.Pfad("job.sto"));
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{"Datei ist noch nicht gespeichert"});
}

// Unsaved tables are not replaced without the question, and a cancelled
// dialog leaves them unsaved as they were.
TEST_F(Dateibefehle, OeffnenFragtNachUngespeichertenDaten)
{
    // This file holds two rows on the left side, which tells it apart from the four loaded by
    // SetUp.
    p.Schreiben("anderer.sto", " 50 \r\n 500 \r\n 1000 \r\n 50 \r\n 600 \r\n**********\r\n 0 \r\n 0 \r\n 0 \r\n"
                               "**********\r\n**********\r\n**********\r\n 0 \r\n 0 \r\n 0 \r\n");
    struct Fall {
        const char* name;
        Antwort antwort;
        bool datei_gewaehlt;
        std::vector<std::string> meldungen;
        int zeilen_links;  // 4: the unsaved tables stay
        bool geaendert;
    };
    const Fall faelle[] = {
        {"Abbrechen", Antwort::Abbrechen, false, {"Datei ist noch nicht gespeichert"}, 4, true},
        {"Nein, Dialog abgebrochen", Antwort::Nein, false, {"Datei ist noch nicht gespeichert", Abbruchmeldung}, 4, true},
        {"Nein, Datei gewählt", Antwort::Nein, true, {"Datei ist noch nicht gespeichert"}, 2, false},
    };
    for (const Fall& f : faelle) {
        // p is shared across the loop, so SetUp reloads the tables, and the recorded messages and
        // dialogs are cleared for each case.
        SetUp();
        p.bed.meldungen.clear();
        p.bed.dialoge.clear();
        p.bed.antworten = {f.antwort};
        if (f.datei_gewaehlt)
            Waehlen(p.Pfad("anderer.sto"));
        M_oefnen(p.k);
        EXPECT_EQ(p.bed.Texte(), f.meldungen) << f.name;
        // "Abbrechen" stops before any file dialog. "Nein" always opens one.
        EXPECT_EQ(p.bed.dialoge.size(), f.antwort == Antwort::Abbrechen ? 0u : 1u) << f.name;
        EXPECT_EQ(c.Tabelle[0].Zeilen(), f.zeilen_links) << f.name;
        EXPECT_EQ(c.Daten_geaendert, f.geaendert) << f.name;
    }
    // Saved tables are replaced without asking.
    SetUp();
    c.Daten_geaendert = false;
    p.bed.meldungen.clear();
    const std::string titel = a.Fenstertitel;
    // No file is queued, so the dialog counts as cancelled: the tables and the caption stay as
    // they were.
    M_oefnen(p.k);
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{Abbruchmeldung});
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 4);
    EXPECT_EQ(a.Fenstertitel, titel);
}

TEST_F(Dateibefehle, NachMisslungenemOeffnenUeberschreibtSpeichernNichts)
{
    Waehlen(p.Pfad("job.sto"));
    M_speichern_unter(p.k);
    const std::string kaputt = " 50 \r\n 500 \r\n 1000 \r\n 50 \r\n 600 \r\n**********\r\n 1 \r\n";
    p.Schreiben("kaputt.sto", kaputt);
    Waehlen(p.Pfad("kaputt.sto"));
    // A file cut off after the first table fails to read and clears Schnittdatei.
    M_oefnen(p.k);
    EXPECT_TRUE(c.Schnittdatei.empty());
    p.bed.meldungen.clear();
    // With no Schnittdatei and not enough data left in the tables, M_speichern refuses, so
    // kaputt.sto keeps its bytes.
    M_speichern(p.k);
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{"Es sind nicht genügent Daten vorhanden"});
    EXPECT_EQ(p.Lesen("kaputt.sto"), kaputt);
}

TEST_F(Dateibefehle, NeuLeertUndBeendenFragtDannNicht)
{
    c.Daten_geaendert = false;
    a.M_speichern_aktiv = true;
    a.Fenstertitel = "Kelvaro 2003 alt.sto";
    c.Dateipfad = c.Schnittdatei = "alt.sto";
    c.Aktueller_Punkt[0] = 2;
    p.z.Konfig.Maschine.Verfahrweg[Achse::YR] = 321;
    p.z.Konfig.Material = {1, 2, 3, 44, 55};
    // M_Neu empties both tables and the current side and point. It sets Blockhoehe from
    // Verfahrweg[YR] (321 here), resets length and width to 500 and 1000, and keeps
    // Schlittenabstand and Materiallage.
    M_Neu(p.k);
    EXPECT_EQ(c.Tabelle[0].Zeilen() + c.Tabelle[1].Zeilen(), 0);
    EXPECT_FALSE(p.z.Ansicht.Seite_aktiv[0] || p.z.Ansicht.Seite_aktiv[1]);
    EXPECT_EQ(c.Aktuelle_Seite, Konturseite::Keine);
    EXPECT_EQ(c.Aktueller_Punkt[0], 0);
    EXPECT_FALSE(c.Daten_geaendert);
    EXPECT_FALSE(a.M_speichern_aktiv);
    const Materialdaten& m = p.z.Konfig.Material;
    EXPECT_EQ(m.Blockhoehe, 321);
    EXPECT_EQ(m.Blocklaenge, 500);
    EXPECT_EQ(m.Blockbreite, 1000);
    EXPECT_EQ(m.Schlittenabstand, 44);
    EXPECT_EQ(m.Materiallage, 55);
    // Dateipfad is left as it was; only Schnittdatei and the caption are cleared.
    EXPECT_EQ(c.Dateipfad, "alt.sto");
    // The new job has no file yet, and the caption names none.
    EXPECT_EQ(a.Fenstertitel, "Kelvaro 2003");
    EXPECT_TRUE(c.Schnittdatei.empty());

    // Daten_geaendert is false, so quitting ends the program without a question.
    Beenden_mit_Rueckfrage(p.k);
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_TRUE(a.Programmende);
}

TEST_F(Dateibefehle, BeendenUndNeuFragenNachUngespeichertenDaten)
{
    struct Fall {
        Antwort antwort;
        std::string gewaehlt;  // empty: the save dialog is cancelled
        bool eine_seite;       // only the left side holds a contour
        std::vector<std::string> folgemeldungen;
        bool geschrieben;
        bool weiter;           // the program ends, the tables are emptied
    };
    // The Ja cases either save or, when the save is cancelled or refused, stop the command. "Nein"
    // goes on unsaved. "Abbrechen" stops. Saving with one side only is refused, so the command
    // does not go on.
    const Fall faelle[] = {
        {Antwort::Ja, "", false, {Abbruchmeldung}, false, false},
        {Antwort::Nein, "x", false, {}, false, true},
        {Antwort::Ja, "ende.sto", false, {}, true, true},
        {Antwort::Abbrechen, "x", false, {}, false, false},
        {Antwort::Ja, "ende.sto", true, {"Es sind nicht genügent Daten vorhanden"}, false, false},
    };
    // Both commands must treat the answers alike; each run uses a fresh Pruefstand q, so no case
    // sees another's files or answers.
    for (const bool neu : {false, true})
        for (const Fall& f : faelle) {
            Pruefstand q;
            Beide_geladen(q.z, {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}}, {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}});
            q.z.Ansicht.Seite_aktiv[1] = !f.eine_seite;
            q.bed.antworten.push_back(f.antwort);
            if (!f.gewaehlt.empty())
                q.bed.dateien.push_back({false, q.Pfad(f.gewaehlt)});
            if (neu)
                M_Neu(q.k);
            else
                Beenden_mit_Rueckfrage(q.k);
            ASSERT_FALSE(q.bed.meldungen.empty());
            const auto& frage = q.bed.meldungen[0];
            EXPECT_EQ(frage.text, "Datei ist noch nicht gespeichert");
            EXPECT_EQ(frage.titel, "Daten Speichern ?");
            EXPECT_EQ(frage.knoepfe, Bedienung::Knoepfe::JaNeinAbbrechen);
            EXPECT_EQ(frage.symbol, Bedienung::Symbol::Frage);
            const auto texte = q.bed.Texte();
            EXPECT_EQ(std::vector<std::string>(texte.begin() + 1, texte.end()), f.folgemeldungen);
            EXPECT_EQ(std::filesystem::exists(q.Pfad("ende.sto")), f.geschrieben);
            if (neu) {
                EXPECT_FALSE(q.z.Ansicht.Programmende);
                EXPECT_EQ(q.z.Kontur.Tabelle[0].Zeilen() == 0, f.weiter) << f.gewaehlt;
            } else {
                EXPECT_EQ(q.z.Ansicht.Programmende, f.weiter) << f.gewaehlt;
                // Quitting never empties the tables, whichever answer is given.
                EXPECT_EQ(q.z.Kontur.Tabelle[0].Zeilen(), 3);
            }
        }
}

} // namespace

// Named without a dialog (recent files, command line): a file that has gone
// is said and empties nothing; one that is there is read as "&Öffnen" does.
TEST_F(Dateibefehle, OeffnenNachNamen)
{
    Waehlen(p.Pfad("job.sto"));
    M_speichern_unter(p.k);
    // A missing file is reported by name and returns Fehlt; tables and Schnittdatei stay
    // untouched.
    EXPECT_EQ(Schnittdatei_oeffnen(p.k, p.Pfad("weg.sto")), Oeffnen_Ergebnis::Fehlt);
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{"Die Datei " + p.Pfad("weg.sto") + " wurde nicht gefunden."});
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 4);
    EXPECT_EQ(c.Schnittdatei, p.Pfad("job.sto"));

    p.bed.meldungen.clear();
    c.Tabelle[0].X[1] = 42;
    c.Daten_geaendert = true;
    p.bed.antworten = {Antwort::Abbrechen};
    // "Abbrechen" to the unsaved-data question returns Nicht_gelesen and keeps the edit (42).
    EXPECT_EQ(Schnittdatei_oeffnen(p.k, p.Pfad("job.sto")), Oeffnen_Ergebnis::Nicht_gelesen);
    EXPECT_EQ(c.Tabelle[0].X[1], 42);
    p.bed.antworten = {Antwort::Nein};
    // "Nein" reads the file, restoring the saved value 1234.5 and clearing Daten_geaendert.
    EXPECT_EQ(Schnittdatei_oeffnen(p.k, p.Pfad("job.sto")), Oeffnen_Ergebnis::Gelesen);
    EXPECT_EQ(c.Tabelle[0].X[1], 1234.5);
    EXPECT_FALSE(c.Daten_geaendert);
    EXPECT_EQ(a.Fenstertitel, "Kelvaro 2003 " + p.Pfad("job.sto"));
}
