#include "motion/g_code.h"
#include "motion/g_code_einstellungen.h"

#include "contour/dateibefehle.h"
#include "contour/rettung.h"
#include "contour/schnittdatei.h"
#include "base/zahlen.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittprogramm.h"
#include "support/pruefstand.h"

#include "support/gebietsschema.h"
#include "support/textzeilen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace {

struct Punkt {
    double x, y;
    int32_t marke;
};

// Offset row, the contour rows, end row.
void Fuellen(Konturtabelle& t, Punkt versatz, std::initializer_list<Punkt> punkte)
{
    t.Alles_leeren();
    t.Zeile_anhaengen(versatz.x, versatz.y, versatz.marke);
    for (const Punkt& p : punkte)
        t.Zeile_anhaengen(p.x, p.y, p.marke);
    t.Zeile_anhaengen(0, 0, 0);
}

const std::string Kopf = "%100\r\nG90 (Absolut)\r\nG71 (mm)\r\nG53 (Nullpunkt Maschine)\r\n";

// The LinuxCNC program of the shifted job (G_Code::Verschobener_Auftrag)
// up to the plunge.
const std::string Verschoben_ngc_Anfang = "(Kelvaro)\n"
                                          "G21\n"
                                          "G90\n"
                                          "G64 P0.05\n"
                                          "G1 X0.5 Y3.2 U0.5 V3.2 F250\n"
                                          "(Material anlegen)\n"
                                          "G1 X0.5 Y58.2 U0.5 V58.2 F250\n"
                                          "M3 S1000\n"
                                          "G1 X0 Y58.2 U6 V58.2 F22.7273\n";

// A job loaded from job.sto. The geometry makes the wire's extension to the
// carriage planes a tenth of the difference between the faces on each side
// (Materiallage 50, Blocklaenge 500, Schlittenabstand 600): left carriage
// xl + (xl - xr) / 10, right carriage xr + (xr - xl) / 10.
struct G_Code : ::testing::Test {
    Pruefstand p;
    Konturzustand& c = p.z.Kontur;

    void SetUp() override
    {
        Materialdaten& m = p.z.Konfig.Material;
        m.Blockhoehe = 50;
        m.Blocklaenge = 500;
        m.Materiallage = 50;
        m.Schlittenabstand = 600;
        p.z.Konfig.Maschine.V_Positionieren = 250;
        p.z.Konfig.Maschine.V_Schneiden = 80;
        Verschobener_Auftrag();
        p.z.Ansicht.Seite_aktiv[0] = p.z.Ansicht.Seite_aktiv[1] = true;
        c.Aktuelle_Seite = Konturseite::Rechts;
        c.Dateipfad = p.Pfad("job.sto");
        c.Schnittdatei = p.Pfad("job.sto");
        c.Daten_geaendert = true;
    }

    // Lies partly below the block corner, so the carriage lists are shifted
    // by 0.5 mm in X and 3.2 mm in Y. The sides have the same percentages,
    // so no row is inserted.
    void Verschobener_Auftrag()
    {
        Fuellen(c.Tabelle[0], {0, 0, 0}, {{0, -3000, 0}, {20000, -3000, 0}, {20000, 7000, 1}});
        Fuellen(c.Tabelle[1], {0, 0, 0}, {{5000, -1000, 0}, {15000, -1000, 0}, {15000, 4000, 1}});
    }

    bool Exportieren(const std::string& name)
    {
        p.bed.dateien.push_back({false, name});
        return G_Code_Speichern(p.k);
    }

    std::set<std::string> Dateien() const
    {
        std::set<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(p.dir))
            namen.insert(e.path().filename().string());
        return namen;
    }
};

void Tabellen_gleich(const Konturzustand& c, const Konturtabelle (&vorher)[2], const std::string& fall)
{
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(c.Tabelle[s].X, vorher[s].X) << fall << ", Seite " << s;
        EXPECT_EQ(c.Tabelle[s].Y, vorher[s].Y) << fall << ", Seite " << s;
        EXPECT_EQ(c.Tabelle[s].Objekt_L, vorher[s].Objekt_L) << fall << ", Seite " << s;
        EXPECT_TRUE(c.Tabelle[s].L_Laenge.empty()) << fall << ", Seite " << s;
        EXPECT_TRUE(c.Tabelle[s].L_Prozentanteil.empty()) << fall << ", Seite " << s;
    }
}

} // namespace

