/*
 * Tests for Programmstart and Programmende. Each case builds a Pruefstand, writes or breaks
 * configuration files in its directory, runs the start or end on p.k, and then checks three
 * things: the messages collected by p.bed, the port writes reported by Schreibvorgaenge, and the
 * state in p.z. The start's messages and port writes depend on which files exist and what they
 * hold.
 */
#include "app/programmstart.h"

#include "config/maschinendaten.h"
#include "config/schnittfuge_datei.h"
#include "config/verbindung_datei.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Schreib = std::vector<std::pair<int, int>>;

// A whole machine data file: the defaults with these three sections.
std::string Parameterdatei(const std::string& inversion, int signalform, int portadresse)
{
    // The inversion text goes right after the first line, so callers pass exactly three lines, one
    // flag each.
    return "PIN 1 PIN 16 PIN17\r\n" + inversion + "Form der Signalausgabe\r\n " + std::to_string(signalform) +
           " \r\nDrehrichtung der Motoren\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"
           "Verzogerungszeiten:\r\n 1000000\r\n 250 \r\n 80 \r\n 1\r\n"
           "Vollsteps der Motoren:\r\n 200 \r\n 200 \r\n 200 \r\n 200 \r\n"
           "Spindelsteigung   XR:\r\n 1.25\r\nSpindelsteigung   YR:\r\n 1.25\r\n"
           "Spindelsteigung   XL:\r\n 1.25\r\nSpindelsteigung   YL:\r\n 1.25\r\n"
           "Spindel Spiel in Steps :\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"
           "Arbeitsbereich  in mm  :\r\n 600 \r\n 300 \r\n 600 \r\n 300 \r\n"
           "Port Adresse\r\n " + std::to_string(portadresse) + " \r\n";
}

} // namespace

TEST(Programmstart, ErsterStartInLeeremVerzeichnis)
{
    Pruefstand p;
    Programmstart(p.k);
    const std::vector<std::string> titel{"Daten Fehlen", "Daten Eintragen", "Fehler"};
    EXPECT_EQ(p.bed.Titel(), titel);
    EXPECT_EQ(p.bed.meldungen[0].text, "Ausgabe wurde auf Industriestandart vorbesetzt");
    for (const char* datei : {Portbelegung_Datei, Maschinendaten_Datei, Materialdaten_Datei})
        EXPECT_FALSE(p.Lesen(datei).empty()) << datei;
    // With no machine data, the start writes 0 to port address 888 and to address 890.
    EXPECT_EQ(p.Schreibvorgaenge(), (Schreib{{888, 0}, {890, 0}}));
    EXPECT_EQ(p.z.Kontur.Aktuelle_Seite, Konturseite::Unbestimmt);
    EXPECT_EQ(p.z.Bewegung.Geschwindigkeitsfaktor, 1);
    EXPECT_TRUE(p.z.Bewegung.Parallel_fahren);
    EXPECT_FALSE(p.z.Ansicht.Init_sichtbar);
    // Files created at the first start are no files replaced by defaults.
    EXPECT_TRUE(p.z.Konfig.Ersetzt_durch_Vorgaben.empty());

    // The second start finds everything in place and says nothing.
    Pruefstand q;
    // Reusing the first stand's directory means the second start finds the files that the first
    // one created.
    q.z.Konfig.Verzeichnis = p.z.Konfig.Verzeichnis;
    Programmstart(q.k);
    EXPECT_TRUE(q.bed.meldungen.empty());
}

// Every configuration file that is there but cannot be read, so that
// defaults take the place of some or all of its values, is noted for the
// batch tool, which must not drive on them.
TEST(Programmstart, ErsetzteDateienWerdenVermerkt)
{
    struct Fall {
        const char* datei;
        const char* inhalt;  // nullptr: a directory in the file's place
    };
    const Fall faelle[] = {
        {Portbelegung_Datei, " 1 \r\n x \r\n"},
        {Maschinendaten_Datei, "Müll"},
        {Maschinendaten_Datei, nullptr},
        {Materialdaten_Datei, "x\r\n 0 \r\n"},
        {Schnittfuge_Datei, "Schnittfuge_links=-1\n"},
        {Schnittfuge_Datei, nullptr},
        {Verbindung_Datei, "Baud=5\n"},
        {Verbindung_Datei, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + (f.inhalt ? "" : " (Verzeichnis)"));
        Pruefstand p;
        Maschinendaten_schreiben(p.k);
        Portbelegung_schreiben(p.k);
        Materialdaten_schreiben(p.k);
        if (f.inhalt)
            p.Schreiben(f.datei, f.inhalt);
        else {
            // The helpers above have already written some of these files, and a directory cannot
            // be created while a file holds its path, so the file is removed first.
            std::filesystem::remove(p.dir / f.datei);
            std::filesystem::create_directory(p.dir / f.datei);
        }
        Programmstart(p.k);
        EXPECT_FALSE(p.bed.meldungen.empty());
        // Exactly one entry is expected: the broken file, and none of the others.
        EXPECT_EQ(p.z.Konfig.Ersetzt_durch_Vorgaben, std::vector<std::string>{f.datei});
    }
}

TEST(Programmstart, SteuerbyteFolgtDenInversionen)
{
    // The first flag adds 1, the second 4 and the third 8 to the byte, so all three set give 1+4+8
    // = 13.
    const std::pair<const char*, int> faelle[] = {
        {" 0 \r\n 0 \r\n 0 \r\n", 0}, {" 1 \r\n 0 \r\n 0 \r\n", 1}, {" 0 \r\n 1 \r\n 0 \r\n", 4},
        {" 0 \r\n 0 \r\n 1 \r\n", 8}, {" 1 \r\n 1 \r\n 1 \r\n", 13},
    };
    for (const auto& [inversion, byte] : faelle) {
        Pruefstand p;
        p.Schreiben(Maschinendaten_Datei, Parameterdatei(inversion, 0, 632));
        Programmstart(p.k);
        EXPECT_TRUE(p.bed.Titel() == std::vector<std::string>({"Daten Fehlen"})) << inversion;
        // With port address 632, the writes go to 632 and then to 632+2 = 634, as 888 and 890 do
        // by default.
        EXPECT_EQ(p.Schreibvorgaenge(), (Schreib{{632, 0}, {634, byte}})) << inversion;
    }
}

TEST(Programmstart, UnipolareMotorenWerdenStromlos)
{
    Pruefstand p;
    p.Schreiben(Maschinendaten_Datei, Parameterdatei(" 0 \r\n 0 \r\n 0 \r\n", 1, 888));
    Programmstart(p.k);
    EXPECT_TRUE(p.z.Ansicht.Init_sichtbar);
    // Signal form 1 follows the two start writes with 16, 32, 64 and 128 to the base address, each
    // one followed by a 0.
    EXPECT_EQ(p.Schreibvorgaenge(), (Schreib{{888, 0}, {890, 0}, {888, 16}, {888, 0}, {888, 32}, {888, 0},
                                             {888, 64}, {888, 0}, {888, 128}, {888, 0}}));
}

TEST(Programmende, DrahtGehtAus)
{
    Pruefstand p;
    p.Schreiben(Maschinendaten_Datei, Parameterdatei(" 1 \r\n 0 \r\n 0 \r\n", 0, 888));
    Programmstart(p.k);
    p.z.Port.Draht_an = 1;
    // The trace is cleared so that only the writes made by Programmende are compared.
    p.port.Spur_leeren();
    Programmende(p.k);
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    // Wire inversion set: logical off is the active level.
    EXPECT_EQ(p.Schreibvorgaenge(), (Schreib{{890, 1}}));
}
