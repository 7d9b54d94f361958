/*
 * Runs the kelvaro-batch tool with a fresh Pruefstand folder as --config and checks its exit
 * status, the text on standard error and the files it leaves. Across these tests, 0 means the
 * command ran, 1 a refused or failed job, and 2 a call the tool rejects before doing any work. The
 * import tests also build the same sides in-process on a second Pruefstand, through
 * Profil_importieren, Zeichnung_importieren or Datei_importieren, and compare the tool's cut file
 * byte for byte with Schnittdatei_Text of that result. Other tests cover startup, cutting into a
 * trace file, editing, the view and preview pictures, G-code dialects, and files under names the
 * tool must not take over.
 */
#include "config/maschinendaten.h"
#include "contour/hpgl_import.h"
#include "contour/profil_import.h"
#include "contour/zeichnung_import.h"
#include "contour/schnittdatei.h"
#include "batchjob.h"
#include "support/programmlauf.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

// An empty folder has no machine data: startup reports it but still writes a trace and the
// material file with the values it filled in.
TEST(Batch, StartupInLeeremVerzeichnis)
{
    Pruefstand p;
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "startup", p.Pfad("spur.txt")});
    EXPECT_EQ(lauf.status, 1);  // "Maschinendaten fehlen" is titled "Fehler"
    EXPECT_EQ(lauf.fehlerausgabe,
              "Daten Fehlen: Ausgabe wurde auf Industriestandart vorbesetzt\n"
              "Daten Eintragen: ! Achtung ! | die festen Maschinen Daten fehlen | Bitte Einstellen\n"
              "Fehler: Maschinendaten fehlen  |  Bitte neu einstellen | Datei nicht gefunden\n");
    // The trace holds just two writes, both zero; the 890 line is the control register write that
    // the security tests read as the wire state.
    EXPECT_EQ(p.Lesen("spur.txt"), "888 0 0.000\n890 0 0.000\n");
    // Material data is written in the CRLF layout with blank-padded numbers that the cut files
    // below also use.
    EXPECT_EQ(p.Lesen(Materialdaten_Datei),
              "Abmasse des Materiales :\r\n 50 \r\n 1000 \r\n 500 \r\n"
              "Schlitten abstand zueinander und Mateial lage\r\n 600 \r\n 50 \r\n");

    // Only the first run has changed the folder, so the data it left behind is what makes this
    // second startup silent with status 0.
    const auto zweiter = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "startup", p.Pfad("spur2.txt")});
    EXPECT_EQ(zweiter.status, 0);
    EXPECT_EQ(zweiter.fehlerausgabe, "");
}

// No arguments, a command without its file, an unknown command, --config without a folder and a
// --status of 300 are all call errors; the cut test below shows that --status 120 is accepted.
TEST(Batch, Aufruffehler)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"startup"}, {"gibtsnicht"}, {"--config"}, {"--status", "300", "startup", "x"}})
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, args).status, 2);
}

TEST(Batch, ImportBeiderSeitenUndSpeichern)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    // Exports of today's drawing programs: a list of pairs per command,
    // decimal points, line breaks.
    p.Schreiben("links.plt", "IN;SP1;PU0,0;PD100,0,100,100,0,100,0,0;SP0;\r\n");
    // The right side uses LF line breaks, one pair per PD and decimal coordinates, against the
    // left side's CRLF and a list of pairs in one PD.
    p.Schreiben("rechts.plt", "IN;\nSP1;\nPU10.5,0;\nPD50.5,0;\nPD30.5,40;\nPU;\n");
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "import", p.Pfad("links.plt"),
                                                 p.Pfad("rechts.plt"), p.Pfad("aus.sto")});
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_EQ(lauf.fehlerausgabe, "");
    // Each side is written as a line of three zeros followed by one triple per point, the last
    // triple ending in 1. The left square's corner 100,100 becomes 2500, 2500, i.e. 25 per plotter
    // unit. The right side's points 10.5,0, 50.5,0 and 30.5,40 come out as 0,0, 1000,0 and
    // 500,1000, shifted by 10.5 in X.
    EXPECT_EQ(p.Lesen("aus.sto"),
              " 50 \r\n 500 \r\n 1000 \r\n 50 \r\n 600 \r\n**********\r\n"
              " 0 \r\n 0 \r\n 0 \r\n"
              " 0 \r\n 0 \r\n 0 \r\n 2500 \r\n 0 \r\n 0 \r\n 2500 \r\n 2500 \r\n 0 \r\n"
              " 0 \r\n 2500 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n"
              "**********\r\n**********\r\n**********\r\n"
              " 0 \r\n 0 \r\n 0 \r\n"
              " 0 \r\n 0 \r\n 0 \r\n 1000 \r\n 0 \r\n 0 \r\n 500 \r\n 1000 \r\n 1 \r\n");
}