TEST(G_Code_Zeile, MillimeterMitPunktInJedemGebietsschema)
{
    struct Fall {
        double x, y, u, v, f;
        const char* zeile;
    };
    const Fall faelle[] = {
        {12500, 55000, 0, 55000, 250, " G01  X12.5 Y55 U0 V55 F250"},
        {12345, 0, -500, -0.0, 80, " G01  X12.345 Y0 U-0.5 V0 F80"},
        {12345.6, 1e6, 7, 123456789, 250, " G01  X12.3456 Y1000 U0.007 V123456.789 F250"},
    };
    const auto pruefen = [&](const char* schema) {
        for (const Fall& f : faelle)
            EXPECT_EQ(G_Code_Zeile(f.x, f.y, f.u, f.v, f.f), f.zeile) << schema;
    };
    pruefen("C");
    EXPECT_EQ(Komma_durch_Punkt("1,5 2,25,"), "1.5 2.25.");

    const char* alt = std::setlocale(LC_ALL, nullptr);
    const std::string sicherung = alt ? alt : "C";
    if (!Deutsches_Gebietsschema())
        GTEST_SKIP() << "kein deutsches Gebietsschema verfügbar (localedef fehlt?)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "das Gebietsschema wirkt nicht";
    pruefen("de_DE");
    std::setlocale(LC_ALL, sicherung.c_str());
}

TEST(G_Code_Dateiname, OhneEndungErgaenztSonstErsetzt)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"Bahn", "Bahn.din"},
        {"/daten/Bahn", "/daten/Bahn.din"},
        {"x.din", "x.din"},
        {"x.txt", "x.din"},
        {"x.DIN", "x.din"},
        {"teil.stö", "teil.din"},
        // Extensions of other lengths lose no letter of the name.
        {"x.st", "x.din"},
        {"x.", "x.din"},
        {"ordner.v2/Bahn", "ordner.v2/Bahn.din"},
        {"daten/.sto", "daten/.sto.din"},
    };
    for (const auto& [gewaehlt, datei] : faelle)
        EXPECT_EQ(G_Code_Dateiname(gewaehlt), datei) << gewaehlt;
}

