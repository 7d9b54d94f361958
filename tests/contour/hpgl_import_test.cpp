/*
 * Tests the HPGL import from file dialog to the contour table. Each case writes text to a file,
 * queues its path as the next dialog answer and runs Datei_importieren for side 0 or 1. The
 * resulting rows are compared with what Importiert builds: HPGL units turned into whole
 * micrometres (v / 40000 * 1000000, floored, so 100 becomes 2500), shifted so the smallest X and Y
 * are 0, and framed by a zero offset row and a zero end row. Within one test the fixture's
 * Pruefstand is kept across imports, so dialogs, messages and the other side's data build up from
 * call to call.
 */
#include "contour/hpgl_import.h"

#include "base/zahlen.h"
#include "contour/hpgl_zerlegung.h"

#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// One table row as the tests compare it: coordinates plus the Objekt_L mark; the defaulted == lets
// whole row vectors go into EXPECT_EQ.
struct Zeile {
    double x, y;
    int32_t marke;
    bool operator==(const Zeile&) const = default;
};

// gtest picks this up to print differing rows as (x,y,mark) rather than as raw bytes.
void PrintTo(const Zeile& z, std::ostream* os) { *os << "(" << z.x << "," << z.y << "," << z.marke << ")"; }

using Zeilen = std::vector<Zeile>;

// Reads X, Y and Objekt_L for each of the table's Zeilen() rows, so it relies on all three columns
// being at least that long.
Zeilen Zeilen_von(const Konturtabelle& t)
{
    Zeilen z;
    for (int r = 0; r < t.Zeilen(); ++r)
        z.push_back({t.X[r], t.Y[r], t.Objekt_L[r]});
    return z;
}

// Offset row, the contour rows with mark 0 and the last one with mark 1
// (unless it is the only one), end row.
Zeilen Importiert(std::vector<std::pair<double, double>> punkte)
{
    Zeilen z{{0, 0, 0}};
    for (const auto& [x, y] : punkte)
        z.push_back({x, y, 0});
    // A single point keeps mark 0: "PU7,9;" gives three rows, all (0,0,0).
    if (punkte.size() > 1)
        z.back().marke = 1;
    z.push_back({0, 0, 0});
    return z;
}

// What every import must leave behind, whatever the file held.
void Pruefe_gueltig(const Konturtabelle& t)
{
    const int n = t.Zeilen();
    // At least the offset row and the end row must exist, and never more than a side can hold.
    ASSERT_GE(n, 2);
    ASSERT_LE(n, Konturtabelle::Max_Zeilen);
    ASSERT_EQ(t.Y.size(), t.X.size());
    ASSERT_EQ(t.Objekt_L.size(), t.X.size());
    EXPECT_EQ((Zeile{t.X[0], t.Y[0], t.Objekt_L[0]}), (Zeile{0, 0, 0}));
    EXPECT_EQ((Zeile{t.X[n - 1], t.Y[n - 1], t.Objekt_L[n - 1]}), (Zeile{0, 0, 0}));
    double min_x = INFINITY, min_y = INFINITY;
    for (int r = 1; r <= n - 2; ++r) {
        ASSERT_TRUE(std::isfinite(t.X[r]) && std::isfinite(t.Y[r])) << r;
        EXPECT_EQ(t.X[r], std::floor(t.X[r]));
        EXPECT_EQ(t.Y[r], std::floor(t.Y[r]));
        // The mark 1 sits only on the last contour row n-2, and only when there are two or more
        // contour rows (n-2 > 1).
        EXPECT_EQ(t.Objekt_L[r], r == n - 2 && n - 2 > 1 ? 1 : 0) << r;
        min_x = std::min(min_x, t.X[r]);
        min_y = std::min(min_y, t.Y[r]);
    }
    // With no contour rows the minima stay INFINITY, so the shift to 0 is checked only when rows
    // exist.
    if (n > 2) {
        EXPECT_EQ(min_x, 0);
        EXPECT_EQ(min_y, 0);
    }
    // An import must leave the length and share tables empty.
    EXPECT_TRUE(t.L_Laenge.empty() && t.L_G_Laenge.empty() && t.L_Prozentanteil.empty());
}

