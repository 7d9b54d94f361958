// kelvaro-batch program: the cut program of a job against what the other
// commands do with the same job.
#include "batchjob.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Fahrt = std::array<double, 5>;  // X Y U V in mm, feed

// "move XL YL XR YR FEED ROW" in µm, as millimetres.
std::vector<Fahrt> Programmfahrten(const std::string& programm, std::vector<std::string>& sonst, double& gesamt)
{
    std::vector<Fahrt> fahrten;
    std::istringstream ein(programm);
    std::string zeile;
    while (std::getline(ein, zeile)) {
        std::istringstream z(zeile);
        std::string wort;
        z >> wort;
        if (wort == "move") {
            Fahrt f;
            // Only the first five numbers are read (XL YL XR YR FEED), so the trailing ROW, a
            // number or "-", never reaches the double array and cannot break the parse.
            for (double& v : f)
                z >> v;
            // The four coordinates go from µm to mm to match the DIN values, e.g. 55125 becomes
            // 55.125; the feed at index 4 stays in mm/min.
            for (size_t i = 0; i < 4; ++i)
                f[i] /= 1000;
            fahrten.push_back(f);
        } else if (wort == "total") {
            z >> gesamt;
        } else if (!wort.empty() && wort[0] != '#') {
            sonst.push_back(zeile);
        }
    }
    return fahrten;
}

// " G01  X0.083 Y55.125 U0.083 V55.125 F250" lines of the DIN program.
std::vector<Fahrt> Din_Fahrten(const std::string& din)
{
    std::vector<Fahrt> fahrten;
    std::istringstream ein(din);
    std::string zeile;
    while (std::getline(ein, zeile)) {
        // Only lines beginning exactly " G01" count as moves; any other line of the DIN file is
        // passed over.
        if (zeile.rfind(" G01", 0) != 0)
            continue;
        std::istringstream z(zeile.substr(4));
        std::string wort;
        Fahrt f;
        // Each word's first letter (X, Y, U, V, F) is cut off and the rest parsed, so "X0.083"
        // gives 0.083; the words must come in that order for the array's slots to line up with the
        // program's.
        for (double& v : f) {
            z >> wort;
            v = std::stod(wort.substr(1));
        }
        fahrten.push_back(f);
    }
    return fahrten;
}

} // namespace