TEST_F(G_Code, ProgrammZeichenGenauUndDerAuftragWieVorher)
{
    // A preview left in simulation and a position on the counters.
    p.z.Konfig.Vollsteps_reduzieren(5);
    p.z.Bewegung.Vorschau_aktiv = true;
    p.z.Bewegung.Schrittzaehler[Achse::XL] = 17;
    p.z.Bewegung.Schrittzaehler[Achse::YR] = -3;

    struct Fall {
        const char* name;
        std::function<void()> laden;
        std::string gewaehlt, datei, vorschlag, programm;
    };
    const Fall faelle[] = {
        // Carriage rows after the shift, in µm (X left, Y left, X right, Y right):
        // corner (500, 3200, 500, 3200), then (0, 0, 6000, 2400),
        // (21000, 0, 15000, 2400), (21000, 10500, 15000, 6900). The travel
        // height is 55 mm above the corner, for the retract too.
        {"verschoben", [] {}, "Bahn", "Bahn.din", "G_Code",
         Kopf +
             " G01  X0.5 Y3.2 U0.5 V3.2 F250\r\n"
             "M2 (Material anlegen)\r\n"
             " G01  X0.5 Y58.2 U0.5 V58.2 F250\r\n"
             "M8 (Draht ein)\r\n"
             " G01  X0 Y58.2 U6 V58.2 F250\r\n"
             " G01  X0 Y0 U6 V2.4 F80\r\n"
             " G01  X21 Y0 U15 V2.4 F80\r\n"
             " G01  X21 Y10.5 U15 V6.9 F80\r\n"
             " G01  X21 Y58.2 U15 V58.2 F80\r\n"
             "M9 (Draht aus)\r\n"
             " G01  X0 Y58.2 U0 V58.2 F250\r\n"
             " G01  X0 Y0 U0 V0 F250\r\n"
             "M30\r\n"},
        // One contour row per side, the left one placed by its offset row
        // (2000, 1000): faces (12000, 6000) and (10000, 5000) give the
        // carriages (12200, 6100) and (9800, 4900); nothing is shifted. No
        // contour line follows the plunge. The dialog now proposes the name
        // chosen before.
        {"eine Zeile",
         [this] {
             Fuellen(c.Tabelle[0], {2000, 1000, 0}, {{10000, 5000, 1}});
             Fuellen(c.Tabelle[1], {0, 0, 0}, {{10000, 5000, 1}});
         },
         "eins.txt", "eins.din", p.Pfad("Bahn"),
         Kopf +
             " G01  X0 Y0 U0 V0 F250\r\n"
             "M2 (Material anlegen)\r\n"
             " G01  X0 Y55 U0 V55 F250\r\n"
             "M8 (Draht ein)\r\n"
             " G01  X12.2 Y55 U9.8 V55 F250\r\n"
             " G01  X12.2 Y6.1 U9.8 V4.9 F80\r\n"
             " G01  X12.2 Y55 U9.8 V55 F80\r\n"
             "M9 (Draht aus)\r\n"
             " G01  X0 Y55 U0 V55 F250\r\n"
             " G01  X0 Y0 U0 V0 F250\r\n"
             "M30\r\n"},
    };
    for (const Fall& f : faelle) {
        f.laden();
        const Konturtabelle vorher[2] = {c.Tabelle[0], c.Tabelle[1]};
        p.bed.dialoge.clear();
        ASSERT_TRUE(Exportieren(p.Pfad(f.gewaehlt))) << f.name << ": " << ::testing::PrintToString(p.bed.Texte());
        EXPECT_EQ(p.Lesen(f.datei), f.programm) << f.name;
        EXPECT_TRUE(p.bed.meldungen.empty()) << f.name << ": " << ::testing::PrintToString(p.bed.Texte());
        ASSERT_EQ(p.bed.dialoge.size(), 1u);
        EXPECT_TRUE(p.bed.dialoge[0].speichern);
        EXPECT_EQ(p.bed.dialoge[0].filter, "Schneid Dateien (*.DIN)|*.din|LinuxCNC (*.ngc)|*.ngc|GRBL (*.nc)|*.nc");
        EXPECT_EQ(p.bed.dialoge[0].titel, "speicher von Schneid Dateien als G-Code");
        EXPECT_EQ(p.bed.dialoge[0].vorschlag, f.vorschlag) << f.name;

        // The tables are those of the backup, which holds them as they were.
        Tabellen_gleich(c, vorher, f.name);
        const std::string sicherung = f.datei.substr(0, f.datei.size() - 3) + "bak";
        EXPECT_EQ(p.Lesen(sicherung), Schnittdatei_Text(p.z.Konfig.Material, vorher)) << f.name;
        EXPECT_TRUE(c.Daten_geaendert);
        // The program is no document: the job keeps its name and caption.
        EXPECT_EQ(c.Dateipfad, p.Pfad("job.sto"));
        EXPECT_EQ(c.Schnittdatei, p.Pfad("job.sto"));
        EXPECT_EQ(p.z.Ansicht.Fenstertitel, "Kelvaro 2003");
        EXPECT_TRUE(p.z.Ansicht.M_speichern_aktiv);
        for (Achse a : Achsreihenfolge)
            EXPECT_EQ(p.z.Bewegung.Schrittzaehler[a], 0) << f.name;
        EXPECT_EQ(p.z.Bewegung.Vorschub, 250);
        EXPECT_FALSE(p.z.Bewegung.Auftrag_laeuft);
    }
    // Real output again, with the real step counts.
    EXPECT_FALSE(p.z.Bewegung.Vorschau_aktiv);
    EXPECT_FALSE(p.z.Konfig.Vollsteps_reduziert);
    EXPECT_EQ(p.z.Konfig.Maschine.Vollsteps[Achse::XL], 200);
    EXPECT_TRUE(p.port.Spur().empty());

    // "&speichern", now enabled, writes the cut file, never over the program.
    const std::string programm = p.Lesen("eins.din");
    M_speichern(p.k);
    EXPECT_EQ(p.Lesen("eins.din"), programm);
    // Nor does the recovery file the desktop's signal leaves, nor the job
    // it brings back at the next start.
    c.Daten_geaendert = true;
    ASSERT_TRUE(Rettung_schreiben(p.k));
    EXPECT_TRUE(std::filesystem::exists(p.Pfad("job.sto.rettung")));
    Pruefstand neu;
    neu.z.Konfig.Verzeichnis = p.z.Konfig.Verzeichnis;
    neu.bed.antworten.push_back(Bedienung::Antwort::Ja);
    Rettung_anbieten(neu.k);
    EXPECT_EQ(neu.z.Kontur.Schnittdatei, p.Pfad("job.sto"));
    EXPECT_EQ(neu.z.Ansicht.Fenstertitel, "Kelvaro 2003 " + p.Pfad("job.sto"));
    M_speichern(neu.k);
    EXPECT_EQ(p.Lesen("eins.din"), programm);
    EXPECT_EQ(p.Lesen("job.sto"), p.Lesen("eins.bak"));
}

