// kelvaro-batch calibrate and fit: the calibration cut's program and the
// kerf model of its measured slots.
#include "app/batch/befehle.h"
#include "batchjob.h"
#include "config/schnittfuge_datei.h"
#include "support/textzeilen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

// A command of the batch tool run here, its standard output caught.
int Im_Prozess(int (*befehl)(const Batch_Aufruf&, const Befehlsargumente&), const Befehlsargumente& args,
               std::string& ausgabe)
{
    std::ostringstream puffer;
    std::streambuf* alt = std::cout.rdbuf(puffer.rdbuf());
    const int status = befehl(Batch_Aufruf{}, args);
    std::cout.rdbuf(alt);
    ausgabe = puffer.str();
    return status;
}

} // namespace

// Two slots 20 mm apart, 10 mm deep into the 50 mm block of the defaults:
// up to travel height (55 mm), over the first slot, the wire on, down to
// the top surface at the positioning feed, the slot down and up at its
// speed, up again, over to the next, and after the last the wire off and
// home.
TEST(Batch, KalibrierschnittSchreibtEinenSchlitzJeGeschwindigkeit)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "calibrate", "--speeds", "50,100.5",
                                                 "--depth", "10", "--spacing", "20", p.Pfad("k.txt")});
    ASSERT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    std::vector<std::string> zeilen = Zeilen(p.Lesen("k.txt"));
    ASSERT_GE(zeilen.size(), 2u);
    EXPECT_EQ(zeilen.back().rfind("total ", 0), 0u) << zeilen.back();
    zeilen.pop_back();
    EXPECT_EQ(zeilen, (std::vector<std::string>{
                          "# Schnittprogramm: move XL YL XR YR VORSCHUB ZEILE (µm vom Nullpunkt des Auftrags, mm/min)",
                          "message Der Draht steht Vorne Unten am Materia",
                          "move 0 55000 0 55000 250 -",
                          "move 20000 55000 20000 55000 250 -",
                          "message Schneidedrat wird ein geschaltet",
                          "wire on",
                          "move 20000 50000 20000 50000 250 -",
                          "move 20000 40000 20000 40000 50 1",
                          "move 20000 50000 20000 50000 50 1",
                          "move 20000 55000 20000 55000 250 -",
                          "move 40000 55000 40000 55000 250 -",
                          "move 40000 50000 40000 50000 250 -",
                          "move 40000 40000 40000 40000 100.5 2",
                          "move 40000 50000 40000 50000 100.5 2",
                          "move 40000 55000 40000 55000 250 -",
                          "message Schneidedrat wird aus geschaltet",
                          "wire off",
                          "move 0 55000 0 55000 250 -",
                          "move 0 0 0 0 250 -",
                      }));

    // The defaults: five slots, 15 mm apart, 20 mm deep.
    const auto vorgabe = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "calibrate", p.Pfad("v.txt")});
    ASSERT_EQ(vorgabe.status, 0) << vorgabe.fehlerausgabe;
    std::vector<std::string> schlitze;
    for (const std::string& z : Zeilen(p.Lesen("v.txt")))
        if (z.rfind("move", 0) == 0 && z.back() != '-')
            schlitze.push_back(z);
    EXPECT_EQ(schlitze, (std::vector<std::string>{
                            "move 15000 30000 15000 30000 40 1", "move 15000 50000 15000 50000 40 1",
                            "move 30000 30000 30000 30000 60 2", "move 30000 50000 30000 50000 60 2",
                            "move 45000 30000 45000 30000 80 3", "move 45000 50000 45000 50000 80 3",
                            "move 60000 30000 60000 30000 120 4", "move 60000 50000 60000 50000 120 4",
                            "move 75000 30000 75000 30000 160 5", "move 75000 50000 75000 50000 160 5",
                        }));
}