// Builds a file with the given number of distinct points: PU0,0 and then one PD list of pairs (i %
// 1000, i / 1000); for 3 points that is "IN;SP1;PU0,0;PD1,0,2,0;".
std::string Punktdatei(int punkte)
{
    std::string s = "IN;SP1;PU0,0;PD";
    for (int i = 1; i < punkte; ++i)
        s += zahl::Ganzzahl_Text(i % 1000) + "," + zahl::Ganzzahl_Text(i / 1000) + (i + 1 < punkte ? "," : ";");
    return s;
}

class Import : public ::testing::Test {
protected:
    Pruefstand p;
    // Refers into the stand's shared state, so every import in a test changes what c shows.
    Konturzustand& c = p.z.Kontur;

    void Importieren(int seite, const std::string& inhalt, const std::string& name = "kontur.plt")
    {
        p.Schreiben(name, inhalt);
        Datei_waehlen(seite, p.Pfad(name));
    }
    // Each case imports into a job whose tables are saved: over unsaved
    // ones the import would ask first (see FragtVorDemErsetzen...).
    void Datei_waehlen(int seite, const std::string& pfad)
    {
        // The pushed entry is consumed by the next file dialog that Datei_importieren opens; an
        // entry that no dialog takes stays queued for the next call.
        c.Daten_geaendert = false;
        p.bed.dateien.push_back({false, pfad});
        Datei_importieren(p.k, seite);
    }
    Zeilen Seite(int s) const { return Zeilen_von(c.Tabelle[s]); }
};

} // namespace

TEST_F(Import, BeispieleMitEinemPaarJeBefehl)
{
    // "PU157,-157;PD0,0" yields (3924,-3925) and (0,0); after shifting by the minima (0,-3925)
    // these become (3924,0) and (0,3925).
    const std::pair<const char*, Zeilen> faelle[] = {
        {"PU0,0;PD100,0;PD100,100;PD0,100;PD0,0;",
         Importiert({{0, 0}, {2500, 0}, {2500, 2500}, {0, 2500}, {0, 0}})},
        {"PU-40,-40;PD0,0;", Importiert({{0, 0}, {1000, 1000}})},
        {"pu10,20;pd30,40", Importiert({{0, 0}, {500, 500}})},
        {"Pu10,20;", Importiert({})},
        {"PU0,0;PA;LT5,2", Importiert({{0, 0}, {125, 50}})},
        {"PU157,-157;PD0,0", Importiert({{3924, 0}, {0, 3925}})},
        {"PU7,9;", Importiert({{0, 0}})},
        {"", Importiert({})},
    };
    for (const auto& [datei, erwartet] : faelle) {
        Importieren(0, datei);
        EXPECT_EQ(Seite(0), erwartet) << datei;
        // Even a file without points makes the side active.
        EXPECT_TRUE(p.z.Ansicht.Seite_aktiv[0]) << datei;
        EXPECT_TRUE(p.bed.meldungen.empty()) << datei;
    }
}

// Several pairs per plot command and numbers with a decimal point are read
// whole: neither the pairs after the first nor the digits after a point may
// be lost.
TEST_F(Import, ListenUndDezimalpunkte)
{
    // "PU-.5,3.;PD.5,-3.0" floors to (-13,75) and (12,-75); shifting by (-13,-75) gives (0,150)
    // and (25,0).
    const std::pair<const char*, Zeilen> faelle[] = {
        {"PD100,0,100,100;", Importiert({{0, 0}, {0, 2500}})},
        {"PU0,0;PD10.5,3;", Importiert({{0, 0}, {262, 75}})},
        {"PU0,0;PD10.5,3,7;", Importiert({{0, 0}, {262, 75}})},
        {"PU-.5,3.;PD.5,-3.0", Importiert({{0, 150}, {25, 0}})},
    };
    for (const auto& [datei, erwartet] : faelle) {
        Importieren(1, datei);
        EXPECT_EQ(Seite(1), erwartet) << datei;
    }
}