TEST_F(G_Code, OhneGewaehlteDateiGeschiehtNichts)
{
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        std::vector<std::string> meldungen;
        size_t dialoge;
    };
    const Fall faelle[] = {
        // A command reached from inside a running cut leaves its tables alone.
        {"Auftrag laeuft", [this] { p.z.Bewegung.Auftrag_laeuft = true; }, {}, 0},
        {"eine Seite fehlt", [this] { p.z.Ansicht.Seite_aktiv[0] = false; },
         {"Es sind nicht genügent Daten vorhanden"}, 0},
        {"abgebrochen", [] {}, {"Fehler #  32755 wurde ausgelöst von Kelvaro\rAbbrechen wurde gewählt."}, 1},
        {"leerer Name", [this] { p.bed.dateien.push_back({false, ""}); }, {}, 1},
        {"nur das Muster", [this] { p.bed.dateien.push_back({false, "*.din"}); }, {}, 1},
    };
    for (const Fall& f : faelle) {
        p.bed.meldungen.clear();
        p.bed.dialoge.clear();
        p.bed.dateien.clear();
        p.z.Ansicht.Seite_aktiv[0] = true;
        p.z.Bewegung.Auftrag_laeuft = false;
        f.vorbereiten();
        EXPECT_FALSE(G_Code_Speichern(p.k)) << f.name;
        EXPECT_EQ(p.bed.Texte(), f.meldungen) << f.name;
        for (const auto& m : p.bed.meldungen)
            EXPECT_EQ(m.titel, "Fehler") << f.name;
        EXPECT_EQ(p.bed.dialoge.size(), f.dialoge) << f.name;
        EXPECT_TRUE(Dateien().empty()) << f.name;
        EXPECT_EQ(c.Dateipfad, p.Pfad("job.sto")) << f.name;
        EXPECT_EQ(p.z.Ansicht.Fenstertitel, "Kelvaro 2003") << f.name;
        EXPECT_FALSE(p.z.Ansicht.M_speichern_aktiv) << f.name;
    }
}