TEST(Batch, ImportFeindlicherDateien)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    std::string binaer;
    // 4096 bytes generated by a fixed formula, so every run feeds the importer the same non-text
    // input.
    for (int i = 0; i < 4096; ++i)
        binaer += static_cast<char>((i * 7919) & 0xff);
    p.Schreiben("binaer.plt", binaer);
    p.Schreiben("leer.plt", "");
    p.Schreiben("gut.plt", "PU0,0;PD40,0;");
    // A 400-digit coordinate cannot be held as a number and must raise error 6 instead of being
    // clipped.
    p.Schreiben("ueberlauf.plt", "IN;PU0,0;PD1000,0;PD1000,500;PD" + std::string(400, '9') + ",0;PD0,0;");
    std::string viele = "IN;PU0,0;PD";
    // 32766 PD points, numbered so that no two are equal; that count alone is one more than the
    // 32765 the refusal message names, before the PU point is even counted.
    for (int i = 1; i <= 32766; ++i)
        viele += std::to_string(i % 1000) + "," + std::to_string(i / 1000) + (i < 32766 ? "," : ";");
    p.Schreiben("viele.plt", viele);
    // Neither a side without a contour point nor one that failed half way
    // gives a cut file; the message names the file.
    struct Fall {
        std::string links, rechts, meldung;
    };
    // Binary and empty input give no message of their own, only the common closing line about the
    // missing contour.
    const Fall faelle[] = {
        {"binaer.plt", "gut.plt", ""},
        {"gut.plt", "leer.plt", ""},
        {"gibtsnicht.plt", "gut.plt", "Fehler: Fehler #  53 wurde ausgelöst von Kelvaro | Datei nicht gefunden\n"},
        {"ueberlauf.plt", "gut.plt", "Fehler: Fehler #  6 wurde ausgelöst von Kelvaro | Überlauf\n"},
        // More points than a side holds: refused, not taken in part.
        {"gut.plt", "viele.plt",
         "Fehler: Die Datei " + p.Pfad("viele.plt") +
             " enthält mehr Punkte, als eine Seite aufnehmen kann (höchstens 32765 Punkte). | Die Datei wurde "
             "nicht übernommen; die Seite ist leer.\n"},
    };
    for (const Fall& f : faelle) {
        const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "import", p.Pfad(f.links),
                                                     p.Pfad(f.rechts), p.Pfad("aus.sto")});
        // The closing message names the side that is not gut.plt, which is the file that failed in
        // each case.
        const std::string schlecht = f.links == "gut.plt" ? f.rechts : f.links;
        EXPECT_EQ(lauf.status, 1) << f.links;
        // The whole standard error is compared, so no other line may appear before or after the
        // case's own message.
        EXPECT_EQ(lauf.fehlerausgabe, f.meldung + "Fehler: Die Datei " + p.Pfad(schlecht) +
                                          " ergab keine Kontur; es wurde keine Schnittdatei geschrieben.\n");
        // All cases write to the same aus.sto, so this also shows that no case leaves a file
        // behind for the next one to be mistaken for.
        EXPECT_FALSE(std::filesystem::exists(p.Pfad("aus.sto"))) << f.links;
    }
}

namespace {

// `import` with the options, both sides and aus.sto in the folder.
std::vector<std::string> Importaufruf(const Pruefstand& p, const std::vector<std::string>& optionen,
                                      const std::string& links, const std::string& rechts)
{
    // Options go between "import" and the file names, the order in which the tool reads them.
    std::vector<std::string> args{"--config", p.dir.string(), "import"};
    args.insert(args.end(), optionen.begin(), optionen.end());
    // The target is always aus.sto in the folder, so every call overwrites the previous result and
    // the caller must read it before the next call.
    for (const std::string& d : {links, rechts, std::string("aus.sto")})
        args.push_back(p.Pfad(d));
    return args;
}

} // namespace

TEST(Batch, ImportVonProfildateien)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    // A Selig file lists name and then x y pairs around the contour; the Lednicer one gives the
    // point counts of upper and lower surface and each surface in its own block after a blank
    // line.
    const std::string selig = "Selig\n1 0.002\n0.5 0.06\n0 0\n0.5 -0.04\n1 -0.002\n";
    const std::string lednicer = "Lednicer\n3. 3.\n\n0 0\n0.5 0.06\n1 0\n\n0 0\n0.5 -0.04\n1 0\n";
    p.Schreiben("s.dat", selig);
    p.Schreiben("l.dat", lednicer);
    // An upper-case extension must be recognised as the same profile format, since the case using
    // L.DAT expects the same result as l.dat.
    p.Schreiben("L.DAT", lednicer);
    p.Schreiben("r.plt", "PU0,0;PD400,0;PD400,200;");
    struct Fall {
        std::vector<std::string> optionen;
        std::string links, rechts;
        // The settings expected per side, as Profil_importieren receives them when the window
        // imports that side.
        Profilvorgaben v[2];
    };
    // --chord sets both sides while --twist-right touches only the right one, so the second case
    // expects {300, 0, 100} left and {300, 2.5, 100} right.
    const Fall faelle[] = {
        {{}, "s.dat", "l.dat", {{}, {}}},
        {{"--chord", "300", "--twist-right", "2.5"}, "s.dat", "l.dat", {{300, 0, 100}, {300, 2.5, 100}}},
        {{"--chord-left", "150", "--twist-left", "-1", "--chord-right", "80"}, "l.dat", "s.dat",
         {{150, -1, 100}, {80, 0, 100}}},
        {{"--chord-right", "80"}, "s.dat", "r.plt", {{}, {}}},
        {{"--chord-left", "80"}, "r.plt", "L.DAT", {{}, {}}},
    };
    for (const Fall& f : faelle) {
        const auto lauf = Ausfuehren(KELVARO_BATCH, Importaufruf(p, f.optionen, f.links, f.rechts));
        EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
        // The same as the window's command on both sides.
        Pruefstand q;
        for (int seite = 0; seite < 2; ++seite) {
            const std::string d = seite == 0 ? f.links : f.rechts;
            // Profile sides go through Profil_importieren with the case's settings; the plot side
            // is pushed onto q.bed.dateien before Datei_importieren is called for that side.
            if (d != "r.plt") {
                q.Schreiben(d, d == "s.dat" ? selig : lednicer);
                ASSERT_TRUE(Profil_importieren(q.k, seite, q.Pfad(d), f.v[seite]));
            } else {
                q.Schreiben(d, p.Lesen(d));
                q.bed.dateien.push_back({false, q.Pfad(d)});
                Datei_importieren(q.k, seite);
            }
        }
        // Equal text shows the command line and the in-process import produced the same material
        // header and tables.
        EXPECT_EQ(p.Lesen("aus.sto"), Schnittdatei_Text(q.z.Konfig.Material, q.z.Kontur.Tabelle));
    }
    p.Schreiben("kaputt.dat", "Name\n1 0\n0.5 x\n");
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "import", p.Pfad("kaputt.dat"),
                                                 p.Pfad("l.dat"), p.Pfad("neu.sto")});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehlerausgabe.find("Zeile 3: keine Koordinaten"), std::string::npos) << lauf.fehlerausgabe;
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("neu.sto")));
    // A zero chord, a chord that is no number, a twist without its value and an unknown option are
    // all refused with status 2 before any file is read.
    for (const std::vector<std::string>& falsch :
         std::vector<std::vector<std::string>>{{"--chord", "0"}, {"--chord-left", "x"}, {"--twist-left"}, {"--dicke", "5"}})
    {
        std::vector<std::string> args{"--config", p.dir.string(), "import"};
        args.insert(args.end(), falsch.begin(), falsch.end());
        for (const char* d : {"s.dat", "l.dat", "neu.sto"})
            args.push_back(p.Pfad(d));
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, args).status, 2) << falsch[0];
    }
}

