#include "batchjob.h"
#include "base/zahlen.h"
#include "support/grbl_pty.h"
#include "support/programmlauf.h"
#include "support/pruefstand.h"
#include "support/textzeilen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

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

    // The cut as above, and `signal` sent to the batch tool once `wann`
    // holds for the board.
    Programmlauf Schneiden_mit_Signal(Grbl_Pty& board, int signal, const std::function<bool(Grbl_Simulator&)>& wann)
    {
        const std::string pid = p.Pfad("pid");
        std::vector<std::string> args{"-c", "p=$1; shift; \"$@\" & echo $! > \"$p\"; wait $!", "sh", pid, KELVARO_BATCH,
                                      "--config", p.dir.string(), "--port", "grbl:" + board.Geraet(), "cut",
                                      p.Pfad("job.sto"), p.Pfad("protokoll.txt")};
        Programmlauf lauf;
        std::thread t([&] { lauf = Ausfuehren("/bin/sh", args); });
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!board.Mit(wann) && std::chrono::steady_clock::now() < frist)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        int nummer = 0;
        std::ifstream(pid) >> nummer;
        EXPECT_GT(nummer, 0);
        if (nummer > 0)
            ::kill(nummer, signal);
        t.join();
        return lauf;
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

// The calibration cut streamed as "cut" streams a job: the slots at their
// speeds, the wire on once and off at the end, the carriages home.
TEST_F(Grbl_Batch, KalibrierschnittWirdGestreamt)
{
    Grbl_Pty board(Langsam());
    const auto lauf =
        Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "--port", "grbl:" + board.Geraet(), "calibrate",
                                   "--speeds", "50,100", "--depth", "10", "--output", "cut", p.Pfad("protokoll.txt")});
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_NE(lauf.fehlerausgabe.find("Fertig: Der Kalibrierschnitt ist fertig."), std::string::npos)
        << lauf.fehlerausgabe;
    const std::vector<std::string> gesendet = Gesendete_Zeilen();
    EXPECT_EQ(std::count(gesendet.begin(), gesendet.end(), "M3 S1000"), 1);
    // GRBL measures F along all four axes: both carriages at 50 mm/min
    // straight down is F = 50 * sqrt(2); down and back up, two such moves.
    EXPECT_EQ(std::count_if(gesendet.begin(), gesendet.end(),
                            [](const std::string& z) { return z.ends_with(" F70.7107"); }),
              2)
        << ::testing::PrintToString(gesendet);
    board.Mit([&](Grbl_Simulator& sim) {
        EXPECT_EQ(sim.Angenommene_Zeilen(), gesendet);
        EXPECT_EQ(sim.Arbeitsposition(), (Grbl_Achsen{0, 0, 0, 0}));
        EXPECT_FALSE(sim.Spindel_an());
    });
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
    Vorgaben_anlegen(p);
    for (const char* wahl : {"grbl:", "grbl:/dev/ttyUSB0,zwei", "parport0"})
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, {"--port", wahl, "cut", "a.sto", "b.log"}).status, 2) << wahl;
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "--port", "grbl:/dev/kelvaro-fehlt", "cut",
                                                 p.Pfad("job.sto"), p.Pfad("protokoll.txt")});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehlerausgabe.find("Die GRBL-Steuerung an /dev/kelvaro-fehlt, 115200 Baud antwortet nicht"),
              std::string::npos)
        << lauf.fehlerausgabe;
}

