#include "config/maschinendaten.h"
#include "contour/schnittdatei.h"
#include "support/programmlauf.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

// The desktop program reaches its event loop headless and switches the wire
// off on the port when it ends.
TEST(Programm, StartetUndSchaltetDenDrahtBeimEndeAus)
{
    Pruefstand p;
    Maschinendaten_schreiben(p.k);
    Portbelegung_schreiben(p.k);
    Materialdaten_schreiben(p.k);
    const auto lauf = Ausfuehren(KELVARO_PROGRAMM,
                                 {"--config", p.dir.string(), "--port", "sim:" + p.Pfad("spur.txt"), "--beenden-nach-start"},
                                 "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    const std::string spur = p.Lesen("spur.txt");
    EXPECT_EQ(spur.rfind("888 0 0.000\n890 0 ", 0), 0u) << spur;
    const size_t letzte = spur.rfind("\n", spur.size() - 2);
    EXPECT_EQ(spur.substr(letzte + 1, 6), "890 0 ");
    EXPECT_EQ(std::count(spur.begin(), spur.end(), '\n'), 3);
}

// A trace that cannot be written is said at start, and the program runs on.
TEST(Programm, NichtSchreibbareSpurWirdBeimStartGemeldet)
{
    Pruefstand p;
    Maschinendaten_schreiben(p.k);
    Portbelegung_schreiben(p.k);
    Materialdaten_schreiben(p.k);
    const auto lauf =
        Ausfuehren(KELVARO_PROGRAMM,
                   {"--config", p.dir.string(), "--port", "sim:" + p.Pfad("fehlt/spur.txt"), "--beenden-nach-start"},
                   "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_NE(lauf.fehlerausgabe.find("kelvaro: Spur nicht möglich: " + p.Pfad("fehlt/spur.txt") +
                                      ": Pfad nicht gefunden"),
              std::string::npos)
        << lauf.fehlerausgabe;
}

// Asked on a terminal without a display, the program answers and ends
// before the toolkit looks for a screen (which would abort it).
TEST(Programm, HilfeUndVersionOhneBildschirm)
{
    for (const char* frage : {"--help", "--version", "-h"})
        EXPECT_EQ(Ausfuehren(KELVARO_PROGRAMM, {frage}, "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb").status, 0)
            << frage;
    // Anything else still reaches the toolkit, which finds no screen.
    EXPECT_NE(Ausfuehren(KELVARO_PROGRAMM, {"--beenden-nach-start"},
                         "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb")
                  .status,
              0);
}

// The desktop's SIGTERM ends the program the normal way, without a question
// that would block the shutdown, and the wire goes off on the port.
TEST(Programm, SigtermBeendetOhneFrage)
{
    Pruefstand p;
    Maschinendaten_schreiben(p.k);
    Portbelegung_schreiben(p.k);
    Materialdaten_schreiben(p.k);
    const std::string befehl = "QT_QPA_PLATFORM=offscreen '" + std::string(KELVARO_PROGRAMM) + "' --config '" +
                               p.dir.string() + "' --port 'sim:" + p.Pfad("spur.txt") +
                               "' & programm=$!; sleep 1; kill -TERM $programm; wait $programm";
    const auto lauf = Ausfuehren("sh", {"-c", befehl});
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    const std::string spur = p.Lesen("spur.txt");
    const size_t letzte = spur.rfind("\n", spur.size() - 2);
    EXPECT_EQ(spur.substr(letzte + 1, 6), "890 0 ");
}

// A cut file named on the command line (what a file manager passes) is
// opened at start: it is the job then, and so heads the recent files. A
// second name is a call error.
TEST(Programm, OeffnetDieGenannteSchnittdatei)
{
    Pruefstand p;
    Maschinendaten_schreiben(p.k);
    Portbelegung_schreiben(p.k);
    Materialdaten_schreiben(p.k);
    p.Rechteckjob_laden();
    p.z.Kontur.Dateipfad = p.Pfad("flügel.sto");
    ASSERT_TRUE(Datei_schreiben(p.k));
    const std::string befehl = "cd '" + p.dir.string() + "' && QT_QPA_PLATFORM=offscreen '" +
                               std::string(KELVARO_PROGRAMM) + "' --config '" + p.dir.string() +
                               "' --port sim flügel.sto & programm=$!; sleep 1; kill -TERM $programm; wait $programm";
    const auto lauf = Ausfuehren("sh", {"-c", befehl});
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_EQ(p.Lesen("Kelvaro_Zuletzt.INI"), p.Pfad("flügel.sto") + "\n");
    EXPECT_EQ(Ausfuehren(KELVARO_PROGRAMM, {"a.sto", "b.sto"}, "QT_QPA_PLATFORM=offscreen").status, 2);
}