TEST(Batch, ImportVonZeichnungen)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    // A circle on layer "Teil", a line on layer "Hilfe", in inches.
    const std::string dxf = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                            "0\nCIRCLE\n8\nTeil\n10\n1\n20\n1\n40\n1\n"
                            "0\nLINE\n8\nHilfe\n10\n0\n20\n0\n11\n3\n21\n0\n0\nENDSEC\n0\nEOF\n";
    p.Schreiben("t.dxf", dxf);
    p.Schreiben("T.DXF", dxf);
    // With width 50mm over a viewBox of 50, one SVG unit is one millimetre; the Bezier path lies
    // on group Teil and the rounded rectangle on group Hilfe.
    p.Schreiben("t.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50mm\" height=\"50mm\" "
                         "viewBox=\"0 0 50 50\"><g id=\"Teil\"><path d=\"M0 0 C 10 20 30 20 40 0 Z\"/></g>"
                         "<g id=\"Hilfe\"><rect width=\"3\" height=\"3\" rx=\"1\"/></g></svg>");
    p.Schreiben("r.plt", "PU0,0;PD400,0;PD400,200;");
    struct Fall {
        std::vector<std::string> optionen;
        std::string links, rechts;
        Zeichnungsvorgaben v;
    };
    // Without --tolerance the tool uses 0.02, the value the third case expects after giving only
    // --layer.
    const Fall faelle[] = {
        {{}, "t.dxf", "r.plt", {}},
        {{"--tolerance", "0.5", "--layer", "Teil"}, "r.plt", "T.DXF", {0.5, "Teil"}},
        {{"--layer", "Hilfe"}, "t.dxf", "T.DXF", {0.02, "Hilfe"}},
        {{"--layer", "Teil", "--tolerance", "0.001"}, "t.svg", "t.dxf", {0.001, "Teil"}},
        {{}, "r.plt", "t.svg", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.links + " " + f.rechts);
        const auto lauf = Ausfuehren(KELVARO_BATCH, Importaufruf(p, f.optionen, f.links, f.rechts));
        EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
        // The same as the window's commands on both sides.
        Pruefstand q;
        for (int seite = 0; seite < 2; ++seite) {
            const std::string d = seite == 0 ? f.links : f.rechts;
            // The drawing is copied into q under the same name, so the in-process import sees the
            // same bytes and extension.
            q.Schreiben(d, p.Lesen(d));
            if (d != "r.plt") {
                ASSERT_TRUE(Zeichnung_importieren(q.k, seite, q.Pfad(d), f.v));
            } else {
                q.bed.dateien.push_back({false, q.Pfad(d)});
                Datei_importieren(q.k, seite);
            }
        }
        EXPECT_EQ(p.Lesen("aus.sto"), Schnittdatei_Text(q.z.Konfig.Material, q.z.Kontur.Tabelle));
    }
    // Removed so the failure cases below can show that none of them writes a cut file.
    std::filesystem::remove(p.Pfad("aus.sto"));
    p.Schreiben("kaputt.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnan\n0\nENDSEC\n");
    struct Schlecht {
        const char* links;
        std::vector<std::string> optionen;
        int status;
        const char* text;
    };
    // Content problems end with status 1 and option problems with 2; 0.001 and 0.5 are accepted
    // above, while 0 and 1.5 are refused here.
    const Schlecht schlechte[] = {
        {"kaputt.dxf", {}, 1, "Zeile 8: die Zahl ist nicht endlich"},
        {"t.dxf", {"--layer", "Keine"}, 1, "auf der Ebene \"Keine\" liegt nichts"},
        {"t.dxf", {"--tolerance", "0"}, 2, "--tolerance verlangt"},
        {"t.dxf", {"--tolerance", "1.5"}, 2, "--tolerance verlangt"},
        {"t.dxf", {"--layer", ""}, 2, "--layer verlangt"},
    };
    for (const Schlecht& f : schlechte) {
        SCOPED_TRACE(f.text);
        // The right side is always the valid t.dxf, so each failure comes from the left file or
        // from the options.
        const auto lauf = Ausfuehren(KELVARO_BATCH, Importaufruf(p, f.optionen, f.links, "t.dxf"));
        EXPECT_EQ(lauf.status, f.status);
        EXPECT_NE(lauf.fehlerausgabe.find(f.text), std::string::npos) << lauf.fehlerausgabe;
        EXPECT_FALSE(std::filesystem::exists(p.Pfad("aus.sto")));
    }
}

