/*
 * Tests choosing a parallel port and the configuration directory. A base address is found as a
 * /dev/parport device by reading base-addr files in per-port directories, built here inside the
 * test stand's directory p.dir. When no usable device is found, or "sim" is chosen, Portanschluss
 * runs a simulated port and says so in its description. Konfigurationsverzeichnis_waehlen picks a
 * given directory, the program's directory or one under XDG_CONFIG_HOME.
 */
#include "app/konfigurationsverzeichnis.h"
#include "platform/portanschluss.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(Portanschluss, WaehltGeraetNachBasisadresse)
{
    Pruefstand p;
    // A base-addr file may list several addresses separated by whitespace; 888 matches as the
    // first entry of parport0.
    for (const auto& [name, basis] : {std::pair{"parport0", "888\t1912\n"}, std::pair{"parport1", "632\n"}}) {
        fs::create_directories(p.dir / name);
        std::ofstream(p.dir / name / "base-addr") << basis;
    }
    // The device path is "/dev/" followed by the matching directory's name.
    EXPECT_EQ(Ppdev_Geraet_fuer_Adresse(888, p.dir.string()), "/dev/parport0");
    EXPECT_EQ(Ppdev_Geraet_fuer_Adresse(632, p.dir.string()), "/dev/parport1");
    EXPECT_FALSE(Ppdev_Geraet_fuer_Adresse(956, p.dir.string()).has_value());
    // An address listed nowhere and a missing root both give no device.
    EXPECT_FALSE(Ppdev_Geraet_fuer_Adresse(888, (p.dir / "fehlt").string()).has_value());
}

TEST(Portanschluss, OhneHardwareSimuliertUndSagtEs)
{
    Pruefstand p;
    // An empty device choice searches the given root; with no ports there the port is simulated.
    Portanschluss automatisch("", (p.dir / "keinport").string());
    automatisch.Basisadresse_melden(888);
    EXPECT_FALSE(automatisch.Hardware());
    EXPECT_NE(automatisch.Beschreibung().find("simuliert"), std::string::npos);
    automatisch.PortOut(888, 5);
    EXPECT_EQ(automatisch.Simulation().Register(888), 5);
    // The simulated port reads 128 at 889.
    EXPECT_EQ(automatisch.PortIn(889), 128);

    // A named device that does not exist also falls back to simulation, and the description names
    // it.
    Portanschluss geraet((p.dir / "kein-geraet").string());
    geraet.Basisadresse_melden(888);
    EXPECT_FALSE(geraet.Hardware());
    EXPECT_NE(geraet.Beschreibung().find("kein-geraet"), std::string::npos);

    // "sim:" followed by a path chooses simulation and writes a trace file there; "sim" alone
    // writes none.
    Portanschluss mit_spur("sim:" + p.Pfad("spur"));
    mit_spur.Basisadresse_melden(888);
    mit_spur.PortOut(890, 1);
    EXPECT_EQ(mit_spur.Spurdatei(), p.Pfad("spur"));
    EXPECT_EQ(mit_spur.Simulation().Register(890), 1);
    EXPECT_EQ(mit_spur.Beschreibung(), "Parallelport simuliert (so gewählt), Spur in " + p.Pfad("spur"));
    Portanschluss ohne_spur("sim");
    ohne_spur.Basisadresse_melden(888);
    EXPECT_EQ(ohne_spur.Beschreibung(), "Parallelport simuliert (so gewählt)");
}

TEST(Konfigurationsverzeichnis, Auswahl)
{
    Pruefstand p;
    // A directory given that does not exist yet is created, so the files can
    // be written there.
    const std::string gewaehlt = (p.dir / "neu" / "tief").string();
    // A given directory that is missing is created and returned.
    EXPECT_EQ(Konfigurationsverzeichnis_waehlen(gewaehlt, p.dir.string()), gewaehlt);
    EXPECT_TRUE(fs::is_directory(gewaehlt));
    // With no choice a writable program directory is used.
    EXPECT_EQ(Konfigurationsverzeichnis_waehlen("", p.dir.string()), p.dir.string());
    // A directory the program may not write: the user's configuration directory.
    const std::string alt = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    ::setenv("XDG_CONFIG_HOME", p.dir.c_str(), 1);
    EXPECT_EQ(Konfigurationsverzeichnis_waehlen("", "/proc/nicht-schreibbar"), (p.dir / "kelvaro").string());
    EXPECT_TRUE(fs::is_directory(p.dir / "kelvaro"));
    // An installed program, even one its user may write (root): never among
    // the programs.
    fs::create_directories(p.dir / "usr" / "bin");
    fs::create_directories(p.dir / "usr" / "share" / "kelvaro");
    // Under usr/bin with a matching usr/share directory, the configuration directory is used even
    // though the test can write there.
    EXPECT_EQ(Konfigurationsverzeichnis_waehlen("", (p.dir / "usr" / "bin").string()), (p.dir / "kelvaro").string());
    if (alt.empty())
        ::unsetenv("XDG_CONFIG_HOME");
    else
        ::setenv("XDG_CONFIG_HOME", alt.c_str(), 1);
}