TEST_F(G_Code, FehlschlagHinterlaesstKeineHalbeDateiUndDenAuftragWieVorher)
{
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        std::string meldung;  // the start of the only message
    };
    const Fall faelle[] = {
        {"eine Seite ohne Zeilen", [this] { c.Tabelle[1].Alles_leeren(); c.Tabelle[1].Zeile_anhaengen(0, 0, 0); },
         "Eine Seite Wurde nicht Importiert"},
        // The backup is job.bak beside the program; a directory there cannot
        // be replaced.
        {"Sicherung scheitert", [this] { std::filesystem::create_directory(p.Pfad("job.bak")); },
         "Fehler #  "},
        {"Vorbereitung verweigert", [this] { c.Tabelle[1].Objekt_L[2] = 1; c.Tabelle[1].Objekt_L[3] = 2; },
         "Die beiden Seiten haben nicht gleich viele Zuordnungspunkte"},
        {"Programm nicht schreibbar", [this] { std::filesystem::create_directory(p.Pfad("job.din")); },
         "Fehler #  "},
    };
    for (const Fall& f : faelle) {
        Pruefstand& q = p;  // one bench, cleared per case
        std::filesystem::remove_all(q.Pfad("job.din"));
        std::filesystem::remove_all(q.Pfad("job.bak"));
        q.bed.meldungen.clear();
        Verschobener_Auftrag();
        c.Dateipfad = q.Pfad("job.sto");
        f.vorbereiten();
        // An old program of that name must survive a failed export whole.
        const bool alte_datei = !std::filesystem::exists(q.Pfad("job.din"));
        if (alte_datei)
            q.Schreiben("job.din", "altes Programm\r\n");
        const Konturtabelle vorher[2] = {c.Tabelle[0], c.Tabelle[1]};

        EXPECT_FALSE(Exportieren(q.Pfad("job.din"))) << f.name;
        ASSERT_EQ(q.bed.meldungen.size(), 1u) << f.name << ": " << ::testing::PrintToString(q.bed.Texte());
        EXPECT_EQ(q.bed.meldungen[0].text.rfind(f.meldung, 0), 0u) << f.name << ": " << q.bed.meldungen[0].text;
        EXPECT_EQ(q.bed.meldungen[0].titel, "Fehler");
        if (alte_datei)
            EXPECT_EQ(q.Lesen("job.din"), "altes Programm\r\n") << f.name;
        else
            EXPECT_TRUE(std::filesystem::is_directory(q.Pfad("job.din"))) << f.name;
        // Nothing but the program and its backup, no temporary left over.
        for (const std::string& name : Dateien())
            EXPECT_TRUE(name == "job.din" || name == "job.bak") << f.name << ": " << name;
        // Whatever the chain had got to, the job is as before, under its
        // own name.
        Tabellen_gleich(c, vorher, f.name);
        EXPECT_EQ(c.Dateipfad, q.Pfad("job.sto")) << f.name;
        EXPECT_FALSE(q.z.Bewegung.Auftrag_laeuft) << f.name;
    }
}

TEST(G_Code_Dialekt, EndungDesGewaehltenNamens)
{
    const std::pair<const char*, G_Code_Dialekt> faelle[] = {
        {"Bahn.din", G_Code_Dialekt::Din},     {"Bahn", G_Code_Dialekt::Din},
        {"Bahn.txt", G_Code_Dialekt::Din},     {"/a/b.ngc", G_Code_Dialekt::LinuxCNC},
        {"B.NGC", G_Code_Dialekt::LinuxCNC},   {"b.nc", G_Code_Dialekt::Grbl},
        {"b.Nc", G_Code_Dialekt::Grbl},        {"b.gcode", G_Code_Dialekt::Grbl},
        {"b.ngc.din", G_Code_Dialekt::Din},    {"ordner.ngc/Bahn", G_Code_Dialekt::Din},
        {"daten/.nc", G_Code_Dialekt::Din},    {"b.nc2", G_Code_Dialekt::Din},
    };
    for (const auto& [name, dialekt] : faelle)
        EXPECT_EQ(G_Code_Dialekt_der_Datei(name), dialekt) << name;

    // The written name: ".din" as ever, the others completed but not renamed.
    const std::tuple<const char*, G_Code_Dialekt, const char*> namen[] = {
        {"Bahn", G_Code_Dialekt::LinuxCNC, "Bahn.ngc"},
        {"Bahn", G_Code_Dialekt::Grbl, "Bahn.nc"},
        {"Bahn.gcode", G_Code_Dialekt::Grbl, "Bahn.gcode"},
        {"Bahn.txt", G_Code_Dialekt::Grbl, "Bahn.txt"},
        {"Bahn.ngc", G_Code_Dialekt::Din, "Bahn.din"},
    };
    for (const auto& [gewaehlt, dialekt, datei] : namen)
        EXPECT_EQ(G_Code_Dateiname(gewaehlt, dialekt), datei) << gewaehlt;

    for (const char* wort : {"din", "linuxcnc", "grbl"})
        EXPECT_EQ(G_Code_Form_von(*G_Code_Dialekt_namens(wort)).name, wort);
    EXPECT_FALSE(G_Code_Dialekt_namens("DIN"));
    EXPECT_FALSE(G_Code_Dialekt_namens(""));
}

// LinuxCNC reads "G64 P0" as blending without limit: no tolerance is the
// exact path, and so is a tolerance that rounds to 0 at four decimals.
TEST(G_Code_Dialekt, LinuxCNCOhneToleranzFaehrtDieGenaueBahn)
{
    const std::pair<double, const char*> faelle[] = {{0, "G61"}, {0.05, "G64 P0.05"}, {0.00004, "G61"}, {0.00005, "G64 P0.0001"}};
    for (const auto& [toleranz, zeile] : faelle) {
        std::string kopf;
        G_Code_Schreiber_fuer(G_Code_Dialekt::LinuxCNC, {1000, toleranz})->Kopf(kopf);
        EXPECT_EQ(kopf, std::string("(Kelvaro)\nG21\nG90\n") + zeile + "\n") << toleranz;
    }
}