TEST(Batch, SchneidetEineSchnittdatei)
{
    Pruefstand p;
    ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));
    // Rechteckjob_importieren has left job.sto in the folder; the trace goes to a plain file.
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "cut", p.Pfad("job.sto"), p.Pfad("spur")});
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    // Only the text before "Fertig" is compared, so the ending message may carry any wording after
    // it.
    EXPECT_EQ(lauf.fehlerausgabe.substr(0, lauf.fehlerausgabe.find("Fertig")),
              ": Der Draht steht Vorne Unten am Materia\n: start punkt in X angefahren\n"
              ": Schneidedrat wird ein geschaltet\n: Schneidedrat wird aus geschaltet\n");
    const std::string spur = p.Lesen("spur");
    // rfind with position 0 only matches at the start, so this checks that the trace begins with
    // 890 8 followed by an 888 write.
    EXPECT_EQ(spur.rfind("890 8 0.000\n888 ", 0), 0u) << spur.substr(0, 100);
    EXPECT_NE(spur.find("890 9 "), std::string::npos);  // wire on while moving
    // Searching back from the second-to-last character skips the trailing newline, so this takes
    // the first six characters of the final line.
    EXPECT_EQ(spur.substr(spur.rfind('\n', spur.size() - 2) + 1, 6), "890 0 ");
    // A completed cut leaves a backup of the job beside it.
    EXPECT_FALSE(p.Lesen("job.bak").empty());

    // A tripped limit switch ends the job at its first move: no step pulse,
    // the wire never on, no "Fertig", and a failed run.
    const auto gesperrt = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "--status", "120", "cut",
                                                     p.Pfad("job.sto"), p.Pfad("spur2")});
    // Status 120 makes the limit switch report as tripped, and the job stops before its first row:
    // "Zeile 0 von 7".
    EXPECT_EQ(gesperrt.status, 1) << gesperrt.fehlerausgabe;
    EXPECT_EQ(gesperrt.fehlerausgabe.rfind("Endschalter: Der Endschalter (Pin 11) hat ausgelöst; der Schnitt wurde "
                                           "bei Zeile 0 von 7 beendet.",
                                           0),
              0u)
        << gesperrt.fehlerausgabe;
    EXPECT_EQ(gesperrt.fehlerausgabe.find("Fertig"), std::string::npos);
    const std::string spur2 = p.Lesen("spur2");
    EXPECT_EQ(spur2.find("890 9 "), std::string::npos);
    EXPECT_EQ(spur2.substr(spur2.rfind('\n', spur2.size() - 2) + 1, 6), "890 0 ");
    // Each match advances by four past "888 ", and stoi reads the number that follows; none of the
    // step bits 2, 8, 32 or 128 may be set.
    for (size_t i = 0; (i = spur2.find("888 ", i)) != std::string::npos; i += 4) {
        const int byte = std::stoi(spur2.substr(i + 4));
        EXPECT_EQ(byte & (2 | 8 | 32 | 128), 0) << "step pulse at " << spur2.substr(i, 20);
    }
}

TEST(Batch, SchneidetNieNachEinemFehler)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    p.Schreiben("l.plt", "IN;SP1;PU0,0;PD400,0;PD400,200;PD0,200;PD0,0;");
    // The same plot on both sides gives a cut file the runs below can rely on.
    ASSERT_EQ(Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "import", p.Pfad("l.plt"), p.Pfad("l.plt"),
                                         p.Pfad("job.sto")})
                  .status,
              0);
    // The job's last number overflows: the rows before it must not be cut.
    p.Schreiben("kaputt.sto", p.Lesen("job.sto") + " 1e999 \r\n");
    // The whole file is read before anything moves, so the overflow in its last number stops the
    // run with an empty trace.
    const auto kaputt =
        Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "cut", p.Pfad("kaputt.sto"), p.Pfad("spur")});
    EXPECT_EQ(kaputt.status, 1);
    EXPECT_EQ(kaputt.fehlerausgabe.find("Fertig"), std::string::npos) << kaputt.fehlerausgabe;
    EXPECT_NE(kaputt.fehlerausgabe.find("konnte nicht geöffnet werden; es wurde nicht geschnitten."),
              std::string::npos);
    // The trace file exists but is empty: nothing was written to the port.
    EXPECT_EQ(p.Lesen("spur"), "");

    // A refused job: no "Fertig", exit 1.
    p.Schreiben("leer.sto", " 50 \r\n 500 \r\n 1000 \r\n 50 \r\n 600 \r\n**********\r\n"
                            "**********\r\n**********\r\n**********\r\n");
    const auto leer =
        Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "cut", p.Pfad("leer.sto"), p.Pfad("spur")});
    EXPECT_EQ(leer.status, 1);
    EXPECT_EQ(leer.fehlerausgabe, "Fehler: Eine Seite Wurde nicht Importiert\n");
    EXPECT_EQ(p.Lesen("spur"), "");

    // A trace that cannot be written is said before anything is cut; a
    // device serves as a trace.
    const auto ohne_spur =
        Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "cut", p.Pfad("job.sto"), p.Pfad("fehlt/spur")});
    EXPECT_EQ(ohne_spur.status, 1);
    EXPECT_EQ(ohne_spur.fehlerausgabe, "Fehler: Fehler #  76 wurde ausgelöst von Kelvaro | Pfad nicht gefunden\n");
    // A character device such as /dev/null is accepted as trace target and the cut completes.
    const auto geraet = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "cut", p.Pfad("job.sto"), "/dev/null"});
    EXPECT_EQ(geraet.status, 0) << geraet.fehlerausgabe;
    // Makes sure the device really is a character file here, so the run above did write to a
    // device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(Batch, KonfigurationsverzeichnisWirdAngelegt)
{
    Pruefstand p;
    // --config names a folder that does not exist yet; the tool creates it and writes the machine
    // data there.
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.Pfad("neu"), "startup", "/dev/null"});
    EXPECT_EQ(lauf.fehlerausgabe.find("Pfad nicht gefunden"), std::string::npos) << lauf.fehlerausgabe;
    EXPECT_TRUE(std::filesystem::exists(p.dir / "neu" / Maschinendaten_Datei));
}

