#include "contour/schnittdatei.h"
#include "contour/sicherungsdatei.h"
#include "support/pruefstand.h"
#include "support/schreibschutz.h"
#include "tabellen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

TEST(Sicherungsname, ErsetztDreiZeichenEndungenSonstAngehaengt)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"/daten/job.sto", "/daten/job.bak"},
        {"job.STO", "job.bak"},
        {"flügel.plt", "flügel.bak"},
        {"teil.stö", "teil.bak"},  // ö is one character
        // Names where the rule would hit the job itself or leave its folder.
        {"job.bak", "job.bak.bak"},
        {"job.BAK", "job.BAK.bak"},
        {"jobs/x", "jobs/x.bak"},
        {"ab", "ab.bak"},
        {"job.st", "job.st.bak"},
        {"jobs.sto/x", "jobs.sto/x.bak"},
        {"daten/.sto", "daten/.sto.bak"},
    };
    for (const auto& [pfad, name] : faelle)
        EXPECT_EQ(Sicherungsname(pfad), name) << pfad;
}

class Sicherung : public ::testing::Test {
protected:
    Pruefstand p;
    Konturzustand& c = p.z.Kontur;

    void SetUp() override
    {
        Beide_geladen(p.z, {{10, 20, 0}, {1.5, -2, 0}, {3, 4, 1}, {0, 0, 0}}, {{0, 0, 0}, {5, 6, 1}, {0, 0, 0}});
    }
    // What the preparation of a job does to the tables.
    void Tabellen_umformen()
    {
        c.Tabelle[0].Zeile_einfuegen(2, Konturtabelle::Leer, Konturtabelle::Leer, Konturtabelle::Leere_Marke);
        c.Tabelle[0].X.back() = 77;
        c.Tabelle[1].L_Laenge.assign(3, 1.0);
    }
};

TEST_F(Sicherung, JobSchreibtUndLiestDieSicherungUndKehrtZurDateiZurueck)
{
    c.Dateipfad = p.Pfad("job.sto");
    const Konturzustand vorher = c;
    Daten_gesichert_pruefen(p.k, "es wurde nicht geschnitten");
    EXPECT_FALSE(c.Daten_geaendert);
    // The job keeps its name; only the backup is written.
    EXPECT_EQ(c.Dateipfad, p.Pfad("job.sto"));
    EXPECT_EQ(c.Sicherungsdatei, p.Pfad("job.bak"));
    EXPECT_EQ(p.Lesen("job.bak"), Schnittdatei_Text(p.z.Konfig.Material, vorher.Tabelle));
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("job.sto")));

    Tabellen_umformen();
    Sicherung_zuruecklesen(p.k);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(c.Tabelle[s].X, vorher.Tabelle[s].X);
        EXPECT_EQ(c.Tabelle[s].Y, vorher.Tabelle[s].Y);
        EXPECT_EQ(c.Tabelle[s].Objekt_L, vorher.Tabelle[s].Objekt_L);
        EXPECT_TRUE(c.Tabelle[s].L_Laenge.empty());
    }
    EXPECT_EQ(c.Dateipfad, p.Pfad("job.sto"));
    EXPECT_TRUE(c.Daten_geaendert);
    EXPECT_TRUE(p.bed.meldungen.empty());
}

TEST_F(Sicherung, DieSicherungIstNieDerJobSelbst)
{
    // A job named like a backup, and a backup name that links to the job.
    p.Schreiben("job.bak", "der Job");
    p.Schreiben("x.sto", "der andere Job");
    std::filesystem::create_symlink("x.sto", p.Pfad("x.bak"));
    const std::pair<std::string, std::string> faelle[] = {{"job.bak", "job.bak.bak"}, {"x.sto", "x.sto.bak"}};
    for (const auto& [job, sicherung] : faelle) {
        c.Dateipfad = p.Pfad(job);
        Daten_gesichert_pruefen(p.k, "es wurde nicht geschnitten");
        EXPECT_EQ(c.Sicherungsdatei, p.Pfad(sicherung));
        EXPECT_EQ(c.Dateipfad, p.Pfad(job));
        EXPECT_FALSE(p.Lesen(sicherung).empty());
    }
    EXPECT_EQ(p.Lesen("job.bak"), "der Job");
    EXPECT_EQ(p.Lesen("x.sto"), "der andere Job");
}

TEST_F(Sicherung, OhneDateinamenDientDieGespeicherteDateiAlsSicherung)
{
    c.Sicherungsdatei = "von einem frueheren Job";
    p.bed.dateien.push_back({false, p.Pfad("neu.sto")});
    Daten_gesichert_pruefen(p.k, "es wurde nicht geschnitten");
    ASSERT_FALSE(p.bed.meldungen.empty());
    EXPECT_EQ(p.bed.meldungen[0].text, "Daten Müssen Sie erst speichern");
    EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
    EXPECT_EQ(p.bed.meldungen[0].knoepfe, Bedienung::Knoepfe::OK);
    EXPECT_FALSE(c.Daten_geaendert);  // the job goes on
    EXPECT_EQ(c.Dateipfad, p.Pfad("neu.sto"));

    Tabellen_umformen();
    Sicherung_zuruecklesen(p.k);
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 4);
    EXPECT_EQ(c.Dateipfad, p.Pfad("neu.sto"));
    EXPECT_TRUE(c.Daten_geaendert);
}

