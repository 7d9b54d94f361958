/*
 * Checks two things: how a port choice string is parsed into a GRBL connection, and how the
 * connection is written to and read back from Verbindung_Datei.
 */
#include "config/verbindung_datei.h"

#include "support/pruefstand.h"

#include <gtest/gtest.h>

TEST(Verbindung, PortwahlGrbl)
{
    struct Fall {
        const char* wahl;
        bool grbl;
        const char* geraet;
        int baud;
        bool fehler;
    };
    // Only "grbl:" choices with a device path beginning at "/" give a value, with baud 115200 when
    // none is given. Any other text without that prefix yields neither a value nor an error. A
    // "grbl:" choice with no device, a relative device, or a baud that is not a whole number or is
    // too low (300) sets the error text.
    for (const Fall& f : {Fall{"grbl:/dev/ttyUSB0", true, "/dev/ttyUSB0", 115200, false},
                          Fall{"grbl:/dev/ttyACM1,57600", true, "/dev/ttyACM1", 57600, false},
                          Fall{"sim", false, "", 0, false},
                          Fall{"/dev/parport0", false, "", 0, false},
                          Fall{"grbl:", false, "", 0, true},
                          Fall{"grbl:ttyUSB0", false, "", 0, true},
                          Fall{"grbl:/dev/ttyUSB0,fast", false, "", 0, true},
                          Fall{"grbl:/dev/ttyUSB0,300", false, "", 0, true},
                          Fall{"grbl:/dev/ttyUSB0,115200.5", false, "", 0, true}}) {
        std::string fehler;
        const auto v = Grbl_Wahl_lesen(f.wahl, fehler);
        EXPECT_EQ(v.has_value(), f.grbl) << f.wahl;
        EXPECT_EQ(!fehler.empty(), f.fehler) << f.wahl;
        if (v) {
            EXPECT_EQ(v->Geraet, f.geraet);
            EXPECT_EQ(v->Baud, f.baud);
        }
    }
}

TEST(Verbindung, DateiSchreibenUndLesen)
{
    Pruefstand p;
    // The parallel port without a file writes none.
    Verbindung_schreiben(p.k);
    // The default connection (parallel port) writes no file at all.
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Verbindung_Datei)));

    p.z.Konfig.Verbindung = {true, "/dev/ttyACM0", 250000};
    Verbindung_schreiben(p.k);
    // The file starts with a comment line and uses CRLF line ends, one key=value per line.
    EXPECT_EQ(p.Lesen(Verbindung_Datei), "; Maschinenanschluss: Parallelport oder GRBL (serielle Schnittstelle)\r\n"
                                         "Anschluss=GRBL\r\nGeraet=/dev/ttyACM0\r\nBaud=250000\r\n");
    p.z.Konfig.Verbindung = {};
    Verbindung_lesen(p.k);
    EXPECT_EQ(p.z.Konfig.Verbindung, (Maschinenverbindung{true, "/dev/ttyACM0", 250000}));
    EXPECT_TRUE(p.bed.meldungen.empty());

    // Values that cannot be used are said and keep their defaults.
    p.Schreiben(Verbindung_Datei, "Anschluss=USB\r\nGeraet=ttyS0\r\nBaud=12\r\n");
    Verbindung_lesen(p.k);
    // Each of the three unusable values is reported separately, and the connection falls back to
    // the default.
    EXPECT_EQ(p.z.Konfig.Verbindung, Maschinenverbindung{});
    EXPECT_EQ(p.bed.meldungen.size(), 3u);
}
