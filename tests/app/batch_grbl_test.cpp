#include "batchjob.h"
#include "support/grbl_pty.h"
#include "support/programmlauf.h"
#include "support/pruefstand.h"
#include "support/textzeilen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Grbl_Batch : ::testing::Test {
    Pruefstand p;

    void SetUp() override { Rechteckjob_importieren(p); }

    Programmlauf Schneiden(const Grbl_Pty& board, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args{"--config", p.dir.string(), "--port", "grbl:" + board.Geraet(), "cut"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(p.Pfad("job.sto"));
        args.push_back(p.Pfad("protokoll.txt"));
        return Ausfuehren(KELVARO_BATCH, args);
    }

    // The log's lines sent ("> ") in order, without times and real-time bytes.
    std::vector<std::string> Gesendete_Zeilen() const
    {
        std::vector<std::string> zeilen;
        for (const std::string& zeile : Zeilen(p.Lesen("protokoll.txt"))) {
            const size_t pfeil = zeile.find(" > ");
            if (pfeil != std::string::npos && zeile[pfeil + 3] != '[')
                zeilen.push_back(zeile.substr(pfeil + 3));
        }
        return zeilen;
    }
};

Grbl_Sim_Einstellungen Langsam()
{
    Grbl_Sim_Einstellungen e;
    e.zeitfaktor = 200;
    return e;
}

} // namespace

TEST_F(Grbl_Batch, StreamtUeberDieSerielleSchnittstelleUndProtokolliert)
{
    Grbl_Pty board(Langsam());
    const auto lauf = Schneiden(board);
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_NE(lauf.fehlerausgabe.find("Fertig: daten wurden geschnitten"), std::string::npos) << lauf.fehlerausgabe;

    const std::vector<std::string> gesendet = Gesendete_Zeilen();
    board.Mit([&](Grbl_Simulator& sim) {
        // Every line the program sent was answered "ok", in order: the stream
        // and then the wire off at the program's end.
        EXPECT_EQ(sim.Angenommene_Zeilen(), gesendet);
        EXPECT_EQ(sim.Ueberlaeufe(), 0u);
        EXPECT_EQ(sim.Arbeitsposition(), (Grbl_Achsen{0, 0, 0, 0}));
        EXPECT_FALSE(sim.Spindel_an());
        EXPECT_EQ(sim.Zustand(), "Idle");
    });
    ASSERT_GT(gesendet.size(), 10u);
    // The settings read at connect, then the job.
    EXPECT_EQ(gesendet[0], "$$");
    EXPECT_EQ(gesendet[1], "G21");
    EXPECT_EQ(std::count(gesendet.begin(), gesendet.end(), "M3 S1000"), 1);
    // The log has times and the answers.
    const std::string log = p.Lesen("protokoll.txt");
    EXPECT_EQ(log.find("     0.000 < Grbl 1.1h"), 0u) << log.substr(0, 200);
    EXPECT_NE(log.find(" < ok\n"), std::string::npos);
    EXPECT_NE(log.find(" > [?]\n"), std::string::npos);
}

TEST_F(Grbl_Batch, AlarmUndHaltEndenMitAusgeschaltetemDraht)
{
    {
        // The move to row 3 ends: feed hold, reset, M5, the place said.
        Grbl_Pty board(Langsam());
        const auto lauf = Schneiden(board, {"--stop-after", "3"});
        EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
        EXPECT_NE(lauf.fehlerausgabe.find("Schneiden abgebrochen: Der Schnitt wurde abgebrochen bei Zeile 3"),
                  std::string::npos)
            << lauf.fehlerausgabe;
        EXPECT_NE(lauf.fehlerausgabe.find("Die Schlitten stehen bei links X "), std::string::npos);
        board.Mit([](Grbl_Simulator& sim) {
            const std::string& rt = sim.Echtzeitbefehle();
            EXPECT_LT(rt.find('!'), rt.find('\x18'));
            EXPECT_FALSE(sim.Spindel_an());
            EXPECT_EQ(sim.Zustand(), "Idle");  // held before the reset
            EXPECT_EQ(sim.Angenommene_Zeilen().back(), "M5");
        });
    }
    {
        Grbl_Pty board(Langsam(), [](Grbl_Simulator& sim) { sim.Alarm_bei_Zeile(12, 1); });
        const auto lauf = Schneiden(board);
        EXPECT_EQ(lauf.status, 1);
        EXPECT_NE(lauf.fehlerausgabe.find("GRBL-Alarm: Die GRBL-Steuerung meldet ALARM:1 – Endschalter ausgelöst"),
                  std::string::npos)
            << lauf.fehlerausgabe;
        EXPECT_NE(lauf.fehlerausgabe.find("Der Draht ist aus"), std::string::npos);
        board.Mit([](Grbl_Simulator& sim) { EXPECT_FALSE(sim.Spindel_an()); });
    }
}

TEST(Grbl_Batch_Aufruf, OhneSteuerungWirdNichtGeschnitten)
{
    Pruefstand p;
    for (const char* wahl : {"grbl:", "grbl:/dev/ttyUSB0,zwei", "parport0"})
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, {"--port", wahl, "cut", "a.sto", "b.log"}).status, 2) << wahl;
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "--port", "grbl:/dev/kelvaro-fehlt", "cut",
                                                 p.Pfad("job.sto"), p.Pfad("protokoll.txt")});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehlerausgabe.find("Die GRBL-Steuerung an /dev/kelvaro-fehlt, 115200 Baud antwortet nicht"),
              std::string::npos)
        << lauf.fehlerausgabe;
}
