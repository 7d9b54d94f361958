// The batch tool under the faults a run meets outside the program: signals in
// the middle of a cut, a trace whose reader goes away, output names that are
// its own inputs, configuration files it could not read.
#include "batchjob.h"
#include "support/programmlauf.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A cut whose trace goes into a named pipe that the test reads: the tool
// waits on the pipe whenever the test stops reading, so a signal can be sent
// at a known point of the cut.
struct Schnitt_in_Rohr {
    Pruefstand& p;
    pid_t pid = -1;
    int rohr = -1;
    std::string gelesen;

    explicit Schnitt_in_Rohr(Pruefstand& pr) : p(pr)
    {
        const std::string fifo = p.Pfad("spur.fifo");
        if (::mkfifo(fifo.c_str(), 0600) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            const int fehler = ::open(p.Pfad("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fehler, 2);
            const std::string dir = p.dir.string(), job = p.Pfad("job.sto");
            ::execl(KELVARO_BATCH, KELVARO_BATCH, "--config", dir.c_str(), "cut", job.c_str(), fifo.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        rohr = ::open(fifo.c_str(), O_RDONLY);
    }
    ~Schnitt_in_Rohr()
    {
        if (rohr >= 0)
            ::close(rohr);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Reads until `text` has come and then `danach` bytes more.
    bool Lesen_bis(const std::string& text, size_t danach)
    {
        char puffer[4096];
        size_t ziel = std::string::npos;
        while (true) {
            if (ziel == std::string::npos && gelesen.find(text) != std::string::npos)
                ziel = gelesen.find(text) + danach;
            if (ziel != std::string::npos && gelesen.size() >= ziel)
                return true;
            const ssize_t n = ::read(rohr, puffer, sizeof puffer);
            if (n <= 0)
                return false;
            gelesen.append(puffer, static_cast<size_t>(n));
        }
    }
    void Rest_lesen() { Lesen_bis("\x01", 0); }
    // The exit status, or -(signal) when the tool was killed.
    int Warten()
    {
        int s = 0;
        ::waitpid(pid, &s, 0);
        pid = -1;
        return WIFEXITED(s) ? WEXITSTATUS(s) : -WTERMSIG(s);
    }
    std::string Fehlerausgabe() const { return p.Lesen("stderr"); }
};

// The last write to the control register: wire bit and sleep line.
std::string Letzte_Steuerung(const std::string& spur)
{
    const size_t i = spur.rfind("\n890 ");
    return i == std::string::npos ? "" : spur.substr(i + 1, spur.find(' ', i + 5) - i - 1);
}

} // namespace

TEST(Batch_Sicherheit, SignalImSchnittSchaltetErstDenDrahtAus)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        Pruefstand p;
        ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));
        Schnitt_in_Rohr lauf(p);
        ASSERT_GT(lauf.pid, 0);
        // Well into the contour, the wire on.
        ASSERT_TRUE(lauf.Lesen_bis("\n890 9 ", 30000));
        ::kill(lauf.pid, signal);
        lauf.Rest_lesen();
        EXPECT_EQ(lauf.Warten(), 1);
        EXPECT_EQ(Letzte_Steuerung(lauf.gelesen), "890 0");
        const std::string fehler = lauf.Fehlerausgabe();
        EXPECT_NE(fehler.find("Schneiden abgebrochen: Der Schnitt wurde abgebrochen bei Zeile "), std::string::npos)
            << fehler;
        EXPECT_EQ(fehler.find("Fertig"), std::string::npos);
        EXPECT_NE(fehler.find(std::string("Durch das Signal ") +
                              (signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP") + " beendet."),
                  std::string::npos)
            << fehler;
    }
}

TEST(Batch_Sicherheit, SpurOhneLeserHaeltDenSchnittAn)
{
    Pruefstand p;
    ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));
    Schnitt_in_Rohr lauf(p);
    ASSERT_GT(lauf.pid, 0);
    ASSERT_TRUE(lauf.Lesen_bis("\n890 9 ", 100));
    ::close(lauf.rohr);  // the reader quits
    lauf.rohr = -1;
    EXPECT_EQ(lauf.Warten(), 1);  // not killed by SIGPIPE
    const std::string fehler = lauf.Fehlerausgabe();
    EXPECT_NE(fehler.find("Schneiden abgebrochen: Der Schnitt wurde abgebrochen bei Zeile "), std::string::npos)
        << fehler;
    EXPECT_EQ(fehler.find("Fertig"), std::string::npos);
    EXPECT_NE(fehler.find("ließ sich nicht weiter schreiben; der Schnitt wurde deshalb angehalten."),
              std::string::npos)
        << fehler;
}