// A board lost in the middle of the cut: the line hung up (cable pulled,
// power gone) or the board silent. The tool ends at once with the warning,
// exit 1, the reset and "M5" sent where the line takes them; it never spins
// on a dead line nor fills its log.
TEST_F(Grbl_Batch, EineVerloreneSteuerungBeendetDenSchnitt)
{
    struct Fall {
        const char* name;
        bool auflegen;
        const char* text;
    };
    for (const Fall& f : {Fall{"aufgelegt", true, "GRBL-Verbindung: Die Verbindung zur GRBL-Steuerung ist abgerissen."},
                          Fall{"verstummt", false, "GRBL-Verbindung: Die GRBL-Steuerung antwortet nicht mehr"}}) {
        SCOPED_TRACE(f.name);
        // Line 12 of the board's count: the wire is on.
        Grbl_Pty board(Langsam(), [&](Grbl_Simulator& sim) {
            if (f.auflegen)
                sim.Auflegen_bei_Zeile(12);
            else
                sim.Verstummen_bei_Zeile(12);
        });
        const auto beginn = std::chrono::steady_clock::now();
        const auto lauf = Schneiden(board);
        const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
        EXPECT_EQ(lauf.status, 1);
        EXPECT_NE(lauf.fehlerausgabe.find(f.text), std::string::npos) << lauf.fehlerausgabe;
        EXPECT_NE(lauf.fehlerausgabe.find("Bitte den Heizstrom von Hand ausschalten!"), std::string::npos);
        EXPECT_EQ(lauf.fehlerausgabe.find("Fertig"), std::string::npos);
        EXPECT_LT(sekunden, 10);
        const std::string log = p.Lesen("protokoll.txt");
        EXPECT_LT(log.size(), 100000u);
        if (!f.auflegen) {
            const size_t letzte_antwort = log.rfind(" < ");
            const size_t reset = log.find("> [Ctrl-X Zurücksetzen]", letzte_antwort);
            ASSERT_NE(reset, std::string::npos) << log.substr(log.size() - std::min<size_t>(log.size(), 500));
            EXPECT_NE(log.find("> M5\n", reset), std::string::npos);
        }
    }
}

// SIGHUP while the job streams goes the way of the stop key: feed hold, the
// reset once the carriages stand, "M5" and the heating confirmed off; the
// run fails.
TEST_F(Grbl_Batch, SighupHaeltDenStromAn)
{
    Grbl_Sim_Einstellungen e;
    e.zeitfaktor = 20;
    Grbl_Pty board(e);
    const auto lauf = Schneiden_mit_Signal(board, SIGHUP, [](Grbl_Simulator& sim) { return sim.Spindel_an(); });
    EXPECT_EQ(lauf.status, 1) << lauf.fehlerausgabe;
    EXPECT_NE(lauf.fehlerausgabe.find("Schneiden abgebrochen: Der Schnitt wurde abgebrochen bei Zeile "),
              std::string::npos)
        << lauf.fehlerausgabe;
    EXPECT_NE(lauf.fehlerausgabe.find("Der Draht ist aus (von der Steuerung bestätigt)"), std::string::npos);
    board.Mit([](Grbl_Simulator& sim) {
        const std::string& rt = sim.Echtzeitbefehle();
        ASSERT_NE(rt.find('!'), std::string::npos);
        EXPECT_LT(rt.find('!'), rt.find('\x18'));
        EXPECT_FALSE(sim.Spindel_an());
        EXPECT_EQ(sim.Zustand(), "Idle");  // held before the reset
        EXPECT_EQ(sim.Angenommene_Zeilen().back(), "M5");
    });
}

// The time the cut took is that of the stream, though the batch clock is
// simulated and waits cost it nothing.
TEST_F(Grbl_Batch, DieSchneidezeitIstDieDesStroms)
{
    Grbl_Sim_Einstellungen e;
    e.zeitfaktor = 100;
    Grbl_Pty board(e);
    const auto lauf = Schneiden(board);
    ASSERT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    const std::string fertig = "Fertig: daten wurden geschnitten | 00:00:";
    const size_t bei = lauf.fehlerausgabe.find(fertig);
    ASSERT_NE(bei, std::string::npos) << lauf.fehlerausgabe;
    const auto gemeldet = zahl::Streng(lauf.fehlerausgabe.substr(bei + fertig.size(), 2));
    ASSERT_TRUE(gemeldet);
    // The log's times count from the connection; the cut is most of it.
    const std::vector<std::string> log = Zeilen(p.Lesen("protokoll.txt"));
    ASSERT_FALSE(log.empty());
    const std::string& letzte = log.back();
    const size_t anfang = letzte.find_first_not_of(' ');
    const auto ende = zahl::Streng(letzte.substr(anfang, letzte.find(' ', anfang) - anfang));
    ASSERT_TRUE(ende) << letzte;
    EXPECT_GE(*gemeldet, 1);
    EXPECT_NEAR(*gemeldet, *ende, 1.5);
}