TEST_F(G_Code, LinuxCNCUndGrblZeichenGenau)
{
    struct Fall {
        const char* name;
        std::function<void()> laden;
        const char* einstellungen;  // nullptr: no settings file
        std::string gewaehlt, programm;
    };
    const Fall faelle[] = {
        // The shifted job of the ".din" test with the same moves; no
        // settings file, so power 1000 and tolerance 0.05. The material
        // stop is only a comment here. LinuxCNC measures F along X Y, the
        // left carriage, so where the right one travels farther F is
        // scaled down to keep that one at the feed: over the first point
        // the left moves 0.5 mm, the right 5.5 mm (250 * 0.5 / 5.5), the
        // retract 47.7 and 51.3 mm (80 * 47.7 / 51.3).
        {"LinuxCNC", [] {}, nullptr, "Bahn.ngc",
         Verschoben_ngc_Anfang +
         "G1 X0 Y0 U6 V2.4 F80\n"
         "G1 X21 Y0 U15 V2.4 F80\n"
         "G1 X21 Y10.5 U15 V6.9 F80\n"
         "G1 X21 Y58.2 U15 V58.2 F74.386\n"
         "M5\n"
         "G1 X0 Y58.2 U0 V58.2 F250\n"
         "G1 X0 Y0 U0 V0 F250\n"
         "M2\n"},
        // Equal faces, so the carriages follow them (whole µm: 12.345 mm).
        // The settings file's section, comment, blanks, CR LF and unknown
        // name pass; its power counts, with four decimals. GRBL measures F
        // along all four axes: with both carriages moving alike that is
        // sqrt(2) times either one's path (250 and 80 times sqrt(2)); the
        // first move goes nowhere and keeps the feed.
        {"GRBL",
         [this] {
             Fuellen(c.Tabelle[0], {0, 0, 0}, {{12345, 5000, 1}});
             Fuellen(c.Tabelle[1], {0, 0, 0}, {{12345, 5000, 1}});
         },
         "[G-Code]\r\n; Heizung\r\n Drahtleistung = 750.123456 \r\nUnbekannt=x\r\n\r\n", "eins.NC",
         "G21\n"
         "G90\n"
         "G1 X0 Y0 Z0 A0 F250\n"
         "G1 X0 Y55 Z0 A55 F353.5534\n"
         "M3 S750.1235\n"
         "G1 X12.345 Y55 Z12.345 A55 F353.5534\n"
         "G1 X12.345 Y5 Z12.345 A5 F113.1371\n"
         "G1 X12.345 Y55 Z12.345 A55 F113.1371\n"
         "M5\n"
         "G1 X0 Y55 Z0 A55 F353.5534\n"
         "G1 X0 Y0 Z0 A0 F353.5534\n"
         "M2\n"},
    };
    for (const Fall& f : faelle) {
        f.laden();
        std::filesystem::remove(p.Pfad(G_Code_Einstellungsdatei));
        if (f.einstellungen)
            p.Schreiben(G_Code_Einstellungsdatei, f.einstellungen);
        const Konturtabelle vorher[2] = {c.Tabelle[0], c.Tabelle[1]};
        ASSERT_TRUE(Exportieren(p.Pfad(f.gewaehlt))) << f.name << ": " << ::testing::PrintToString(p.bed.Texte());
        EXPECT_EQ(p.Lesen(f.gewaehlt), f.programm) << f.name;
        EXPECT_EQ(c.Dateipfad, p.Pfad("job.sto")) << f.name;
        Tabellen_gleich(c, vorher, f.name);
        EXPECT_TRUE(p.bed.meldungen.empty()) << f.name;
    }
    // No ".din" beside them, and the settings file as it was.
    for (const std::string& name : Dateien())
        EXPECT_EQ(name.find(".din"), std::string::npos) << name;
    EXPECT_EQ(p.Lesen(G_Code_Einstellungsdatei), faelle[1].einstellungen);
}