// Each case is checked three ways against the same job: the moves against those of "gcode", and
// the program's "total" against the end of the trace "cut" writes.
TEST(BatchProgramm, FahrtenWieDinUndDauerWieDerSchnitt)
{
    struct Fall {
        const char* name;
        int signalform;
        bool profil;
    } faelle[] = {{"Rechteck, Takt/Richtung", 0, false},
                  {"Rechteck, unipolar", 1, false},
                  {"Profil, Takt/Richtung", 0, true},
                  {"Profil, unipolar", 1, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Pruefstand p;
        // The signal form is set before the job is imported or written, so program, gcode and cut
        // all run with the same signal form in each case.
        p.z.Konfig.Maschine.Signalform = static_cast<int16_t>(f.signalform);
        if (f.profil) {
            Vorgaben_anlegen(p);
            // The same profile file is used on both sides, with chords 200 and 120, so the job has
            // a tapered profile rather than the rectangle.
            p.Schreiben("s.dat", "Selig\n1 0.002\n0.5 0.06\n0 0\n0.5 -0.04\n1 -0.002\n");
            ASSERT_EQ(Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "import", "--chord-left", "200",
                                                 "--chord-right", "120", p.Pfad("s.dat"), p.Pfad("s.dat"),
                                                 p.Pfad("job.sto")})
                          .status,
                      0);
        } else {
            ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));
        }
        const std::string job = p.Lesen("job.sto");
        const auto lauf =
            Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "program", p.Pfad("job.sto"), p.Pfad("prog")});
        ASSERT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
        EXPECT_EQ(lauf.fehlerausgabe, "");
        // Prepared on copies: neither a backup nor a changed job.
        EXPECT_EQ(p.Lesen("job.sto"), job);
        EXPECT_FALSE(std::filesystem::exists(p.Pfad("job.bak")));

        std::vector<std::string> sonst;
        // Starts at -1 so that a program without a "total" line fails the closing comparison
        // against the trace's positive end time.
        double gesamt = -1;
        const std::vector<Fahrt> fahrten = Programmfahrten(p.Lesen("prog"), sonst, gesamt);

        ASSERT_EQ(Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "gcode", p.Pfad("job.sto"), p.Pfad("g")})
                      .status,
                  0);
        // "gcode" is given the path "g", and the test reads the file "g.din".
        const std::vector<Fahrt> din = Din_Fahrten(p.Lesen("g.din"));
        // The moves must match one for one, so the counts are checked first and the loop below
        // compares index by index to 1e-9.
        ASSERT_EQ(fahrten.size(), din.size());
        for (size_t i = 0; i < din.size(); ++i)
            for (size_t a = 0; a < 5; ++a)
                EXPECT_NEAR(fahrten[i][a], din[i][a], 1e-9) << "move " << i << " value " << a;

        const auto schnitt =
            Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "cut", p.Pfad("job.sto"), p.Pfad("spur")});
        ASSERT_EQ(schnitt.status, 0) << schnitt.fehlerausgabe;
        // The wire and the messages in the order the cut shows them.
        EXPECT_EQ(sonst, (std::vector<std::string>{"message Der Draht steht Vorne Unten am Materia",
                                                   "message start punkt in X angefahren",
                                                   "message Schneidedrat wird ein geschaltet", "wire on",
                                                   "message Schneidedrat wird aus geschaltet", "wire off"}));
        EXPECT_EQ(schnitt.fehlerausgabe.substr(0, schnitt.fehlerausgabe.find("Fertig")),
                  ": Der Draht steht Vorne Unten am Materia\n: start punkt in X angefahren\n"
                  ": Schneidedrat wird ein geschaltet\n: Schneidedrat wird aus geschaltet\n");
        const double ende = Spurende_s(p.Lesen("spur"));
        ASSERT_GT(ende, 0);
        // The program is measured by the port's own rules from counters that
        // count the steps the step rule gives: to the hundredth of a second.
        EXPECT_NEAR(gesamt, ende, 0.01) << gesamt << " s against the trace's " << ende << " s";
    }
}

TEST(BatchProgramm, VerweigerteAuftraegeUndFalscheAufrufe)
{
    Pruefstand p;
    ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));
    // A block far higher than the travel: the soft limits refuse the job.
    std::string job = p.Lesen("job.sto");
    // The job must start with the field " 50 " so that dropping its first four characters removes
    // exactly that field before " 2900 " takes its place.
    ASSERT_EQ(job.rfind(" 50 ", 0), 0u);
    p.Schreiben("hoch.sto", " 2900 " + job.substr(4));
    const auto hoch =
        Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "program", p.Pfad("hoch.sto"), p.Pfad("prog")});
    EXPECT_EQ(hoch.status, 1);
    // The refusal names the axis and its reach, and the check on the next lines shows the refused
    // job writes no program.
    EXPECT_EQ(hoch.fehlerausgabe.rfind("Fehler: Der Schnitt liegt außerhalb des Verfahrwegs der Maschine: | Achse YR "
                                       "fährt bis 2905,125 mm",
                                       0),
              0u)
        << hoch.fehlerausgabe;
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("prog")));

    const auto fehlt = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "program", p.Pfad("fehlt.sto"),
                                                  p.Pfad("prog")});
    EXPECT_EQ(fehlt.status, 1);
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("prog")));

    // The cases are a missing output path, the job given as its own output, and an unknown option;
    // each must end with status 2.
    for (const std::vector<std::string>& aufruf : std::vector<std::vector<std::string>>{
             {"program", p.Pfad("job.sto")},
             {"program", p.Pfad("job.sto"), p.Pfad("job.sto")},
             {"program", "--fast", p.Pfad("job.sto"), p.Pfad("prog")}}) {
        std::vector<std::string> argumente{"--config", p.dir.string()};
        argumente.insert(argumente.end(), aufruf.begin(), aufruf.end());
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, argumente).status, 2) << aufruf.back();
    }
    // None of the refused runs may touch the job file.
    EXPECT_EQ(p.Lesen("job.sto"), job);
}