TEST_F(Import, EchteExporte)
{
    // Flooring comes before the shift: -10.5 and 10.5 floor to -263 and 262, so that contour is
    // 525 wide, not 524 or 526.
    const std::pair<const char*, Zeilen> faelle[] = {
        {"IN;VS32,1;PU;SP1;PU100,200;PD300,200,300,400,100,400,100,200;PU;SP0;IN;",
         Importiert({{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}, {0, 0}})},
        {"IN;\r\nSP1;\r\nPU0.0,0.0;\r\nPD40.5,0.0,\r\n40.5,40.25,\r\n0,40.25;\r\nPU;\r\nSP0;\r\n",
         Importiert({{0, 0}, {1012, 0}, {1012, 1006}, {0, 1006}})},
        {"in;sp1;pa;pu 0 0;pd 400 0 400 400;pu;", Importiert({{0, 0}, {10000, 0}, {10000, 10000}})},
        {"IN;SP1;PU-10.5,-20.25;PD-10.5,20.25,10.5,20.25;SP0;",
         Importiert({{0, 0}, {0, 1013}, {525, 1013}})},
        {"IN\nSP1\nPU0 0PD100 0 100 100\nPU\n", Importiert({{0, 0}, {2500, 0}, {2500, 2500}})},
    };
    for (const auto& [datei, erwartet] : faelle) {
        Importieren(0, datei);
        EXPECT_EQ(Seite(0), erwartet) << datei;
        EXPECT_TRUE(p.bed.meldungen.empty()) << datei;
    }
}