TEST(Batch, AnsichtEinesAuftrags)
{
    Pruefstand p;
    ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));
    const std::string job = p.Lesen("job.sto");

    // 800 x 600 pixels: scale round((12000 - 1100) / 600) = 18, picture
    // 10800 x 5400 units, world origin at (50, 5300).
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "view", p.Pfad("job.sto"),
                                                 p.Pfad("bild.txt"), "--window", "800x600", "--material"});
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    const std::string bild = p.Lesen("bild.txt");
    // The picture opens with clear, the filled block, a red mark at the world origin and a green
    // zero-length line at that point.
    EXPECT_EQ(bild.rfind("clear\nfill 50 5300 18050 4400 ffffff\nfill 40 5290 60 5310 ff0000\n"
                         "line 50 5300 50 5300 00ff00 copy solid\n",
                         0),
              0u)
        << bild;
    // clear, block; per side five segments, start and direction marks; the
    // right side's row 1 is current after opening, so it gets the cyan mark.
    EXPECT_EQ(std::count(bild.begin(), bild.end(), '\n'), 2 + (5 + 2) + (5 + 2 + 1));

    // --carriage and --marks add at least one frame command to the picture.
    const auto bahn = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "view", p.Pfad("job.sto"),
                                                 p.Pfad("bahn.txt"), "--carriage", "--marks"});
    EXPECT_EQ(bahn.status, 0) << bahn.fehlerausgabe;
    EXPECT_EQ(p.Lesen("bahn.txt").rfind("clear\nfill ", 0), 0u);
    EXPECT_NE(p.Lesen("bahn.txt").find("frame "), std::string::npos);
    // Prepared on copies: neither a backup nor a changed job.
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("job.bak")));
    EXPECT_EQ(p.Lesen("job.sto"), job);

    // A ".png" gets the picture itself, unzoomed: 10800 x 5400 units are
    // 720 x 360 pixels.
    const auto png = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "view", p.Pfad("job.sto"),
                                                p.Pfad("bild.png"), "--window", "800x600"});
    EXPECT_EQ(png.status, 0) << png.fehlerausgabe;
    const std::string bilddatei = p.Lesen("bild.png");
    // The checks below read up to byte 23, the end of the height field.
    ASSERT_GT(bilddatei.size(), 24u);
    // A PNG signature carries "PNG" in bytes 1 to 3 after the leading 0x89.
    EXPECT_EQ(bilddatei.substr(1, 3), "PNG");
    // Reads four bytes as a big-endian 32-bit number, the byte order PNG uses.
    auto wort = [&](size_t i) {
        return (static_cast<unsigned char>(bilddatei[i]) << 24) | (static_cast<unsigned char>(bilddatei[i + 1]) << 16) |
               (static_cast<unsigned char>(bilddatei[i + 2]) << 8) | static_cast<unsigned char>(bilddatei[i + 3]);
    };
    // After the 8-byte signature, the IHDR chunk's length and type take bytes 8 to 15, so width
    // and height start at bytes 16 and 20.
    EXPECT_EQ(wort(16), 720);
    EXPECT_EQ(wort(20), 360);

    EXPECT_EQ(Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "view", p.Pfad("fehlt.sto"), p.Pfad("x.txt")})
                  .status,
              1);
    // A missing target, a zero-width window and --zoom without its value are call errors; these
    // calls need no --config because they are refused first.
    for (const std::vector<std::string>& falsch :
         std::vector<std::vector<std::string>>{{"view", "a.sto"}, {"view", "a", "b", "--window", "0x5"},
                                               {"view", "a", "b", "--zoom"}})
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, falsch).status, 2);
}