TEST_F(Sicherung, OhneGeschriebeneSicherungBeginntKeinJob)
{
    // Cancelling the save dialog, and a backup that cannot be written, even
    // with data saved just before: the job must stop, the file name stays.
    c.Daten_geaendert = false;
    Daten_gesichert_pruefen(p.k, "es wurde nicht geschnitten");
    EXPECT_TRUE(c.Daten_geaendert);
    EXPECT_TRUE(c.Dateipfad.empty());

    c.Dateipfad = p.Pfad("job.sto");
    c.Daten_geaendert = false;
    Schreibschutz schutz(p.dir);
    if (!schutz.wirksam())
        GTEST_SKIP() << "das Verzeichnis lässt sich nicht schützen";
    p.bed.meldungen.clear();
    Daten_gesichert_pruefen(p.k, "es wurde nicht geschnitten");
    // The box names the backup and what did not happen (it once gave only
    // the error).
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{"Fehler #  70 wurde ausgelöst von Kelvaro\rZugriff verweigert\r"
                                                      "Die Sicherungsdatei " + p.Pfad("job.bak") +
                                                      " konnte nicht geschrieben werden; es wurde nicht geschnitten."});
    EXPECT_TRUE(c.Daten_geaendert);
    EXPECT_EQ(c.Dateipfad, p.Pfad("job.sto"));
}

// The backup's name may already be taken. A backup of an earlier job (a cut
// file, or an empty file) is replaced; any other file is someone's and stays
// as it is (it was once overwritten), and the job does not start. A folder
// there cannot be replaced, and the box says so.
TEST_F(Sicherung, FremdeDateiUnterDemNamenDerSicherungBleibt)
{
    const std::string kopf = " 50 \r\n 500 \r\n 1000 \r\n 50 \r\n 600 \r\n**********\r\n 1 \r\n 2 \r\n";
    const std::string fremd = " wurde nicht geschrieben: unter diesem Namen liegt schon eine Datei, die keine "
                              "Schnittdatei ist. Sie bleibt, wie sie ist; es wurde kein G-Code geschrieben.\r"
                              "Bitte die Datei umbenennen oder verschieben.";
    struct Fall {
        const char* ordner;
        std::optional<std::string> inhalt;  // none: a folder
        std::string meldung;                // empty: replaced; else after "Die Sicherungsdatei NAME"
        std::string davor = {};             // the box's start
    };
    const Fall faelle[] = {
        {"alt", kopf + " 0 \r\n", ""},
        {"leer", "", ""},
        {"notiz", "Notizen zum Flügel\n", fremd},
        {"halb", kopf, fremd},
        {"ordner", std::nullopt, " konnte nicht geschrieben werden; es wurde kein G-Code geschrieben.",
         "Fehler #  75 wurde ausgelöst von Kelvaro\rFehler beim Zugriff auf Pfad/Datei: keine gewöhnliche Datei\r"},
    };
    for (const Fall& f : faelle) {
        const std::filesystem::path ordner = p.dir / f.ordner;
        const std::string sicherung = (ordner / "job.bak").string();
        std::filesystem::create_directories(ordner);
        if (f.inhalt)
            p.Schreiben(std::string(f.ordner) + "/job.bak", *f.inhalt);
        else
            std::filesystem::create_directory(sicherung);
        c.Dateipfad = (ordner / "job.sto").string();
        c.Daten_geaendert = false;
        p.bed.meldungen.clear();
        Daten_gesichert_pruefen(p.k, "es wurde kein G-Code geschrieben");
        if (f.meldung.empty()) {
            EXPECT_FALSE(c.Daten_geaendert) << f.ordner;
            EXPECT_EQ(p.Lesen(std::string(f.ordner) + "/job.bak"), Schnittdatei_Text(p.z.Konfig.Material, c.Tabelle));
            EXPECT_TRUE(p.bed.meldungen.empty()) << f.ordner;
            continue;
        }
        EXPECT_TRUE(c.Daten_geaendert) << f.ordner;
        EXPECT_EQ(c.Dateipfad, (ordner / "job.sto").string()) << f.ordner;
        if (f.inhalt)
            EXPECT_EQ(p.Lesen(std::string(f.ordner) + "/job.bak"), *f.inhalt) << f.ordner;
        else
            EXPECT_TRUE(std::filesystem::is_directory(sicherung)) << f.ordner;
        EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{f.davor + "Die Sicherungsdatei " + sicherung + f.meldung})
            << f.ordner;
    }
}

} // namespace