TEST_F(Import, ZustandNachDemImport)
{
    // The current point is set before the import so the test can see whether the import keeps it.
    c.Aktueller_Punkt[1] = 2;
    Importieren(1, "IN;SP1;PU0,0;PD40,80,\r\n120,40;SP0;\r\n", "rechts.plt");
    EXPECT_EQ(Seite(1), Importiert({{0, 0}, {1000, 2000}, {3000, 1000}}));
    EXPECT_EQ(c.Aktuelle_Seite, Konturseite::Rechts);
    EXPECT_EQ(c.Aktueller_Punkt[1], 2);
    EXPECT_TRUE(c.Daten_geaendert);
    EXPECT_EQ(c.Dateipfad, p.Pfad("rechts.plt"));
    EXPECT_EQ(c.Letzter_Dateiname, p.Pfad("rechts.plt"));
    EXPECT_EQ(p.z.Ansicht.Fenstertitel, "Kelvaro 2002 " + p.Pfad("rechts.plt"));
    EXPECT_GE(p.anz.aktualisiert, 1);
    EXPECT_GE(p.anz.bilder, 1);
    EXPECT_TRUE(p.z.Ansicht.Seite_aktiv[1]);
    EXPECT_FALSE(p.z.Ansicht.Seite_aktiv[0]);
    EXPECT_EQ(p.z.Ansicht.Gewaehlte_Seite, 1);
    EXPECT_TRUE(p.z.Ansicht.Ebene_Rechts_aktiv && p.z.Ansicht.Ebene_Rechts_Haken);
    EXPECT_EQ(c.HPGL_X_Text, "120");
    EXPECT_EQ(c.HPGL_Y_Text, "40");
    // The import keeps a tail of the words it read; here these are the final "40", "SP" and "0".
    EXPECT_EQ(c.Gelesene_Woerter, (std::vector<std::string>{"40", "SP", "0"}));
    ASSERT_EQ(p.bed.dialoge.size(), 1u);
    EXPECT_FALSE(p.bed.dialoge[0].speichern);
    EXPECT_EQ(p.bed.dialoge[0].filter, "HPGL Dateien (*.plt)|*.plt|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(p.bed.dialoge[0].titel, "importieren von HPGL Dateien");
    EXPECT_EQ(p.bed.dialoge[0].vorschlag, "");

    // The next dialog proposes the last name; a shorter contour takes the
    // current point away, since it no longer names a contour row.
    Importieren(1, "PU0,0;PD1,1", "kurz.plt");
    EXPECT_EQ(p.bed.dialoge[1].vorschlag, p.Pfad("rechts.plt"));
    // Row 2 is still a contour row of "PU0,0;PD1,1" (rows 1 and 2, end row 3), so the point stays;
    // with the single point of "PU0,0" row 2 is the end row and the point drops to 0.
    EXPECT_EQ(c.Aktueller_Punkt[1], 2);
    Importieren(1, "PU0,0", "kurz.plt");
    EXPECT_EQ(c.Aktueller_Punkt[1], 0);
    EXPECT_TRUE(p.bed.meldungen.empty());
}

TEST_F(Import, AndereSeiteVerliertIhreZuordnung)
{
    Importieren(0, "PU0,0;PD1,0,2,0,3,0,4,0,5,0");
    // Eight marks for the eight rows of the six-point import; the import into side 1 then sets
    // them back to the plain 0 ... 1 pattern.
    c.Tabelle[0].Objekt_L = {0, 0, 1, 1, 2, 3, 4, 0};
    const Zeilen links = Seite(0);
    Importieren(1, "PU0,0;PD1,1");
    Zeilen erwartet = links;
    for (int r = 1; r <= 5; ++r)
        erwartet[r].marke = 0;
    erwartet[6].marke = 1;
    EXPECT_EQ(Seite(0), erwartet);

    // With the other side empty, re-importing leaves it alone.
    Pruefstand leer;
    leer.Schreiben("a.plt", "PU0,0;PD1,1");
    leer.bed.dateien.push_back({false, leer.Pfad("a.plt")});
    Datei_importieren(leer.k, 1);
    // An empty side is not given offset and end rows when the other side is imported.
    EXPECT_EQ(leer.z.Kontur.Tabelle[0].Zeilen(), 0);
}

TEST_F(Import, FeindlicheDateien)
{
    const std::string mit_nullen("PU\0" "10,\xFF" "5;PD\x80\x81 40,\0\0,PD40,40", 27);
    const std::pair<std::string, Zeilen> faelle[] = {
        {"PU0,0;PD100,0;PD10", Importiert({{0, 0}, {2500, 0}})},
        {"PU0,0;PD100,0;PD100,5", Importiert({{0, 0}, {2500, 0}, {2500, 125}})},
        // PU takes "\0" "10" as X = 0 and the letter "\xFF" as Y = 0; high
        // bytes glued to PD make it no command.
        {mit_nullen, Importiert({{0, 0}, {1000, 1000}})},
        {std::string(100000, '\0'), Importiert({})},
        {"PD" + std::string(200000, '7'), Importiert({})},
        {std::string(300000, '\xE4'), Importiert({})},
        {std::string("PU1,2\x1A\x1A\x1A", 8), Importiert({{0, 0}})},
    };
    for (const auto& [datei, erwartet] : faelle) {
        Importieren(0, datei);
        EXPECT_EQ(Seite(0), erwartet) << datei.substr(0, 40);
        EXPECT_TRUE(p.bed.meldungen.empty());
    }

    // A sparse file of zero bytes: one endless number after PD, never a
    // point, and only a window of it in memory at a time.
    p.Schreiben("leer.plt", "PD");
    // Extends the file to 64 MiB of zero bytes after "PD" without writing them.
    ASSERT_EQ(::truncate(p.Pfad("leer.plt").c_str(), 64 << 20), 0);
    Datei_waehlen(0, p.Pfad("leer.plt"));
    EXPECT_EQ(Seite(0), Importiert({}));
    // The token "PD\0\0..." is cut at its first Wortgrenze bytes.
    EXPECT_EQ(c.HPGL_X_Text.size(), HPGL_Zerleger::Wortgrenze - 2);
    EXPECT_EQ(c.HPGL_X_Text.find_first_not_of('\0'), std::string::npos);

    // A fixed seed makes every run produce the same junk files.
    std::mt19937 zufall(4711);
    for (int lauf = 0; lauf < 20; ++lauf) {
        std::string datei(1 + zufall() % 300000, '\0');
        for (char& b : datei)
            b = static_cast<char>(zufall());
        // Plenty of plot commands, so that points come from the junk too.
        for (size_t i = 0; i + 2 < datei.size(); i += 1 + zufall() % 50)
            datei.replace(i, 2, zufall() % 2 ? "PD" : "pa");
        Importieren(0, datei);
        SCOPED_TRACE(lauf);
        Pruefe_gueltig(c.Tabelle[0]);
        // The word list stays bounded whatever the junk holds.
        EXPECT_LE(c.Gelesene_Woerter.size(), 1000u);
    }
    EXPECT_TRUE(p.bed.meldungen.empty());
}

TEST_F(Import, List1HaeltDenLetztenAbschnittInGrenzen)
{
    // A 5000-character word is kept as its first 256 characters; the 3000 blanks yield no words.
    Importieren(0, "PU0,0;PD1,2," + std::string(5000, 'X') + std::string(3000, ' ') + "PU");
    ASSERT_EQ(c.Gelesene_Woerter.size(), 2u);
    EXPECT_EQ(c.Gelesene_Woerter[0], std::string(256, 'X'));
    EXPECT_EQ(c.Gelesene_Woerter[1], "PU");
    std::string viele = "PU0,0\n";
    for (int i = 0; i < 5000; ++i)
        viele += "IN ";
    Importieren(0, viele);
    EXPECT_EQ(c.Gelesene_Woerter.size(), 1000u);
}

TEST_F(Import, NichtLesbareDatei)
{
    // A FIFO and a directory with a .plt name must be refused by their file type; opening a FIFO
    // for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(p.Pfad("rohr.plt").c_str(), 0600), 0);
    std::filesystem::create_directory(p.Pfad("ordner.plt"));
    const std::pair<std::string, std::string> faelle[] = {
        {"fehlt.plt", "Fehler #  53 wurde ausgelöst von Kelvaro\rDatei nicht gefunden"},
        {"ordner.plt", "Fehler #  75 wurde ausgelöst von Kelvaro\rFehler beim Zugriff auf Pfad/Datei: "},
        {"rohr.plt", "Fehler #  75 wurde ausgelöst von Kelvaro\rFehler beim Zugriff auf Pfad/Datei: "
                     "keine gewöhnliche Datei"},
    };
    for (const auto& [name, text] : faelle) {
        p.bed.meldungen.clear();
        Datei_waehlen(0, p.Pfad(name));
        EXPECT_EQ(c.Tabelle[0].Zeilen(), 0) << name;
        EXPECT_FALSE(p.z.Ansicht.Seite_aktiv[0]);
        // The chosen path is stored even when reading fails.
        EXPECT_EQ(c.Dateipfad, p.Pfad(name));
        ASSERT_EQ(p.bed.meldungen.size(), 1u) << name;
        // Only the leading part is compared, since the message may carry further text after it.
        EXPECT_EQ(p.bed.meldungen[0].text.substr(0, text.size()), text);
        EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
    }
}

TEST_F(Import, UeberlaufLaesstDieSeiteLeer)
{
    // The other side stays loaded and is shown alone.
    Importieren(1, "PU0,0;PD40,40;");
    // 400 nines exceed the range of a double, so this side overflows while side 1, loaded before,
    // is kept.
    Importieren(0, "IN;PU0,0;PD1000,0;PD1000,500;PD" + std::string(400, '9') + ",0;PD0,0;");
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 0);
    EXPECT_FALSE(p.z.Ansicht.Seite_aktiv[0]);
    EXPECT_TRUE(p.z.Ansicht.Seite_aktiv[1]);
    EXPECT_EQ(p.z.Ansicht.Gewaehlte_Seite, 1);
    EXPECT_FALSE(p.z.Ansicht.Ebene_Links_aktiv);
    EXPECT_TRUE(p.z.Ansicht.Ebene_Rechts_aktiv && p.z.Ansicht.Ebene_Rechts_Haken);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Fehler #  6 wurde ausgelöst von Kelvaro\rÜberlauf");

    // Alone, the side leaves nothing enabled.
    Pruefstand q;
    q.Schreiben("k.plt", "PU0,0;PD" + std::string(400, '9') + ",0;");
    q.bed.dateien.push_back({false, q.Pfad("k.plt")});
    Datei_importieren(q.k, 0);
    EXPECT_EQ(q.z.Kontur.Tabelle[0].Zeilen(), 0);
    EXPECT_FALSE(q.z.Ansicht.Seite_aktiv[0] || q.z.Ansicht.Ebene_LR_aktiv);
}