TEST(Batch_Sicherheit, AusgabeUeberEigeneEingabeWirdAbgelehnt)
{
    Pruefstand p;
    ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));
    const std::string job = p.Lesen("job.sto");
    const std::string plot = p.Lesen("l.plt");
    ::symlink(p.Pfad("job.sto").c_str(), p.Pfad("verweis").c_str());
    const std::string d = p.dir.string();
    const std::vector<std::vector<std::string>> faelle = {
        {"cut", p.Pfad("job.sto"), p.Pfad("job.sto")},
        {"cut", p.Pfad("job.sto"), p.Pfad("job.bak")},
        {"cut", p.Pfad("job.sto"), p.Pfad("verweis")},
        {"cut", p.Pfad("job.sto"), d + "/./job.sto"},
        {"import", p.Pfad("l.plt"), p.Pfad("r.plt"), p.Pfad("l.plt")},
        {"gcode", "--dialect", "linuxcnc", p.Pfad("job.sto"), p.Pfad("job.sto")},
        {"gcode", "--dialect", "grbl", p.Pfad("job.sto"), p.Pfad("job.bak")},
        {"edit", p.Pfad("job.sto"), p.Pfad("job.sto"), "mirror"},
        {"view", p.Pfad("job.sto"), p.Pfad("job.sto")},
        {"preview", p.Pfad("job.sto"), p.Pfad("job.sto")},
    };
    for (const auto& fall : faelle) {
        std::vector<std::string> args{"--config", d};
        args.insert(args.end(), fall.begin(), fall.end());
        const auto lauf = Ausfuehren(KELVARO_BATCH, args);
        EXPECT_EQ(lauf.status, 2) << fall[0] << ' ' << fall.back();
        EXPECT_NE(lauf.fehlerausgabe.find("es wird nichts überschrieben."), std::string::npos) << lauf.fehlerausgabe;
        EXPECT_EQ(p.Lesen("job.sto"), job);
        EXPECT_EQ(p.Lesen("l.plt"), plot);
    }
    // The GRBL cut's log is checked before the board is looked for.
    const auto grbl = Ausfuehren(KELVARO_BATCH, {"--config", d, "--port", "grbl:/dev/kelvaro-fehlt", "cut",
                                                 p.Pfad("job.sto"), p.Pfad("job.sto")});
    EXPECT_EQ(grbl.status, 2);
    EXPECT_EQ(p.Lesen("job.sto"), job);
}

TEST(Batch_Sicherheit, UnlesbareEinstellungenTreibenNichts)
{
    struct Fall {
        const char* datei;
        const char* inhalt;
    };
    const Fall faelle[] = {
        {"StoPort04_06_2006.INI", "1\r\nzwei\r\n"},
        {"Kelvaro_Parameter.INI", "PIN 1 PIN 16 PIN17\r\n"},  // ends in the middle of a caption's items
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        Pruefstand p;
        ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));
        p.Schreiben(f.datei, f.inhalt);
        const std::string d = p.dir.string();
        const std::vector<std::vector<std::string>> befehle = {
            {"cut", p.Pfad("job.sto"), p.Pfad("spur")},
            {"gcode", p.Pfad("job.sto"), p.Pfad("aus.din")},
            {"import", p.Pfad("l.plt"), p.Pfad("r.plt"), p.Pfad("neu.sto")},
            {"view", p.Pfad("job.sto"), p.Pfad("bild.txt")},
            {"preview", p.Pfad("job.sto"), p.Pfad("vorschau.txt")},
        };
        for (const auto& befehl : befehle) {
            // Each command meets the broken file afresh.
            p.Schreiben(f.datei, f.inhalt);
            std::vector<std::string> args{"--config", d};
            args.insert(args.end(), befehl.begin(), befehl.end());
            const auto lauf = Ausfuehren(KELVARO_BATCH, args);
            EXPECT_EQ(lauf.status, 1) << befehl[0] << '\n' << lauf.fehlerausgabe;
            EXPECT_NE(lauf.fehlerausgabe.find("Es wurde nichts ausgeführt."), std::string::npos)
                << lauf.fehlerausgabe;
            EXPECT_FALSE(std::filesystem::exists(befehl.back())) << befehl[0];
        }
    }
}