TEST_F(G_Code, UnbrauchbareEinstellungenVerhindernDasProgramm)
{
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        std::string gewaehlt, meldung;  // the start of the only message
    };
    const std::string datei = p.Pfad(G_Code_Einstellungsdatei);
    const Fall faelle[] = {
        {"keine Zahl", [this] { p.Schreiben(G_Code_Einstellungsdatei, "Drahtleistung=viel\n"); }, "a.ngc",
         "In " + datei + " ist Drahtleistung keine Zahl ab 0; es wurde kein G-Code geschrieben."},
        {"negativ", [this] { p.Schreiben(G_Code_Einstellungsdatei, "Bahntoleranz=-0.1\n"); }, "a.nc",
         "In " + datei + " ist Bahntoleranz keine Zahl ab 0; es wurde kein G-Code geschrieben."},
        {"Vorschubart", [this] { p.Schreiben(G_Code_Einstellungsdatei, "Vorschubart=G95\n"); }, "a.nc",
         "In " + datei + " ist Vorschubart weder G94 noch G93; es wurde kein G-Code geschrieben."},
        {"Verzeichnis", [&] { std::filesystem::create_directory(datei); }, "a.ngc", "Fehler #  "},
        // Beyond GRBL's line buffer: 1e17 mm has 18 digits; the plunge is
        // the first line with four of them.
        {"zu lange Zeile",
         [this] {
             Fuellen(c.Tabelle[0], {0, 0, 0}, {{1e20, 1e20, 1}});
             Fuellen(c.Tabelle[1], {0, 0, 0}, {{1e20, 1e20, 1}});
         },
         "a.nc",
         "Die Zeile \"G1 X100000000000000000 Y100000000000000000 Z100000000000000000 A100000000000000000 F113.1371\" "
         "ist länger als 80 Zeichen; die Steuerung nimmt sie nicht an. Es wurde kein G-Code geschrieben."},
    };
    for (const Fall& f : faelle) {
        std::filesystem::remove_all(datei);
        p.bed.meldungen.clear();
        Verschobener_Auftrag();
        f.vorbereiten();
        EXPECT_FALSE(Exportieren(p.Pfad(f.gewaehlt))) << f.name;
        ASSERT_EQ(p.bed.meldungen.size(), 1u) << f.name << ": " << ::testing::PrintToString(p.bed.Texte());
        EXPECT_EQ(p.bed.meldungen[0].text.rfind(f.meldung, 0), 0u) << f.name << ": " << p.bed.meldungen[0].text;
        EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
        EXPECT_FALSE(std::filesystem::exists(p.Pfad(f.gewaehlt))) << f.name;
    }
    // The ".din" program needs none of the settings.
    std::filesystem::remove_all(datei);
    p.Schreiben(G_Code_Einstellungsdatei, "Drahtleistung=viel\n");
    p.bed.meldungen.clear();
    EXPECT_TRUE(Exportieren(p.Pfad("a.din")));
    EXPECT_TRUE(p.bed.meldungen.empty());
}

// With a kerf the program runs the offset path: the same open contour on
// both faces, half a millimetre to the right of its cutting direction, so
// both carriages follow (0, -3500), (20500, -3500), (20500, 7000), shifted up
// by 3.5 mm. The tables and the backup keep the drawing.
TEST_F(G_Code, SchnittfugeVersetztDieBahnNichtDieZeichnung)
{
    Fuellen(c.Tabelle[1], {0, 0, 0}, {{0, -3000, 0}, {20000, -3000, 0}, {20000, 7000, 1}});
    p.z.Konfig.Fuge = {{1, 1}, Fugenseite::Rechts};
    const Konturtabelle vorher[2] = {c.Tabelle[0], c.Tabelle[1]};
    ASSERT_TRUE(Exportieren(p.Pfad("fuge.din"))) << ::testing::PrintToString(p.bed.Texte());
    EXPECT_EQ(p.Lesen("fuge.din"), Kopf +
                                       " G01  X0 Y3.5 U0 V3.5 F250\r\n"
                                       "M2 (Material anlegen)\r\n"
                                       " G01  X0 Y58.5 U0 V58.5 F250\r\n"
                                       "M8 (Draht ein)\r\n"
                                       " G01  X0 Y58.5 U0 V58.5 F250\r\n"
                                       " G01  X0 Y0 U0 V0 F80\r\n"
                                       " G01  X20.5 Y0 U20.5 V0 F80\r\n"
                                       " G01  X20.5 Y10.5 U20.5 V10.5 F80\r\n"
                                       " G01  X20.5 Y58.5 U20.5 V58.5 F80\r\n"
                                       "M9 (Draht aus)\r\n"
                                       " G01  X0 Y58.5 U0 V58.5 F250\r\n"
                                       " G01  X0 Y0 U0 V0 F250\r\n"
                                       "M30\r\n");
    Tabellen_gleich(c, vorher, "Schnittfuge");
    EXPECT_EQ(p.Lesen("fuge.bak"), Schnittdatei_Text(p.z.Konfig.Material, vorher));
}