TEST_F(Import, AbgebrochenerDialog)
{
    Importieren(0, "PU0,0;PD40,40;", "alt.plt");
    Importieren(1, "PU0,0;PD40,40;PD80,80", "rechts.plt");
    c.Tabelle[1].Objekt_L = {0, 0, 1, 2, 0};
    p.anz.aktualisiert = 0;
    // Cleared so the cancel comes from the file dialog and not from the unsaved-data question.
    c.Daten_geaendert = false;
    // The side is emptied although the dialog was cancelled.
    Datei_importieren(p.k, 0); // no answer scripted: cancelled
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 0);
    EXPECT_EQ(Seite(1), Importiert({{0, 0}, {1000, 1000}, {2000, 2000}}));
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Fehler #  32755 wurde ausgelöst von Kelvaro\rAbbrechen wurde gewählt.");
    EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
    // Name and title stay those of the last successful import.
    EXPECT_EQ(c.Letzter_Dateiname, p.Pfad("rechts.plt"));
    EXPECT_EQ(p.z.Ansicht.Fenstertitel, "Kelvaro 2002 " + p.Pfad("rechts.plt"));
    EXPECT_EQ(c.Aktuelle_Seite, Konturseite::Links);

    // A name that is no file stops quietly.
    for (const char* name : {"", "*.plt"}) {
        Importieren(1, "PU0,0");
        Datei_waehlen(1, name);
        EXPECT_EQ(c.Tabelle[1].Zeilen(), 0) << name;
        // The path from the preceding Importieren stays, and no further message is added.
        EXPECT_EQ(c.Dateipfad, p.Pfad("kontur.plt"));
    }
    EXPECT_EQ(p.bed.meldungen.size(), 1u);
}

