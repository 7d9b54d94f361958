#include "base/dateien.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;

// Documents are replaced whole, through links, and never put a plain file in
// place of a device or a pipe.
TEST(Dateiinhalt_schreiben, FolgtVerweisenUndLaesstGeraeteInRuhe)
{
    Pruefstand p;
    fs::create_directory(p.dir / "echt");
    p.Schreiben("echt/job.sto", "alt");
    fs::create_symlink("echt/job.sto", p.dir / "verweis.sto");
    fs::create_symlink(p.dir / "verweis.sto", p.dir / "kette.sto");
    fs::create_symlink("echt/neu.sto", p.dir / "ins-leere.sto");

    EXPECT_FALSE(Dateiinhalt_schreiben(p.Pfad("kette.sto"), "neu"));
    EXPECT_EQ(p.Lesen("echt/job.sto"), "neu");
    EXPECT_TRUE(fs::is_symlink(p.dir / "verweis.sto"));
    EXPECT_TRUE(fs::is_symlink(p.dir / "kette.sto"));
    EXPECT_FALSE(Dateiinhalt_schreiben(p.Pfad("ins-leere.sto"), "erst"));
    EXPECT_EQ(p.Lesen("echt/neu.sto"), "erst");
    EXPECT_TRUE(fs::is_symlink(p.dir / "ins-leere.sto"));

    ASSERT_EQ(::mkfifo(p.Pfad("rohr").c_str(), 0600), 0);
    fs::create_directory(p.dir / "ordner.sto");
    fs::create_symlink("rohr", p.dir / "zum-rohr");
    for (const char* name : {"rohr", "ordner.sto", "zum-rohr"}) {
        const auto fehler = Dateiinhalt_schreiben(p.Pfad(name), "x");
        ASSERT_TRUE(fehler.has_value()) << name;
        EXPECT_EQ(fehler->Beschreibung, "Fehler beim Zugriff auf Pfad/Datei: keine gewöhnliche Datei");
    }
    EXPECT_TRUE(fs::is_fifo(p.dir / "rohr"));
    EXPECT_TRUE(fs::is_directory(p.dir / "ordner.sto"));
    // Nothing left behind beside them.
    int dateien = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(p.dir))
        ++dateien;
    EXPECT_EQ(dateien, 7);
}

TEST(Protokolldatei, SchreibtAuchInGeraete)
{
    Pruefstand p;
    Protokolldatei log;
    ASSERT_FALSE(log.Oeffnen("/dev/null"));
    log.Schreiben("nichts");
    EXPECT_FALSE(log.Schliessen());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_FALSE(log.Oeffnen(p.Pfad("spur")));
    log.Schreiben("a ");
    log.Schreiben("b\n");
    EXPECT_FALSE(log.Schliessen());
    EXPECT_EQ(p.Lesen("spur"), "a b\n");

    const auto fehler = log.Oeffnen(p.Pfad("fehlt/spur"));
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(fehler->Nummer, dateifehler::Pfad);
}

TEST(Mit_Endung, NurOhneEndung)
{
    EXPECT_EQ(Mit_Endung("/a/job", ".sto"), "/a/job.sto");
    EXPECT_EQ(Mit_Endung("/a.b/job", ".sto"), "/a.b/job.sto");
    EXPECT_EQ(Mit_Endung("/a/job.STO", ".sto"), "/a/job.STO");
    EXPECT_EQ(Mit_Endung("/a/job.v2", ".sto"), "/a/job.v2");
}