TEST(Batch, BearbeitenWieImFenster)
{
    Pruefstand p;
    ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));
    // Pair both third points, then move the right side's third point.
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "edit", p.Pfad("job.sto"),
                                                 p.Pfad("neu.sto"), "left", "point", "3", "right", "point", "3",
                                                 "pair+", "point-move", "1,5", "2"});
    // Points are chosen per side and paired with pair+; point-move takes "1,5" with a decimal
    // comma as 1.5 mm.
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    Materialdaten m;
    Konturtabelle t[2];
    // Schnittdatei_einlesen returns a value only on error, so an empty result means the file read
    // back.
    ASSERT_FALSE(Schnittdatei_einlesen(p.Lesen("neu.sto"), m, t).has_value());
    for (const Konturtabelle& seite : t)
        EXPECT_EQ(seite.Objekt_L, (std::vector<int32_t>{0, 0, 0, 1, 1, 2}));
    // The moved right point ends at 1500, 2000 µm; the left side's same point keeps its X of
    // 10000.
    EXPECT_EQ(t[1].X[3], 1500);
    EXPECT_EQ(t[1].Y[3], 2000);
    EXPECT_EQ(t[0].X[3], 10000);

    // The object commands: the left side placed at (5, 7) mm, the right one
    // scaled to 50 % in X and 200 % in Y.
    const auto objekt = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "edit", p.Pfad("job.sto"),
                                                   p.Pfad("objekt.sto"), "left", "move", "5", "7", "right",
                                                   "scale", "50", "200"});
    EXPECT_EQ(objekt.status, 0) << objekt.fehlerausgabe;
    Konturtabelle o[2];
    ASSERT_FALSE(Schnittdatei_einlesen(p.Lesen("objekt.sto"), m, o).has_value());
    // Left move 5 7 puts the first point at 5000, 7000 µm, which with the undo case below shows it
    // started at the origin.
    EXPECT_EQ(o[0].X[0], 5000);
    EXPECT_EQ(o[0].Y[0], 7000);
    EXPECT_EQ(o[1].X[2], 3750);  // 7500 µm at 50 %
    EXPECT_EQ(o[1].Y[3], 5000);  // 2500 µm at 200 %

    // "undo" takes back the step before it, "redo" does it again: the move
    // undone, the scaling undone and redone.
    const auto zurueck = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "edit", p.Pfad("job.sto"),
                                                    p.Pfad("zurueck.sto"), "left", "move", "5", "7", "undo", "right",
                                                    "scale", "50", "200", "undo", "redo", "undo", "undo", "redo"});
    EXPECT_EQ(zurueck.status, 0) << zurueck.fehlerausgabe;
    Konturtabelle z[2];
    ASSERT_FALSE(Schnittdatei_einlesen(p.Lesen("zurueck.sto"), m, z).has_value());
    // The left move was undone, so the first point is back at 0; the right side matches the scaled
    // tables of the earlier run.
    EXPECT_EQ(z[0].X[0], 0);
    EXPECT_EQ(z[1].X, o[1].X);
    EXPECT_EQ(z[1].Y, o[1].Y);

    // A refused step says so; unknown steps are call errors.
    const auto ende = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "edit", p.Pfad("job.sto"),
                                                 p.Pfad("neu2.sto"), "point", "5", "pair+"});
    // The refused pairing only reports; the run goes on and its status is not checked here.
    EXPECT_EQ(ende.fehlerausgabe, ": Endpunkte können nicht Zugeordnet werden\n");
    // An unknown step and rotate with these two numbers are refused as call errors.
    EXPECT_EQ(Ausfuehren(KELVARO_BATCH, {"edit", "a.sto", "b.sto", "tanzen"}).status, 2);
    EXPECT_EQ(Ausfuehren(KELVARO_BATCH, {"edit", "a.sto", "b.sto", "rotate", "1", "2"}).status, 2);

    // "scale FX" alone keeps X = Y: both axes at 200 %; a result beyond the
    // cut file's numbers is refused and changes nothing.
    const auto gleich = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "edit", p.Pfad("job.sto"),
                                                   p.Pfad("gleich.sto"), "scale", "200", "move", "1E+306", "0"});
    EXPECT_EQ(gleich.status, 1);
    EXPECT_EQ(gleich.fehlerausgabe, "Fehler: Das Ergebnis liegt außerhalb des Zahlenbereichs einer Schnittdatei; "
                                    "es wurde nichts geändert.\n");
    // The output file is still written: the scaling before the refused move stays, and X[0]
    // remains 0 because the move was not applied.
    Konturtabelle g[2];
    ASSERT_FALSE(Schnittdatei_einlesen(p.Lesen("gleich.sto"), m, g).has_value());
    // X 7500 and Y 2500 both doubled by the single factor.
    EXPECT_EQ(g[1].X[2], 15000);
    EXPECT_EQ(g[1].Y[3], 5000);
    EXPECT_EQ(g[1].X[0], 0);
}

TEST(Batch, VorschauEinesAuftrags)
{
    Pruefstand p;
    ASSERT_NO_FATAL_FAILURE(Rechteckjob_importieren(p));

    // The automatic pass alone: silent, the scene then the contour path of
    // both carriages; a 1000 mm block on 800 pixels (12000 twips) puts its
    // first ruler label at xL - 100 = 1580, 0.738 H = 6642.
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "preview", p.Pfad("job.sto"),
                                                 p.Pfad("v.txt"), "--screen", "800x600"});
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_EQ(lauf.fehlerausgabe.find("Fertig"), std::string::npos) << lauf.fehlerausgabe;
    const std::string v = p.Lesen("v.txt");
    // The preview begins with clear followed by line commands, before any text or overlay.
    EXPECT_EQ(v.rfind("clear\nline ", 0), 0u) << v.substr(0, 200);
    EXPECT_NE(v.find("text 1580 6642 10 000000  0 \n"), std::string::npos);
    EXPECT_NE(v.find("clear-overlay\ntext 4000 900 20 000000  Daten werden sortiert !\n"), std::string::npos);
    EXPECT_NE(v.find(" 00ff00 copy solid\n"), std::string::npos);
    EXPECT_NE(v.find(" ff0000 copy solid\n"), std::string::npos);
    // No wire line but the one toggled on and off around the switch-off.
    const size_t umschalten = v.find(" notxor ");
    ASSERT_NE(umschalten, std::string::npos);
    const size_t zeile = v.rfind('\n', umschalten) + 1;
    const std::string linie = v.substr(zeile, v.find('\n', zeile) - zeile + 1);
    // The same XOR line drawn twice in a row leaves the picture as it was; it must occur at this
    // first place.
    EXPECT_EQ(v.find(linie + linie), zeile);
    // After that pair no further notxor drawing may appear.
    EXPECT_EQ(v.find(" notxor ", zeile + 2 * linie.size()), std::string::npos);

    // A simulation the user starts adds the wire line and its messages.
    const auto schnell = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "preview", p.Pfad("job.sto"),
                                                    p.Pfad("s.png"), "--simulate", "fast"});
    EXPECT_EQ(schnell.status, 0) << schnell.fehlerausgabe;
    EXPECT_NE(schnell.fehlerausgabe.find("Fertig: Die Daten wurden gezeichnet"), std::string::npos);
    EXPECT_EQ(p.Lesen("s.png").substr(1, 3), "PNG");

    EXPECT_EQ(Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "preview", p.Pfad("fehlt.sto"), p.Pfad("x.txt")})
                  .status,
              1);
    // A missing target, a screen size without height and an unknown simulation mode are call
    // errors.
    for (const std::vector<std::string>& falsch : std::vector<std::vector<std::string>>{
             {"preview", "a.sto"}, {"preview", "a", "b", "--screen", "5"}, {"preview", "a", "b", "--simulate", "x"}})
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, falsch).status, 2);
}