// "--output cut" runs the program "calibrate" writes, as the window's
// "Schneiden" does: the cut's messages, and its trace ends when the
// program's time says. "--output preview" draws the preview window, the
// slow simulation with the wire's path.
TEST(Batch, KalibrierschnittGeschnittenUndGezeichnet)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    const std::vector<std::string> werte{"--config", p.dir.string(), "calibrate", "--speeds", "50,100",
                                         "--depth", "10", "--spacing", "20"};
    auto mit = [&werte](std::vector<std::string> mehr) {
        std::vector<std::string> args = werte;
        args.insert(args.end(), mehr.begin(), mehr.end());
        return args;
    };
    ASSERT_EQ(Ausfuehren(KELVARO_BATCH, mit({p.Pfad("prog")})).status, 0);
    const std::vector<std::string> programm = Zeilen(p.Lesen("prog"));
    ASSERT_EQ(programm.back().rfind("total ", 0), 0u);
    const double gesamt = std::stod(programm.back().substr(6));

    const auto schnitt = Ausfuehren(KELVARO_BATCH, mit({"--output", "cut", p.Pfad("spur")}));
    ASSERT_EQ(schnitt.status, 0) << schnitt.fehlerausgabe;
    EXPECT_EQ(schnitt.fehlerausgabe.substr(0, schnitt.fehlerausgabe.find("Fertig")),
              ": Der Draht steht Vorne Unten am Materia\n: Schneidedrat wird ein geschaltet\n"
              ": Schneidedrat wird aus geschaltet\n");
    EXPECT_NE(schnitt.fehlerausgabe.find("Der Kalibrierschnitt ist fertig."), std::string::npos);
    EXPECT_NEAR(Spurende_s(p.Lesen("spur")), gesamt, 0.01);

    const auto ruhig = Ausfuehren(KELVARO_BATCH, mit({"--output", "preview", p.Pfad("ruhig.txt")}));
    ASSERT_EQ(ruhig.status, 0) << ruhig.fehlerausgabe;
    const auto langsam = Ausfuehren(KELVARO_BATCH, mit({"--output", "preview", "--simulate", "slow", "--screen",
                                                        "800x600", p.Pfad("langsam.txt")}));
    ASSERT_EQ(langsam.status, 0) << langsam.fehlerausgabe;
    const size_t linien_ruhig = Zeilen(p.Lesen("ruhig.txt")).size();
    EXPECT_GT(linien_ruhig, 50u);
    EXPECT_GT(Zeilen(p.Lesen("langsam.txt")).size(), linien_ruhig);

    // The picture's options belong to the picture.
    for (const std::vector<std::string>& falsch :
         {std::vector<std::string>{"--simulate", "fast", p.Pfad("x")}, {"--screen", "800x600", p.Pfad("x")},
          {"--output", "bild", p.Pfad("x")}}) {
        const auto lauf = Ausfuehren(KELVARO_BATCH, mit(falsch));
        EXPECT_EQ(lauf.status, 2) << falsch[0];
    }
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("x")));
}

TEST(Batch, KalibrierschnittVerweigert)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    struct Fall {
        std::vector<std::string> optionen;
        int status;
        std::string meldung;  // the start of standard error
    };
    const Fall faelle[] = {
        {{"--speeds", "40,,80"}, 2, "kelvaro-batch: --speeds verlangt Geschwindigkeiten V,V,... (mm/min)"},
        {{"--depth", "2,5"}, 2, "kelvaro-batch: --depth verlangt eine Zahl (mm, mit Dezimalpunkt)"},
        {{"--spacing"}, 2, "kelvaro-batch: --spacing verlangt eine Zahl"},
        {{"--speed", "40"}, 2, "kelvaro-batch: unbekannte Option --speed"},
        {{"--speeds", "40,0"}, 1,
         "Fehler: Die Geschwindigkeit 0 mm/min liegt nicht zwischen 1 und 32767 mm/min. Es wurde kein Programm "
         "geschrieben."},
        {{"--depth", "50.5"}, 1, "Fehler: Die Schlitztiefe muss über 0 mm und höchstens die Blockhöhe (50 mm) sein."},
        {{"--spacing", "0"}, 1, "Fehler: Der Schlitzabstand muss über 0 mm sein."},
        {{"--spacing", "250"}, 1, "Fehler: Die Schlitze reichen bis X = 1250 mm, der Block ist nur 1000 mm breit."},
        // Within the block, beyond the X carriage's 600 mm of travel.
        {{"--spacing", "130"}, 1, "Fehler: Der Schnitt liegt außerhalb des Verfahrwegs der Maschine: | Achse X"},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> args{"--config", p.dir.string(), "calibrate"};
        args.insert(args.end(), f.optionen.begin(), f.optionen.end());
        args.push_back(p.Pfad("k.txt"));
        const auto lauf = Ausfuehren(KELVARO_BATCH, args);
        EXPECT_EQ(lauf.status, f.status) << f.meldung;
        EXPECT_EQ(lauf.fehlerausgabe.rfind(f.meldung, 0), 0u) << lauf.fehlerausgabe;
        EXPECT_FALSE(std::filesystem::exists(p.Pfad("k.txt"))) << f.meldung;
    }
    EXPECT_EQ(Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "calibrate"}).status, 2);
}

// Points on k = 0.2 + 14 / v give a and b back to the last digits; the
// kerf at each measured speed once, in the order given.
TEST(Batch, FugenmodellAusMesspunkten)
{
    struct Fall {
        std::string punkte;
        int status;
        std::string ausgabe;
    };
    const Fall faelle[] = {
        {"40:0.55,70:0.4,140:0.3,70:0.4", 0, "a = 0.2\nb = 14\nk(40) = 0.55\nk(70) = 0.4\nk(140) = 0.3\n"},
        // Scattered: the least-squares line of k over 1 / v.
        {"50:1;100:0.5;200:0.5", 0,
         "a = 0.25\nb = 35.7142857142857\nk(50) = 0.964285714285714\nk(100) = 0.607142857142857\n"
         "k(200) = 0.428571428571429\n"},
        {"40:1,40:2", 1, ""},
        {"40:1,80:0,160:0", 1, ""},
        {"40:30,80:20", 1, ""},
        {"0:1,80:1", 1, ""},
        {"40:1,80", 2, ""},
        {"40:1,80:x", 2, ""},
        {"", 2, ""},
    };
    for (const Fall& f : faelle) {
        std::string ausgabe;
        EXPECT_EQ(Im_Prozess(Fugenmodell_befehl, {f.punkte}, ausgabe), f.status) << f.punkte;
        EXPECT_EQ(ausgabe, f.ausgabe) << f.punkte;
    }
    std::string ausgabe;
    EXPECT_EQ(Im_Prozess(Fugenmodell_befehl, {}, ausgabe), 2);
    EXPECT_EQ(Im_Prozess(Fugenmodell_befehl, {"40:1", "80:2"}, ausgabe), 2);
}