// A file with more points than a side holds is refused whole, as one that
// fails part way: its first points alone are a contour cut short. (It was
// once taken in part, with a message that said so.)
TEST_F(Import, MehrPunkteAlsEineSeiteFasstWerdenAbgewiesen)
{
    // Offset and end row take two of the Max_Zeilen rows, so this many points fill a side exactly.
    const int passt = Konturtabelle::Max_Zeilen - 2;
    Importieren(0, Punktdatei(passt));
    EXPECT_EQ(c.Tabelle[0].Zeilen(), Konturtabelle::Max_Zeilen);
    EXPECT_TRUE(p.bed.meldungen.empty());

    // One point too many, followed by a 1 MiB number, is still refused whole.
    Importieren(0, Punktdatei(passt + 1) + "PU" + std::string(1 << 20, '1'));
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 0);
    EXPECT_FALSE(p.z.Ansicht.Seite_aktiv[0]);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Die Datei " + p.Pfad("kontur.plt") +
                                           " enthält mehr Punkte, als eine Seite aufnehmen kann (höchstens 32765 "
                                           "Punkte).\rDie Datei wurde nicht übernommen; die Seite ist leer.");
    EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
    EXPECT_EQ(p.bed.meldungen[0].symbol, Bedienung::Symbol::Information);
}