namespace {

// Both faces the same 10 mm line: the carriages follow the face.
const std::string Linie_sto = " 50 \r\n 500 \r\n 1000 \r\n 50 \r\n 600 \r\n**********\r\n"
                              " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 10000 \r\n 0 \r\n 1 \r\n"
                              "**********\r\n**********\r\n**********\r\n"
                              " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 10000 \r\n 0 \r\n 1 \r\n";

// The DIN program for Linie_sto: absolute millimetres, approach at F250, M2 and M8 before the 10
// mm cut at F80, M9 and the return at F250.
const std::string Linie_din = "%100\r\nG90 (Absolut)\r\nG71 (mm)\r\nG53 (Nullpunkt Maschine)\r\n"
                              " G01  X0 Y0 U0 V0 F250\r\n"
                              "M2 (Material anlegen)\r\n"
                              " G01  X0 Y55 U0 V55 F250\r\n"
                              "M8 (Draht ein)\r\n"
                              " G01  X0 Y55 U0 V55 F250\r\n"
                              " G01  X0 Y0 U0 V0 F80\r\n"
                              " G01  X10 Y0 U10 V0 F80\r\n"
                              " G01  X10 Y55 U10 V55 F80\r\n"
                              "M9 (Draht aus)\r\n"
                              " G01  X0 Y55 U0 V55 F250\r\n"
                              " G01  X0 Y0 U0 V0 F250\r\n"
                              "M30\r\n";

} // namespace

TEST(Batch, GCodeEinerSchnittdatei)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    const std::string job = Linie_sto;
    p.Schreiben("job.sto", job);
    // The target is the dialog's answer: a name without extension gets ".din".
    const auto lauf =
        Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "gcode", p.Pfad("job.sto"), p.Pfad("Bahn")});
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_EQ(lauf.fehlerausgabe, "");
    EXPECT_EQ(p.Lesen("Bahn.din"), Linie_din);
    // The backup beside the target holds the job it was made from, so later runs can tell it is a
    // cut file.
    EXPECT_EQ(p.Lesen("Bahn.bak"), job);
    EXPECT_EQ(p.Lesen("job.sto"), job);

    // A job with empty sides is refused and an old program stays whole; a
    // cut file that cannot be opened writes nothing.
    p.Schreiben("leer.sto", " 50 \r\n 500 \r\n 1000 \r\n 50 \r\n 600 \r\n**********\r\n"
                            "**********\r\n**********\r\n**********\r\n");
    p.Schreiben("alt.din", "altes Programm\r\n");
    const auto leer =
        Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "gcode", p.Pfad("leer.sto"), p.Pfad("alt.din")});
    // Empty sides are refused before the target is opened, so the old program keeps its content.
    EXPECT_EQ(leer.status, 1);
    EXPECT_EQ(leer.fehlerausgabe, "Fehler: Eine Seite Wurde nicht Importiert\n");
    EXPECT_EQ(p.Lesen("alt.din"), "altes Programm\r\n");
    const auto fehlt =
        Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "gcode", p.Pfad("fehlt.sto"), p.Pfad("neu.din")});
    EXPECT_EQ(fehlt.status, 1);
    // A missing job gives the file error and a second line saying no G-code was written.
    EXPECT_EQ(fehlt.fehlerausgabe, "Fehler: Fehler #  53 wurde ausgelöst von Kelvaro | Datei nicht gefunden\n"
                                   "Fehler: Die Datei " + p.Pfad("fehlt.sto") +
                                       " konnte nicht geöffnet werden; es wurde kein G-Code geschrieben.\n");
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("neu.din")));

    // Without a target the tool prints its usage, including the gcode line with the dialect
    // choice.
    const auto ohne_ziel = Ausfuehren(KELVARO_BATCH, {"gcode", p.Pfad("job.sto")});
    EXPECT_EQ(ohne_ziel.status, 2);
    EXPECT_NE(ohne_ziel.fehlerausgabe.find("  gcode [--dialect din|linuxcnc|grbl] DATEI.sto ZIEL\n"), std::string::npos);
}

// Names that belong to someone else: a file under the backup's name that is
// no cut file stays (it was once overwritten by every export and cut), and
// a pipe or folder named as the target keeps its name and is refused (a
// device once got ".sto" or ".din" appended, a new file beside it).
TEST(Batch, FremdeDateienBleibenUnberuehrt)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    p.Schreiben("job.sto", Linie_sto);
    // Both backup names hold text that is no cut file, so neither may be replaced.
    p.Schreiben("aus.bak", "meine Notizen\n");
    p.Schreiben("job.bak", "meine Notizen\n");
    const std::string fremd = " wurde nicht geschrieben: unter diesem Namen liegt schon eine Datei, die keine "
                              "Schnittdatei ist. Sie bleibt, wie sie ist; ";
    // The G-code backup is named after the target, aus.bak, while the cut below uses the job's
    // name, job.bak.
    const auto gcode = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "gcode", p.Pfad("job.sto"),
                                                  p.Pfad("aus.din")});
    EXPECT_EQ(gcode.status, 1);
    EXPECT_EQ(gcode.fehlerausgabe, "Fehler: Die Sicherungsdatei " + p.Pfad("aus.bak") + fremd +
                                       "es wurde kein G-Code geschrieben. | Bitte die Datei umbenennen oder "
                                       "verschieben.\n");
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("aus.din")));
    const auto cut = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "cut", p.Pfad("job.sto"), p.Pfad("spur")});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.fehlerausgabe, "Fehler: Die Sicherungsdatei " + p.Pfad("job.bak") + fremd +
                                     "es wurde nicht geschnitten. | Bitte die Datei umbenennen oder verschieben.\n");
    EXPECT_EQ(p.Lesen("spur"), "");
    EXPECT_EQ(p.Lesen("aus.bak"), "meine Notizen\n");
    EXPECT_EQ(p.Lesen("job.bak"), "meine Notizen\n");
    // The job is also untouched, so a refusal reads nothing in place of it.
    EXPECT_EQ(p.Lesen("job.sto"), Linie_sto);

    ASSERT_EQ(::mkfifo(p.Pfad("rohr").c_str(), 0600), 0);
    std::filesystem::create_directory(p.Pfad("ordner"));
    p.Schreiben("l.plt", "IN;SP1;PU0,0;PD400,0;PD400,200;PD0,200;PD0,0;");
    // The same error 75 text is expected for the pipe and for the folder, from both import and
    // gcode.
    const std::string keine_datei =
        "Fehler: Fehler #  75 wurde ausgelöst von Kelvaro | Fehler beim Zugriff auf Pfad/Datei: keine gewöhnliche "
        "Datei\n";
    for (const char* ziel : {"rohr", "ordner"}) {
        const auto import = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "import", p.Pfad("l.plt"),
                                                       p.Pfad("l.plt"), p.Pfad(ziel)});
        EXPECT_EQ(import.status, 1) << ziel;
        EXPECT_EQ(import.fehlerausgabe, keine_datei) << ziel;
        const auto programm = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "gcode", p.Pfad("job.sto"),
                                                         p.Pfad(ziel)});
        EXPECT_EQ(programm.status, 1) << ziel;
        EXPECT_EQ(programm.fehlerausgabe, keine_datei) << ziel;
        // No new file with an appended extension may appear beside the pipe or folder.
        for (const char* endung : {".sto", ".din", ".bak"})
            EXPECT_FALSE(std::filesystem::exists(p.Pfad(ziel) + endung)) << ziel << endung;
    }
    // The pipe is still a pipe after both commands were refused.
    EXPECT_TRUE(std::filesystem::is_fifo(p.Pfad("rohr")));
}