// Vorschubart=G93: every cutting move takes as long as the port's step
// timing runs it, F its inverse in minutes; the positioning moves keep
// their feeds per minute. G93 comes before the plunge, G94 before the way
// home. The shifted job's cutting moves: the plunge (left 58.2 mm, right
// 55.8), two rows and the retract.
TEST_F(G_Code, InverseZeitGibtJederSchneidfahrtIhreDauer)
{
    const std::string linuxcnc = Verschoben_ngc_Anfang +
                                 "G93\n"
                                 "G1 X0 Y0 U6 V2.4 F2.744845361\n"
                                 "G1 X21 Y0 U15 V2.4 F7.607142857\n"
                                 "G1 X21 Y10.5 U15 V6.9 F15.21428571\n"
                                 "G1 X21 Y58.2 U15 V58.2 F3.114035088\n"
                                 "M5\n"
                                 "G94\n"
                                 "G1 X0 Y58.2 U0 V58.2 F250\n"
                                 "G1 X0 Y0 U0 V0 F250\n"
                                 "M2\n";
    p.Schreiben(G_Code_Einstellungsdatei, "Vorschubart=G93\n");
    ASSERT_TRUE(Exportieren(p.Pfad("Bahn.ngc"))) << ::testing::PrintToString(p.bed.Texte());
    const std::string programm = p.Lesen("Bahn.ngc");
    EXPECT_EQ(programm, linuxcnc);

    // The durations are those of the cut program the export ran.
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    const Schnittprogramm sp = Schnittprogramm_bauen(p.z, Heizen::Auf_Anfahrhoehe);
    const std::vector<double> dauern = Schrittdauern(sp, p.z.Konfig.Maschine);
    std::vector<double> erwartet;
    for (size_t i = 0; i < sp.schritte.size(); ++i)
        if (sp.schritte[i].art == Schnittschritt::Art::Fahrt && sp.schritte[i].vorschubart == Vorschubart::Schneiden)
            erwartet.push_back(60 / dauern[i]);
    std::vector<double> geschrieben;
    bool inverse_zeit = false;
    for (const std::string& zeile : Zeilen(programm)) {
        inverse_zeit = zeile == "G93" || (inverse_zeit && zeile != "G94");
        if (inverse_zeit && zeile.rfind("G1 ", 0) == 0)
            geschrieben.push_back(*zahl::Streng(zeile.substr(zeile.find('F') + 1)));
    }
    ASSERT_EQ(geschrieben.size(), erwartet.size());
    for (size_t i = 0; i < erwartet.size(); ++i)
        EXPECT_NEAR(geschrieben[i], erwartet[i], erwartet[i] * 1e-9) << i;

    // GRBL: the same inverse-time feeds.
    Verschobener_Auftrag();
    c.Dateipfad = p.Pfad("job.sto");
    ASSERT_TRUE(Exportieren(p.Pfad("Bahn.nc"))) << ::testing::PrintToString(p.bed.Texte());
    const std::vector<std::string> grbl = Zeilen(p.Lesen("Bahn.nc"));
    const std::vector<std::string> ngc = Zeilen(programm);
    ASSERT_EQ(grbl.size() + 3, ngc.size());  // a shorter header, no comment
    EXPECT_EQ(grbl[6], "G93");
    for (size_t i = 10; i < 14; ++i)
        EXPECT_EQ(grbl[i - 3].substr(grbl[i - 3].find('F')), ngc[i].substr(ngc[i].find('F'))) << ngc[i];
    EXPECT_EQ(grbl[12], "G94");
}