// Pieces of the file meet in the middle of numbers and commands.
TEST_F(Import, GrosseDateiUeberStueckgrenzen)
{
    std::string datei = "IN;SP1;";
    std::vector<std::pair<double, double>> punkte;
    for (int i = 0; i < 30000; ++i) {
        const long long x = (i * 7919LL) % 100003, y = (i * 104729LL) % 99991;
        datei += (i % 3 ? "PD" : "PA") + zahl::Ganzzahl_Text(x * 40) + "," + zahl::Ganzzahl_Text(y) + ".5;";
        // The expected values use the same order as the conversion, dividing before multiplying,
        // so the floors agree exactly.
        punkte.emplace_back(std::floor(x * 40.0 / 40000 * 1000000), std::floor((y + 0.5) / 40000 * 1000000));
    }
    // Larger than 5 << 16 bytes, so the file is read in several pieces.
    ASSERT_GT(datei.size(), 5u << 16);
    Importieren(0, datei);
    double min_x = INFINITY, min_y = INFINITY;
    for (const auto& pt : punkte) {
        min_x = std::min(min_x, pt.first);
        min_y = std::min(min_y, pt.second);
    }
    for (auto& pt : punkte)
        pt = {pt.first - min_x, pt.second - min_y};
    const Zeilen ist = Seite(0), soll = Importiert(punkte);
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t r = 0; r < ist.size(); ++r)
        ASSERT_EQ(ist[r], soll[r]) << r;
}

TEST_F(Import, WaehrendEinesSchnittsAbgelehnt)
{
    Importieren(0, "PU0,0;PD40,40");
    const Zeilen vorher = Seite(0);
    p.z.Bewegung.Auftrag_laeuft = true;
    p.bed.dateien.push_back({false, p.Pfad("kontur.plt")});
    Datei_importieren(p.k, 0);
    EXPECT_EQ(Seite(0), vorher);
    // Still only the dialog of the first import: the refusal comes before any file dialog.
    EXPECT_EQ(p.bed.dialoge.size(), 1u);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].knoepfe, Bedienung::Knoepfe::OK);
}

// An import over a side that holds unsaved data asks first; "Abbrechen"
// keeps the side, "Nein" replaces it. The other, empty side asks nothing.
TEST_F(Import, FragtVorDemErsetzenUngespeicherterDaten)
{
    Importieren(0, "PU0,0;PD40,40");
    const Zeilen vorher = Seite(0);
    ASSERT_TRUE(c.Daten_geaendert);
    p.bed.antworten = {Bedienung::Antwort::Abbrechen};
    p.Schreiben("zwei.plt", "PU0,0;PD80,0");
    p.bed.dateien.push_back({false, p.Pfad("zwei.plt")});
    Datei_importieren(p.k, 0);
    EXPECT_EQ(Seite(0), vorher);
    // The question comes before the file dialog, and Abbrechen opens none; the path queued above
    // is still unused.
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{"Datei ist noch nicht gespeichert"});
    EXPECT_EQ(p.bed.dialoge.size(), 1u);

    // Drops that unused entry so it is not taken by the next dialog.
    p.bed.dateien.clear();
    p.bed.meldungen.clear();
    p.bed.dateien.push_back({false, p.Pfad("zwei.plt")});
    // Side 1 holds nothing, so importing into it asks nothing.
    Datei_importieren(p.k, 1);
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_TRUE(c.Daten_geaendert);

    p.bed.antworten = {Bedienung::Antwort::Nein};
    p.bed.dateien.push_back({false, p.Pfad("zwei.plt")});
    Datei_importieren(p.k, 0);
    EXPECT_NE(Seite(0), vorher);
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{"Datei ist noch nicht gespeichert"});
}