TEST(Batch, GCodeDialekte)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    p.Schreiben("job.sto", Linie_sto);
    // Drahtleistung turns into the spindle word S500 and Bahntoleranz into the LinuxCNC path
    // tolerance G64 P0.01.
    p.Schreiben("Kelvaro_GCode.INI", "Drahtleistung=500\nBahntoleranz=0.01\n");
    struct Fall {
        std::vector<std::string> option;
        const char* ziel;
        const char* datei;
        std::string programm;
    };
    // U and V become Z and A in GRBL. A cut from X0 to X10 moves X and Z by 10 mm each, a path of
    // 14.142 mm, so F80 becomes 113.1371 and F250 becomes 353.5534.
    const Fall faelle[] = {
        {{"--dialect", "linuxcnc"}, "Bahn", "Bahn.ngc",
         "(Kelvaro)\nG21\nG90\nG64 P0.01\n"
         "G1 X0 Y0 U0 V0 F250\n"
         "(Material anlegen)\n"
         "G1 X0 Y55 U0 V55 F250\n"
         "M3 S500\n"
         "G1 X0 Y55 U0 V55 F250\n"
         "G1 X0 Y0 U0 V0 F80\n"
         "G1 X10 Y0 U10 V0 F80\n"
         "G1 X10 Y55 U10 V55 F80\n"
         "M5\n"
         "G1 X0 Y55 U0 V55 F250\n"
         "G1 X0 Y0 U0 V0 F250\n"
         "M2\n"},
        {{"--dialect", "grbl"}, "Bahn.gcode", "Bahn.gcode",
         // GRBL measures F along all four axes: both carriages moving
         // alike, F is sqrt(2) times the feed; moves that go nowhere keep it.
         "G21\nG90\n"
         "G1 X0 Y0 Z0 A0 F250\n"
         "G1 X0 Y55 Z0 A55 F353.5534\n"
         "M3 S500\n"
         "G1 X0 Y55 Z0 A55 F250\n"
         "G1 X0 Y0 Z0 A0 F113.1371\n"
         "G1 X10 Y0 Z10 A0 F113.1371\n"
         "G1 X10 Y55 Z10 A55 F113.1371\n"
         "M5\n"
         "G1 X0 Y55 Z0 A55 F353.5534\n"
         "G1 X0 Y0 Z0 A0 F353.5534\n"
         "M2\n"},
        // Without the option the target's extension decides nothing: ".din"
        // as it always was.
        {{}, "x.ngc", "x.din", Linie_din},
        {{"--dialect", "din"}, "y.nc", "y.din", Linie_din},
    };
    // The dialect option goes before the job and target, as the usage line shows.
    for (const Fall& f : faelle) {
        std::vector<std::string> args = {"--config", p.dir.string(), "gcode"};
        args.insert(args.end(), f.option.begin(), f.option.end());
        args.push_back(p.Pfad("job.sto"));
        args.push_back(p.Pfad(f.ziel));
        const auto lauf = Ausfuehren(KELVARO_BATCH, args);
        EXPECT_EQ(lauf.status, 0) << f.ziel << ": " << lauf.fehlerausgabe;
        EXPECT_EQ(lauf.fehlerausgabe, "") << f.ziel;
        EXPECT_EQ(p.Lesen(f.datei), f.programm) << f.ziel;
        // A file under the given name may exist only when it is the one actually written, as for
        // Bahn.gcode.
        EXPECT_FALSE(std::filesystem::exists(p.Pfad(f.ziel)) && std::string(f.ziel) != f.datei) << f.ziel;
    }
    // An unknown dialect, --dialect without its value, a misspelled option and a missing target
    // are all call errors.
    for (const std::vector<std::string>& falsch : std::vector<std::vector<std::string>>{
             {"gcode", "--dialect", "fanuc", "a.sto", "b"}, {"gcode", "a.sto", "b", "--dialect"},
             {"gcode", "--dialekt", "grbl", "a.sto", "b"}, {"gcode", "--dialect", "grbl", "a.sto"}})
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, falsch).status, 2) << falsch[2];
}