// "--store" does what "Fugenbreiten eintragen" does: the points become the
// speed model of the configuration's kerf file; a refused model writes
// nothing.
TEST(Batch, FugenmodellEintragen)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    const auto abgelehnt = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "fit", "--store", "40:1,40:2"});
    EXPECT_EQ(abgelehnt.status, 1);
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Schnittfuge_Datei)));

    const auto lauf =
        Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "fit", "--store", "40:0.55,70:0.4,140:0.3"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_EQ(lauf.ausgabe, "a = 0.2\nb = 14\nk(40) = 0.55\nk(70) = 0.4\nk(140) = 0.3\n");
    const std::string datei = p.Lesen(Schnittfuge_Datei);
    EXPECT_NE(datei.find("\r\nFugenmodell=Geschwindigkeit\r\nMesspunkte=40:0.55;70:0.4;140:0.3\r\n"),
              std::string::npos)
        << datei;
    // The kerf file's other lines stay as they were (here the defaults).
    EXPECT_EQ(datei.rfind("; Schnittfuge je Blockseite in mm (0 = aus)\r\nSchnittfuge_links=0\r\n", 0), 0u);
    EXPECT_EQ(Ausfuehren(KELVARO_BATCH, {"fit", "--store"}).status, 2);
}

// The material dialog's "Ok" from the command line: the fields given change,
// the others stay; the material and kerf files are written as the dialog
// writes them. A value out of range is named as the dialog names it and
// changes nothing.
TEST(Batch, MaterialdatenWieImDialog)
{
    Pruefstand p;
    Vorgaben_anlegen(p);
    const std::string material_vorher = p.Lesen(Materialdaten_Datei);
    const auto falsch = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "material", "--height", "60",
                                                   "--preheat", "4000"});
    EXPECT_EQ(falsch.status, 1);
    EXPECT_NE(falsch.fehlerausgabe.find("Daten ändern: Vorheizen: bitte eine Zahl von 0 bis 3600 eingeben."),
              std::string::npos)
        << falsch.fehlerausgabe;
    EXPECT_EQ(p.Lesen(Materialdaten_Datei), material_vorher);
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Schnittfuge_Datei)));

    const auto lauf = Ausfuehren(KELVARO_BATCH,
                                 {"--config", p.dir.string(), "material", "--height", "60.5", "--kerf-left", "0.8",
                                  "--kerf-model", "speed", "--points", "40:0.55,70:0.4,140:0.3", "--preheat", "3",
                                  "--wire-stretch", "1.5", "--exact-feed", "yes", "--open-side", "right"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_NE(p.Lesen(Materialdaten_Datei), material_vorher);
    EXPECT_EQ(p.Lesen(Schnittfuge_Datei),
              "; Schnittfuge je Blockseite in mm (0 = aus)\r\nSchnittfuge_links=0.8\r\nSchnittfuge_rechts=0\r\n"
              "; Seite offener Konturen, in Schneiderichtung gesehen: links oder rechts\r\nOffene_Kontur=rechts\r\n"
              "; Fuge fest oder nach Geschwindigkeit; Messpunkte GESCHWINDIGKEIT:FUGE in mm/min:mm\r\n"
              "Fugenmodell=Geschwindigkeit\r\nMesspunkte=40:0.55;70:0.4;140:0.3\r\n"
              "; Sekunden Heizen über dem Block vor dem Eintauchen\r\nVorheizen=3\r\n"
              "; Vorschub des führenden Schlittens: wie_bisher oder genau\r\nVorschubregel=genau\r\n"
              "; Längenänderung des Drahts in mm, ab der die Prüfung warnt\r\nDrahtdehnung_max=1.5\r\n");
    // What the window would show now.
    Pruefstand q;
    q.Schreiben(Materialdaten_Datei, p.Lesen(Materialdaten_Datei));
    Materialdaten_lesen(q.k);
    EXPECT_EQ(q.z.Konfig.Material.Blockhoehe, 60.5);

    for (const std::vector<std::string>& aufruf :
         {std::vector<std::string>{"material", "--height", "6,5"}, {"material", "--open-side", "oben"},
          {"material", "--points", "40:1,80"}, {"material", "datei"}}) {
        std::vector<std::string> args{"--config", p.dir.string()};
        args.insert(args.end(), aufruf.begin(), aufruf.end());
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, args).status, 2) << aufruf[1];
    }
}
