#include "base/dateien.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A device, pipe or folder already there keeps its name, so that the writer
// refuses it; "/dev/null" once became a new file "/dev/null.sto".
TEST(Mit_Endung, GeraeteBehaltenIhrenNamen)
{
    Pruefstand p;
    ASSERT_EQ(::mkfifo(p.Pfad("rohr").c_str(), 0600), 0);
    fs::create_directory(p.dir / "ordner");
    p.Schreiben("datei", "x");
    fs::create_symlink("rohr", p.dir / "zum-rohr");
    for (const std::string& pfad : {std::string("/dev/null"), p.Pfad("rohr"), p.Pfad("ordner"), p.Pfad("zum-rohr")})
        EXPECT_EQ(Mit_Endung(pfad, ".sto"), pfad);
    EXPECT_EQ(Mit_Endung(p.Pfad("datei"), ".sto"), p.Pfad("datei") + ".sto");
}

namespace {

// What a folder holds besides the given names.
std::vector<std::string> Uebrige(const fs::path& ordner, const std::vector<std::string>& bekannt)
{
    std::vector<std::string> rest;
    for (const auto& e : fs::directory_iterator(ordner)) {
        const std::string name = e.path().filename().string();
        if (std::find(bekannt.begin(), bekannt.end(), name) == bekannt.end())
            rest.push_back(name);
    }
    return rest;
}

} // namespace

// The longest names the file system takes are written and replaced too: the
// temporary beside them once took the name plus seven bytes, beyond the
// limit ("Pfad nicht gefunden" for names of 249 to 255 bytes).
TEST(Dateiinhalt_schreiben, LangeNamen)
{
    Pruefstand p;
    std::vector<std::string> namen;
    for (size_t laenge = 245; laenge <= 255; ++laenge)
        namen.push_back(std::string(laenge - 4, 'n') + ".sto");
    // Two-byte characters up to the limit, so a temporary's name cut short
    // must not end inside one.
    std::string umlaute;
    while (umlaute.size() + 2 <= 251)
        umlaute += "ü";
    namen.push_back(umlaute + ".sto");
    for (const std::string& name : namen) {
        ASSERT_LE(name.size(), 255u);
        EXPECT_FALSE(Dateiinhalt_schreiben(p.Pfad(name), "erst")) << name.size();
        EXPECT_FALSE(Dateiinhalt_schreiben(p.Pfad(name), "dann")) << name.size();
        EXPECT_EQ(p.Lesen(name), "dann") << name.size();
    }
    EXPECT_EQ(Uebrige(p.dir, namen), std::vector<std::string>{});
}

// A program killed while it saves leaves the old file whole and no
// temporary beside it. The kill comes from the system: past a file size
// limit a write raises SIGXFSZ, which ends the process in the middle.
TEST(Dateiinhalt_schreiben, AbbruchMittenImSchreibenHinterlaesstNichts)
{
    Pruefstand p;
#ifdef O_TMPFILE
    const int probe = ::open(p.dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0)
        GTEST_SKIP() << "das Dateisystem kennt keine namenlosen Dateien";
    ::close(probe);
#else
    GTEST_SKIP() << "das System kennt keine namenlosen Dateien";
#endif
    p.Schreiben("job.sto", "alt");
    const std::string gross(1 << 20, 'x');
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const rlimit kein_kern{0, 0};
        ::setrlimit(RLIMIT_CORE, &kein_kern);
        const rlimit klein{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &klein);
        Dateiinhalt_schreiben(p.Pfad("job.sto"), gross);
        Dateiinhalt_schreiben(p.Pfad("neu.sto"), gross);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(p.Lesen("job.sto"), "alt");
    EXPECT_EQ(Uebrige(p.dir, {"job.sto"}), std::vector<std::string>{});
}
