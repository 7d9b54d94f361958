#include "motion/grbl_schneiden.h"

#include "base/zahlen.h"
#include "motion/g_code.h"
#include "motion/g_code_dialekt.h"
#include "motion/grbl_betrieb.h"
#include "motion/grbl_steuerung.h"
#include "motion/manuell.h"
#include "motion/schneiden.h"
#include "motion/schnittprogramm.h"
#include "support/grbl_testleitung.h"
#include "support/pruefstand.h"
#include "support/textzeilen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A job of many short rows, so the stream keeps the board's buffer full: a
// 120-gon on each face, 40 and 30 mm in radius around (50, 50) mm.
void Kreisjob_laden(Pruefstand& p)
{
    p.Rechteckjob_laden();
    for (int seite = 0; seite < 2; ++seite) {
        Konturtabelle& t = p.z.Kontur.Tabelle[seite];
        const double r = seite == 0 ? 40000 : 30000;
        t.Alles_leeren();
        t.Zeile_anhaengen(0, 0, 0);
        for (int i = 0; i < 120; ++i) {
            const double w = 2 * M_PI * i / 120;
            t.Zeile_anhaengen(50000 + r * std::cos(w), 50000 + r * std::sin(w), i == 119 ? 1 : 0);
        }
        t.Zeile_anhaengen(0, 0, 0);
    }
}

struct Grbl_Schnitt : ::testing::Test {
    Pruefstand p;
    Grbl_Testleitung leitung{Einstellungen()};
    Grbl_Steuerung g{leitung, leitung};

    // Moves take simulated time (ten times faster than real), so the planner
    // fills and lines wait in the receive buffer.
    static Grbl_Sim_Einstellungen Einstellungen()
    {
        Grbl_Sim_Einstellungen e;
        e.zeitfaktor = 10;
        return e;
    }

    void SetUp() override
    {
        std::string fehler;
        ASSERT_TRUE(g.Verbinden(fehler)) << fehler;
        p.k.grbl = &g;
        Kreisjob_laden(p);
    }

    // The board's lines in the order it answered them, after the header.
    std::vector<std::string> Angenommen() const { return leitung.sim.Angenommene_Zeilen(); }

    size_t Position_in_gesendet(std::string_view was, size_t ab = 0) const { return leitung.gesendet.find(was, ab); }
};

// The lines a G-code export of the same job in the GRBL dialect has between
// its header and its end, which the stream must send in the same order.
std::vector<std::string> Exportierte_Bahn(Pruefstand& p, const G_Code_Einstellungen& e = {})
{
    const auto schreiber = G_Code_Schreiber_fuer(G_Code_Dialekt::Grbl, e);
    std::string programm;
    EXPECT_TRUE(G_Code_erzeugen(p.k, programm, *schreiber));
    std::vector<std::string> zeilen = Zeilen(programm);
    zeilen.pop_back();  // "M2"
    return zeilen;
}

} // namespace

TEST_F(Grbl_Schnitt, StreamtJedeZeileInDerReihenfolgeDesExportsOhneDenPufferZuUeberfuellen)
{
    p.k.grbl = nullptr;
    // The first export reads the tables back from the backup, as the cut
    // will; from then on both start from the same numbers.
    Exportierte_Bahn(p);
    const std::vector<std::string> bahn = Exportierte_Bahn(p);
    p.k.grbl = &g;

    ASSERT_TRUE(Daten_schneiden(p.k));

    // The settings read at connect; the board stands at its work origin:
    // its offsets are left alone.
    std::vector<std::string> erwartet{"$$", "G21", "G90"};
    erwartet.insert(erwartet.end(), bahn.begin(), bahn.end());
    // As on the parallel port, and unlike a program for another sender, the
    // wire goes on once the carriages stand over the first point and the
    // user has been told so.
    const auto m3 = std::find(erwartet.begin(), erwartet.end(), "M3 S1000");
    ASSERT_NE(m3, erwartet.end());
    std::iter_swap(m3, m3 + 1);
    const std::vector<std::string> angenommen = Angenommen();
    ASSERT_EQ(angenommen.size(), erwartet.size());
    for (size_t i = 0; i < erwartet.size(); ++i)
        ASSERT_EQ(angenommen[i], erwartet[i]) << "Zeile " << i;
    EXPECT_GT(erwartet.size(), 120u);
    EXPECT_EQ(leitung.sim.Ueberlaeufe(), 0u);
    EXPECT_LE(leitung.sim.Hoechster_Pufferstand(), 127u);
    // Character counting keeps the buffer well used, not one line at a time.
    EXPECT_GT(leitung.sim.Hoechster_Pufferstand(), 90u);
    EXPECT_EQ(leitung.sim.Arbeitsposition(), (Grbl_Achsen{0, 0, 0, 0}));
    EXPECT_FALSE(leitung.sim.Spindel_an());
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    EXPECT_EQ(p.bed.Texte(),
              (std::vector<std::string>{"Der Draht steht Vorne Unten am Materia", "start punkt in X angefahren",
                                        "Schneidedrat wird ein geschaltet", "Schneidedrat wird aus geschaltet",
                                        "daten wurden geschnitten\r00:00:00wurde benötigt"}));
    // The tables are back as they were saved.
    EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 122);
}

// Vorschubart=G93: the stream writes the export's inverse-time lines too,
// and the board takes every one.
TEST_F(Grbl_Schnitt, InverseZeitWieImExport)
{
    p.Schreiben("Kelvaro_GCode.INI", "Vorschubart=G93\n");
    p.k.grbl = nullptr;
    G_Code_Einstellungen e;
    e.Vorschub = Vorschubbezug::Inverse_Zeit;
    Exportierte_Bahn(p, e);
    const std::vector<std::string> bahn = Exportierte_Bahn(p, e);
    p.k.grbl = &g;
    ASSERT_TRUE(Daten_schneiden(p.k)) << ::testing::PrintToString(p.bed.Texte());
    std::vector<std::string> erwartet{"$$", "G21", "G90"};
    erwartet.insert(erwartet.end(), bahn.begin(), bahn.end());
    const auto m3 = std::find(erwartet.begin(), erwartet.end(), "M3 S1000");
    ASSERT_NE(m3, erwartet.end());
    std::iter_swap(m3, m3 + 1);
    EXPECT_EQ(Angenommen(), erwartet);
    EXPECT_EQ(std::count(erwartet.begin(), erwartet.end(), "G93"), 1);
    EXPECT_EQ(std::count(erwartet.begin(), erwartet.end(), "G94"), 1);
    EXPECT_EQ(p.z.Bewegung.Letztes_Auftragsende, Auftragsende::Gelaufen);
}

// The calibration cut streams the lines of its GRBL program.
TEST_F(Grbl_Schnitt, Kalibrierschnitt)
{
    const Kalibrierschnitt k{{50, 100}, 10, 20};
    std::string programm;
    const auto schreiber = G_Code_Schreiber_fuer(G_Code_Dialekt::Grbl, {});
    G_Code_Programm(Kalibrierprogramm_bauen(k, p.z.Konfig.Material, p.z.Konfig.Maschine, 0), p.z.Konfig.Maschine,
                    programm, *schreiber, p.z.Konfig.Fuge.Regel);
    ASSERT_TRUE(Kalibrierschnitt_schneiden(p.k, k, 0)) << ::testing::PrintToString(p.bed.Texte());
    std::vector<std::string> erwartet{"$$", "G21", "G90"};
    for (const std::string& z : Zeilen(programm))
        erwartet.push_back(z);
    EXPECT_EQ(Angenommen(), erwartet);
    EXPECT_EQ(p.bed.Texte().back(), "Der Kalibrierschnitt ist fertig.\r00:00:00wurde benötigt");
    EXPECT_EQ(p.z.Bewegung.Letztes_Auftragsende, Auftragsende::Gelaufen);
    EXPECT_FALSE(leitung.sim.Spindel_an());
}

TEST_F(Grbl_Schnitt, JedeMeldungKommtErstWennDieSchlittenDortStehen)
{
    std::vector<std::pair<std::string, Grbl_Achsen>> gesehen;
    p.bed.bei_meldung = [&](const Skript_Bedienung::Eintrag& e) {
        gesehen.emplace_back(e.text, leitung.sim.Arbeitsposition());
        EXPECT_EQ(leitung.sim.Zustand(), "Idle") << e.text;
    };
    ASSERT_TRUE(Daten_schneiden(p.k));
    ASSERT_GE(gesehen.size(), 4u);
    const auto& b = p.z.Bewegung;
    // Prepared lists in µm; the board in mm.
    EXPECT_NEAR(gesehen[0].second[0], b.XL2PosStep[0][0] / 1000, 1e-3);
    EXPECT_NEAR(gesehen[1].second[0], b.XL2PosStep[0][1] / 1000, 1e-3);
    EXPECT_FALSE(leitung.sim.Spindel_an());
}

TEST_F(Grbl_Schnitt, StoppHaeltSetztZurueckUndSchaltetDenDrahtDanachAus)
{
    // The stop key in the middle of the contour.
    size_t antworten_bei_stopp = 0;
    p.bed.bei_ereignis = [&] {
        if (leitung.sim.Angenommene_Zeilen().size() == 60 && antworten_bei_stopp == 0) {
            antworten_bei_stopp = 60;
            Stopp_anfordern(p.k);
        }
    };
    ASSERT_TRUE(Daten_schneiden(p.k));
    ASSERT_EQ(antworten_bei_stopp, 60u);

    const size_t halt = Position_in_gesendet("!");
    const size_t reset = Position_in_gesendet("\x18", halt);
    const size_t m5 = Position_in_gesendet("M5\n", reset);
    ASSERT_NE(halt, std::string::npos);
    ASSERT_NE(reset, std::string::npos);
    ASSERT_NE(m5, std::string::npos);
    EXPECT_FALSE(leitung.sim.Spindel_an());
    EXPECT_EQ(leitung.sim.Zustand(), "Idle");  // held before the reset: no alarm
    EXPECT_TRUE(p.z.Bewegung.Angehalten);
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    ASSERT_FALSE(p.bed.meldungen.empty());
    const auto& m = p.bed.meldungen.back();
    EXPECT_EQ(m.titel, "Schneiden abgebrochen");
    EXPECT_NE(m.text.find("Der Draht ist aus (von der Steuerung bestätigt)"), std::string::npos) << m.text;
    // Where the board says the carriages stand, from the job's start.
    const Grbl_Achsen w = leitung.sim.Maschinenposition();
    const std::string links = "links X " + zahl::Text_hoechstens(w[0], 3) + " Y " + zahl::Text_hoechstens(w[1], 3);
    EXPECT_NE(m.text.find(links), std::string::npos) << m.text;
    // Nothing after the stop: no "Fertig".
    const std::vector<std::string> titel = p.bed.Titel();
    EXPECT_EQ(std::count(titel.begin(), titel.end(), "Fertig"), 0);
}

TEST_F(Grbl_Schnitt, AlarmUndAbgelehnteZeileBeendenDenSchnittMitErklaerung)
{
    struct Fall {
        bool alarm;
        int code;
        const char* titel;
        const char* erklaerung;
    };
    for (const Fall& f : {Fall{true, 1, "GRBL-Alarm", "ALARM:1 – Endschalter ausgelöst"},
                          Fall{false, 20, "GRBL-Fehler", "error:20 – Nicht unterstützter"}}) {
        Pruefstand q;
        Grbl_Testleitung l{Einstellungen()};
        Grbl_Steuerung s{l, l};
        std::string fehler;
        ASSERT_TRUE(s.Verbinden(fehler));
        q.k.grbl = &s;
        Kreisjob_laden(q);
        // Line 40 of the board's count is a contour row.
        if (f.alarm)
            l.sim.Alarm_bei_Zeile(l.sim.Zeilen_empfangen() + 40, f.code);
        else
            l.sim.Fehler_bei_Zeile(l.sim.Zeilen_empfangen() + 40, f.code);
        ASSERT_TRUE(Daten_schneiden(q.k));
        EXPECT_TRUE(q.z.Bewegung.Angehalten);
        ASSERT_FALSE(q.bed.meldungen.empty());
        const auto& m = q.bed.meldungen.back();
        EXPECT_EQ(m.titel, f.titel);
        EXPECT_NE(m.text.find(f.erklaerung), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("Der Draht ist aus"), std::string::npos) << m.text;
        if (!f.alarm) {
            EXPECT_NE(m.text.find("Abgelehnte Zeile: G1 "), std::string::npos) << m.text;
        }
        // The reset, then "M5", and the heating off.
        const size_t reset = l.gesendet.rfind('\x18');
        ASSERT_NE(reset, std::string::npos);
        EXPECT_NE(l.gesendet.find("M5\n", reset), std::string::npos);
        EXPECT_FALSE(l.sim.Spindel_an());
        const std::vector<std::string> titel = q.bed.Titel();
        EXPECT_EQ(std::count(titel.begin(), titel.end(), "Fertig"), 0);
    }
}

TEST_F(Grbl_Schnitt, EineSteuerungImAlarmNimmtKeinenSchnittAn)
{
    leitung.sim.Alarm_ausloesen(1);
    leitung.gesendet.clear();
    EXPECT_FALSE(Daten_schneiden(p.k));
    EXPECT_EQ(leitung.gesendet.find('\n'), std::string::npos) << leitung.gesendet;
    ASSERT_FALSE(p.bed.meldungen.empty());
    EXPECT_NE(p.bed.meldungen.back().text.find("steht im Alarm"), std::string::npos);
}

TEST_F(Grbl_Schnitt, VerloreneLeitungWirdGemeldetUndNichtAlsFertig)
{
    leitung.nach_warten = [](Grbl_Testleitung& l) {
        if (l.sim.Angenommene_Zeilen().size() >= 30)
            l.offen = false;
    };
    ASSERT_TRUE(Daten_schneiden(p.k));
    const auto& m = p.bed.meldungen.back();
    EXPECT_EQ(m.titel, "GRBL-Verbindung");
    EXPECT_NE(m.text.find("Heizstrom von Hand"), std::string::npos);
    EXPECT_EQ(m.symbol, Bedienung::Symbol::Kritisch);
}

TEST_F(Grbl_Schnitt, GeschwindigkeitsknoepfeWerdenZuVorschubOverrides)
{
    int schritt = 0;
    p.bed.bei_ereignis = [&] {
        const size_t n = leitung.sim.Angenommene_Zeilen().size();
        if (n == 40 && schritt == 0) {
            p.z.Bewegung.Geschwindigkeitsfaktor = 1.5;
            schritt = 1;
        } else if (n == 80 && schritt == 1) {
            EXPECT_EQ(leitung.sim.Vorschub_Override(), 150);
            p.z.Bewegung.Geschwindigkeitsfaktor = 0.85;
            schritt = 2;
        }
    };
    ASSERT_TRUE(Daten_schneiden(p.k));
    EXPECT_EQ(schritt, 2);
    EXPECT_EQ(leitung.sim.Vorschub_Override(), 85);
    // Up by five tens, then down by six tens and five ones: nothing sent twice.
    const std::string& rt = leitung.sim.Echtzeitbefehle();
    EXPECT_EQ(std::count(rt.begin(), rt.end(), '\x91'), 5);
    EXPECT_EQ(std::count(rt.begin(), rt.end(), '\x92'), 6);
    EXPECT_EQ(std::count(rt.begin(), rt.end(), '\x94'), 5);
}

TEST_F(Grbl_Schnitt, TippfahrtNullpunktUndDrahtImManuellFenster)
{
    p.z.Konfig.Maschine.Tastenschritt = 2.5;
    Manuell_schneiden(p.k);
    Tippfahrt(p.k, Achse::XL, +1);   // both carriages together
    g.Abholen(1000);
    Tippfahrt_loslassen(p.k);
    Parallel_fahren_waehlen(p.k, false);
    Tippfahrt(p.k, Achse::YR, -1);
    g.Abholen(1000);
    EXPECT_NE(leitung.gesendet.find("$J=G91 G21 X2.5 Z2.5 F250\n"), std::string::npos) << leitung.gesendet;
    EXPECT_NE(leitung.gesendet.find("$J=G91 G21 A-2.5 F250\n"), std::string::npos);
    EXPECT_NE(leitung.sim.Echtzeitbefehle().find('\x85'), std::string::npos);
    EXPECT_EQ(leitung.sim.Maschinenposition(), (Grbl_Achsen{2.5, 0, 2.5, -2.5}));

    Nullpunkt_setzen(p.k);
    EXPECT_EQ(leitung.sim.Arbeitsposition(), (Grbl_Achsen{0, 0, 0, 0}));

    Schneiden_waehlen(p.k);
    Schneidedraht_umschalten(p.k);
    g.Abholen(100);
    EXPECT_TRUE(leitung.sim.Spindel_an());
    Manuell_beenden(p.k);
    g.Abholen(100);
    EXPECT_FALSE(leitung.sim.Spindel_an());
    EXPECT_EQ(p.z.Port.Draht_an, 0);
}

TEST(Grbl_Referenzfahrt, NurWoDieSteuerungSieKann)
{
    for (const bool homing : {false, true}) {
        Pruefstand p;
        Grbl_Sim_Einstellungen e;
        e.homing = homing;
        Grbl_Testleitung l{e};
        Grbl_Steuerung g{l, l};
        std::string fehler;
        ASSERT_TRUE(g.Verbinden(fehler));
        p.k.grbl = &g;
        Grbl_Referenzfahrt(p.k);
        ASSERT_EQ(p.bed.meldungen.size(), 1u);
        EXPECT_EQ(l.gesendet.find("$H\n") != std::string::npos, homing);
        EXPECT_NE(p.bed.meldungen[0].text.find(homing ? "beendet" : "$22=0"), std::string::npos)
            << p.bed.meldungen[0].text;
        if (homing) {
            EXPECT_EQ(l.sim.Zustand(), "Idle");
        }
    }
}

TEST_F(Grbl_Schnitt, FensterZuWaehrendEinerTippfahrtMitHeissemDraht)
{
    Manuell_schneiden(p.k);
    Schneiden_waehlen(p.k);
    Schneidedraht_umschalten(p.k);
    Abstand_geaendert(p.k, 0, "100");
    Manuell_verfahren(p.k);
    g.Abholen(100);
    ASSERT_EQ(leitung.sim.Zustand(), "Jog");
    ASSERT_TRUE(leitung.sim.Spindel_an());
    // The board refuses "M5" while it jogs: the jog is ended first.
    Manuell_beenden(p.k);
    EXPECT_FALSE(leitung.sim.Spindel_an());
    EXPECT_EQ(leitung.sim.Zustand(), "Idle");
    EXPECT_LT(leitung.sim.Maschinenposition()[0], 100);
    EXPECT_TRUE(p.bed.meldungen.empty()) << p.bed.meldungen[0].text;

    // Escape in any window ends a jog too.
    Manuell_schneiden(p.k);
    Abstand_geaendert(p.k, 0, "50");
    Manuell_verfahren(p.k);
    g.Abholen(100);
    ASSERT_EQ(leitung.sim.Zustand(), "Jog");
    Stopp_anfordern(p.k);
    g.Abholen(200);
    EXPECT_EQ(leitung.sim.Zustand(), "Idle");
}

TEST_F(Grbl_Schnitt, AbseitsDesNullpunktsZaehltDerSchnittVomStartpunkt)
{
    ASSERT_TRUE(g.Zeile_senden("$J=G91 G21 X12.5 Y-3 Z4 A0.25 F1000"));
    g.Abholen(2000);
    ASSERT_TRUE(Daten_schneiden(p.k));
    const std::vector<std::string>& angenommen = leitung.sim.Angenommene_Zeilen();
    const auto kopf = std::find(angenommen.begin(), angenommen.end(), "G21");
    ASSERT_NE(kopf, angenommen.end());
    EXPECT_EQ(*(kopf + 2), "G92 X0 Y0 Z0 A0");
    // Back where it started, the place of the start its origin now.
    EXPECT_EQ(leitung.sim.Maschinenposition(), (Grbl_Achsen{12.5, -3, 4, 0.25}));
    EXPECT_EQ(leitung.sim.Arbeitsposition(), (Grbl_Achsen{0, 0, 0, 0}));
}

TEST(Grbl_Schnitt_Halt, NachEinerZeileStehtDerDrahtDortWieAmPort)
{
    struct Fall {
        int zeile;
        size_t meldungen_davor;
    };
    for (const Fall& f : {Fall{0, 0}, Fall{1, 3}, Fall{3, 3}, Fall{120, 3}}) {
        Pruefstand p;
        Grbl_Testleitung l;
        Grbl_Steuerung g{l, l};
        std::string fehler;
        ASSERT_TRUE(g.Verbinden(fehler));
        p.k.grbl = &g;
        Kreisjob_laden(p);
        p.z.Bewegung.Stopp_nach_Zeile = f.zeile;
        ASSERT_TRUE(Daten_schneiden(p.k));
        const Bewegungszustand& b = p.z.Bewegung;
        EXPECT_TRUE(b.Angehalten);
        EXPECT_EQ(b.Angehalten_Zeile, f.zeile);
        ASSERT_EQ(p.bed.meldungen.size(), f.meldungen_davor + 1) << f.zeile;
        EXPECT_EQ(p.bed.meldungen.back().titel, "Schneiden abgebrochen");
        // The board stands on that row of the prepared lists (µm there, mm here).
        const auto r = static_cast<size_t>(f.zeile);
        const Grbl_Achsen w = l.sim.Maschinenposition();
        EXPECT_NEAR(w[0], b.XL2PosStep[0][r] / 1000, 1e-3) << f.zeile;
        EXPECT_NEAR(w[1], b.YL2PosStep[0][r] / 1000, 1e-3) << f.zeile;
        EXPECT_NEAR(w[2], b.XL2PosStep[1][r] / 1000, 1e-3) << f.zeile;
        EXPECT_NEAR(w[3], b.YL2PosStep[1][r] / 1000, 1e-3) << f.zeile;
        EXPECT_FALSE(l.sim.Spindel_an());
    }
}

namespace {

// A board of its own for a case of a table: connected, the circle job loaded.
struct Board_Lauf {
    Pruefstand p;
    Grbl_Testleitung l;
    Grbl_Steuerung g{l, l};

    explicit Board_Lauf(Grbl_Sim_Einstellungen e = Grbl_Schnitt::Einstellungen(),
                        const std::function<void(Grbl_Simulator&)>& vor_dem_verbinden = {})
        : l(e)
    {
        if (vor_dem_verbinden)
            vor_dem_verbinden(l.sim);
        std::string fehler;
        EXPECT_TRUE(g.Verbinden(fehler)) << fehler;
        p.k.grbl = &g;
        Kreisjob_laden(p);
    }
    const Skript_Bedienung::Eintrag& Letzte_Meldung() const { return p.bed.meldungen.back(); }
    bool Fertig_gemeldet() const
    {
        const std::vector<std::string> titel = p.bed.Titel();
        return std::count(titel.begin(), titel.end(), "Fertig") > 0;
    }
};

// The lines among bytes sent, real-time commands left out.
std::vector<std::string> Zeilen_ohne_Echtzeit(const std::string& bytes)
{
    std::string ohne;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c != '?' && c != '!' && c != '~' && u != 0x18 && u < 0x80)
            ohne += c;
    }
    return Zeilen(ohne);
}

// How far `p` (mm) lies off the move from row r - 1 to row r of the prepared
// lists (µm).
double Abstand_zur_Reihe(const Bewegungszustand& b, const Grbl_Achsen& p, int r)
{
    const auto i = static_cast<size_t>(r);
    const Grbl_Achsen von{b.XL2PosStep[0][i - 1] / 1000, b.YL2PosStep[0][i - 1] / 1000, b.XL2PosStep[1][i - 1] / 1000,
                          b.YL2PosStep[1][i - 1] / 1000};
    const Grbl_Achsen nach{b.XL2PosStep[0][i] / 1000, b.YL2PosStep[0][i] / 1000, b.XL2PosStep[1][i] / 1000,
                           b.YL2PosStep[1][i] / 1000};
    double l2 = 0, sk = 0;
    for (size_t a = 0; a < 4; ++a) {
        l2 += (nach[a] - von[a]) * (nach[a] - von[a]);
        sk += (p[a] - von[a]) * (nach[a] - von[a]);
    }
    const double t = l2 > 0 ? std::clamp(sk / l2, 0.0, 1.0) : 0.0;
    double d2 = 0;
    for (size_t a = 0; a < 4; ++a) {
        const double d = p[a] - (von[a] + t * (nach[a] - von[a]));
        d2 += d * d;
    }
    return std::sqrt(d2);
}

} // namespace

// A board that falls silent, hangs up, loses a line or answers what the
// protocol does not know ends the cut there, as an alarm does: no line more,
// the reset and "M5" where the line still takes bytes, and the warning to
// switch the heating off by hand unless the board confirmed it off.
TEST(Grbl_Schnitt_Stoerung, EineSteuerungDieAusfaelltBeendetDenSchnitt)
{
    struct Fall {
        const char* name;
        std::function<void(Grbl_Simulator&, int zeile)> stoeren;
        const char* titel;
        const char* text;
        bool warnung;      // the wire not confirmed off
        bool antwortet;    // the board takes the reset and answers it
        const char* antwort;  // the answer after which no line may follow
    };
    const Fall faelle[] = {
        {"verstummt", [](Grbl_Simulator& s, int n) { s.Verstummen_bei_Zeile(n); }, "GRBL-Verbindung",
         "Die GRBL-Steuerung antwortet nicht mehr: seit 2 Sekunden kein Statusbericht.", true, false, nullptr},
        {"aufgelegt", [](Grbl_Simulator& s, int n) { s.Auflegen_bei_Zeile(n); }, "GRBL-Verbindung",
         "Die Verbindung zur GRBL-Steuerung ist abgerissen.", true, false, nullptr},
        {"Zeile verloren", [](Grbl_Simulator& s, int n) { s.Zeile_verlieren(n); }, "GRBL-Verbindung",
         "Eine Zeile ist auf dem Weg zur GRBL-Steuerung verloren gegangen", false, true, nullptr},
        {"error ohne Nummer", [](Grbl_Simulator& s, int n) { s.Antwort_bei_Zeile(n, "error:"); }, "GRBL-Fehler",
         "Die GRBL-Steuerung meldet \"error:\" – eine Antwort, die das GRBL-Protokoll nicht kennt.", false, true,
         "error:"},
        {"Unsinn", [](Grbl_Simulator& s, int n) { s.Antwort_bei_Zeile(n, "ok?!"); }, "GRBL-Fehler",
         "Die GRBL-Steuerung meldet \"ok?!\" – eine Antwort", false, true, "ok?!"},
        {"Bericht unlesbar", [](Grbl_Simulator& s, int n) { s.Antwort_bei_Zeile(n, "<Run|MPos:1,x,3,4>"); },
         "GRBL-Fehler", "meldet \"<Run|MPos:1,x,3,4>\"", false, true, "<Run|MPos:1,x,3,4>"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Board_Lauf lauf;
        Grbl_Testleitung& l = lauf.l;
        // Line 40 of the job is a contour row.
        f.stoeren(l.sim, l.sim.Zeilen_empfangen() + 40);
        double stumm_seit = -1;
        size_t gesendet_bei_antwort = std::string::npos;
        l.nach_warten = [&](Grbl_Testleitung& t) {
            if (stumm_seit < 0 && t.sim.Stumm())
                stumm_seit = t.Sekunden();
            const auto& a = t.sim.Antworten();
            if (f.antwort != nullptr && gesendet_bei_antwort == std::string::npos &&
                std::find(a.begin(), a.end(), f.antwort) != a.end())
                gesendet_bei_antwort = t.gesendet.size();
        };
        ASSERT_TRUE(Daten_schneiden(lauf.p.k));
        const Bewegungszustand& b = lauf.p.z.Bewegung;
        EXPECT_TRUE(b.Angehalten);
        EXPECT_FALSE(lauf.Fertig_gemeldet());
        const auto& m = lauf.Letzte_Meldung();
        EXPECT_EQ(m.titel, f.titel);
        EXPECT_NE(m.text.find(f.text), std::string::npos) << m.text;
        EXPECT_EQ(b.Angehalten_Warnung, f.warnung);
        EXPECT_EQ(m.symbol, f.warnung ? Bedienung::Symbol::Kritisch : Bedienung::Symbol::Ausrufezeichen);
        EXPECT_EQ(m.text.find("Heizstrom von Hand") != std::string::npos, f.warnung) << m.text;
        EXPECT_LE(b.Angehalten_Zeile, b.Angehalten_Zeilen);
        // A silent board is given up two seconds after its last report, not
        // polled for ever.
        if (stumm_seit >= 0 && !l.sim.Aufgelegt()) {
            EXPECT_LT(l.Sekunden() - stumm_seit, 6) << "Sekunden nach dem Verstummen";
        }
        // The reset and "M5" wherever the line takes them.
        const size_t reset = l.gesendet.rfind('\x18');
        EXPECT_EQ(reset != std::string::npos, !l.sim.Aufgelegt());
        if (reset != std::string::npos) {
            EXPECT_NE(l.gesendet.find("M5\n", reset), std::string::npos);
        }
        if (f.antwortet) {
            EXPECT_FALSE(l.sim.Spindel_an());
            EXPECT_EQ(l.sim.Zustand(), "Idle");  // held before the reset
        }
        // Once the board has said what it should not, no line of the job follows.
        if (f.antwort != nullptr) {
            ASSERT_NE(gesendet_bei_antwort, std::string::npos);
            EXPECT_EQ(Zeilen_ohne_Echtzeit(l.gesendet.substr(gesendet_bei_antwort)), std::vector<std::string>{"M5"});
        }
    }
}

// The stop resets the board only once a report shows the hold complete,
// however long it goes on moving and braking, as long as it answers.
TEST(Grbl_Schnitt_Stoerung, DerStoppSetztErstZurueckWennDieSchlittenStehen)
{
    struct Fall {
        const char* name;
        double halt_beginn, halt_verzoegerung;
        bool verstummt_beim_halt;
        const char* text;
        bool warnung;
    };
    const Fall faelle[] = {
        {"Run und Hold:1 lange", 3, 12, false, "Der Draht ist aus (von der Steuerung bestätigt)", false},
        {"verstummt beim Halt", 0, 0.5, true,
         "Die Steuerung hat während des Anhaltens nicht mehr geantwortet; ob die Schlitten stehen, ist nicht bekannt.",
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Grbl_Sim_Einstellungen e = Grbl_Schnitt::Einstellungen();
        e.halt_beginn = f.halt_beginn;
        e.halt_verzoegerung = f.halt_verzoegerung;
        Board_Lauf lauf(e);
        Grbl_Testleitung& l = lauf.l;
        lauf.p.bed.bei_ereignis = [&] {
            if (l.sim.Angenommene_Zeilen().size() == 60)
                Stopp_anfordern(lauf.p.k);
        };
        l.nach_warten = [&](Grbl_Testleitung& t) {
            if (f.verstummt_beim_halt && t.sim.Echtzeitbefehle().find('!') != std::string::npos)
                t.sim.Verstummen();
        };
        ASSERT_TRUE(Daten_schneiden(lauf.p.k));
        const auto& m = lauf.Letzte_Meldung();
        EXPECT_EQ(m.titel, "Schneiden abgebrochen");
        EXPECT_NE(m.text.find(f.text), std::string::npos) << m.text;
        EXPECT_EQ(lauf.p.z.Bewegung.Angehalten_Warnung, f.warnung);
        if (!f.verstummt_beim_halt) {
            // A reset while moving or braking would have raised ALARM:3.
            EXPECT_EQ(l.sim.Zustand(), "Idle");
            const auto& a = l.sim.Antworten();
            EXPECT_EQ(std::find(a.begin(), a.end(), "ALARM:3"), a.end());
            EXPECT_FALSE(l.sim.Spindel_an());
            EXPECT_EQ(m.text.find("nicht zum Stehen"), std::string::npos) << m.text;
        }
    }
}

// The row named after a stop is where the board reports the carriages, on a
// board whose planner holds a hundred moves as much as on a small one, and
// never beyond the job's last row.
TEST(Grbl_Schnitt_Stoerung, DieZeileNachEinemStoppIstDieDerSchlitten)
{
    struct Fall {
        size_t planer, puffer;
        double stopp_bei;  // the board's seconds
    };
    for (const Fall& f :
         {Fall{15, 128, 12}, Fall{15, 128, 20}, Fall{100, 1024, 12}, Fall{100, 1024, 16}, Fall{100, 1024, 20}}) {
        SCOPED_TRACE(testing::Message() << f.planer << " Blöcke, Stopp nach " << f.stopp_bei << " s");
        Grbl_Sim_Einstellungen e = Grbl_Schnitt::Einstellungen();
        e.planer_bloecke = f.planer;
        e.rx_puffer = f.puffer;
        Board_Lauf lauf(e);
        lauf.p.bed.bei_ereignis = [&] {
            if (lauf.l.Sekunden() >= f.stopp_bei)
                Stopp_anfordern(lauf.p.k);
        };
        ASSERT_TRUE(Daten_schneiden(lauf.p.k));
        const Bewegungszustand& b = lauf.p.z.Bewegung;
        ASSERT_TRUE(b.Angehalten);
        const int r = b.Angehalten_Zeile;
        ASSERT_GE(r, 2) << "im Schnitt angehalten";
        EXPECT_LT(Abstand_zur_Reihe(b, lauf.l.sim.Maschinenposition(), r), 0.05) << "Zeile " << r;
    }

    // Stopped in the retract after the last row: that row, not one beyond.
    Board_Lauf lauf;
    lauf.p.bed.bei_ereignis = [&] {
        const auto& a = lauf.l.sim.Angenommene_Zeilen();
        const auto m3 = std::find(a.begin(), a.end(), "M3 S1000");
        const auto letzte = static_cast<long>(lauf.p.z.Bewegung.XL2PosStep[0].size()) - 2;
        // The wire on, every row and the retract taken, the retract alone
        // left in the planner.
        if (m3 != a.end() && a.end() - m3 == letzte + 2 && lauf.l.sim.Freie_Bloecke() == 14)
            Stopp_anfordern(lauf.p.k);
    };
    ASSERT_TRUE(Daten_schneiden(lauf.p.k));
    const Bewegungszustand& b = lauf.p.z.Bewegung;
    ASSERT_TRUE(b.Angehalten);
    EXPECT_EQ(b.Angehalten_Zeile, b.Angehalten_Zeilen);
    EXPECT_NE(lauf.Letzte_Meldung().text.find("bei Zeile 120 von 120."), std::string::npos)
        << lauf.Letzte_Meldung().text;
}

// The settings the board names at connect: laser mode or a rotary A axis
// refuse the cut before a line of it is sent; the spindle-on delay of a
// grblHAL board is a dwell after "M3".
TEST(Grbl_Schnitt_Stoerung, EinstellungenDerSteuerung)
{
    struct Fall {
        int nummer;
        double wert;
        const char* verweigert;  // the refusal's words, nullptr: the cut runs
    };
    for (const Fall& f : {Fall{32, 1, "der Lasermodus eingeschaltet ($32=1)"},
                          Fall{376, 1, "die Achse A als Drehachse eingestellt ($376)"}, Fall{376, 2, nullptr},
                          Fall{32, 0, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "$" << f.nummer << "=" << f.wert);
        Board_Lauf lauf(Grbl_Schnitt::Einstellungen(),
                        [&](Grbl_Simulator& s) { s.Einstellung_setzen(f.nummer, f.wert); });
        lauf.l.gesendet.clear();
        const bool geschnitten = Daten_schneiden(lauf.p.k);
        EXPECT_EQ(geschnitten, f.verweigert == nullptr);
        if (f.verweigert != nullptr) {
            EXPECT_EQ(Zeilen_ohne_Echtzeit(lauf.l.gesendet), std::vector<std::string>{});
            ASSERT_FALSE(lauf.p.bed.meldungen.empty());
            EXPECT_NE(lauf.Letzte_Meldung().text.find(f.verweigert), std::string::npos) << lauf.Letzte_Meldung().text;
            EXPECT_NE(lauf.Letzte_Meldung().text.find("es wurde nicht geschnitten"), std::string::npos);
        } else {
            EXPECT_TRUE(lauf.Fertig_gemeldet());
        }
    }

    // A three-second delay at the board's own pace: the dwell is no line lost.
    Grbl_Sim_Einstellungen e;
    e.zeitfaktor = 1;
    Board_Lauf lauf(e, [](Grbl_Simulator& s) { s.Einstellung_setzen(392, 3); });
    lauf.p.Rechteckjob_laden();
    ASSERT_TRUE(Daten_schneiden(lauf.p.k));
    EXPECT_TRUE(lauf.Fertig_gemeldet()) << lauf.Letzte_Meldung().text;
    const std::vector<std::string>& a = lauf.l.sim.Angenommene_Zeilen();
    const auto m3 = std::find(a.begin(), a.end(), "M3 S1000");
    ASSERT_NE(m3, a.end());
    ASSERT_NE(m3 + 1, a.end());
    EXPECT_EQ(*(m3 + 1), "G4 P3");
}

// A message box open for half a minute between two stretches, a status
// request on its way: the report waits in the line and is no silence.
TEST(Grbl_Schnitt_Stoerung, EinOffenesMeldungsfensterIstKeinSchweigen)
{
    Board_Lauf lauf;
    lauf.p.bed.bei_meldung = [&](const Skript_Bedienung::Eintrag& e) {
        if (e.text == "start punkt in X angefahren") {
            lauf.g.Echtzeit(grbl::Statusabfrage);
            lauf.l.Pause(30000);
        }
    };
    ASSERT_TRUE(Daten_schneiden(lauf.p.k));
    EXPECT_TRUE(lauf.Fertig_gemeldet()) << lauf.Letzte_Meldung().text;
}

// A grblHAL board: no greeting when the port opens, a planner of a hundred
// blocks and a receive buffer of 1024 bytes. The cut runs through, and the
// run's clock has gone on with the board's.
TEST(Grbl_Schnitt_Stoerung, GrblHalOhneBegruessungMitTiefemPlaner)
{
    Grbl_Sim_Einstellungen e = Grbl_Schnitt::Einstellungen();
    e.begruessung = false;
    e.planer_bloecke = 100;
    e.rx_puffer = 1024;
    Board_Lauf lauf(e);
    const double board_vorher = lauf.l.Sekunden();
    const double uhr_vorher = static_cast<double>(lauf.p.uhr.Zeitstempel()) / static_cast<double>(lauf.p.uhr.Frequenz());
    ASSERT_TRUE(Daten_schneiden(lauf.p.k));
    EXPECT_TRUE(lauf.Fertig_gemeldet()) << lauf.Letzte_Meldung().text;
    EXPECT_EQ(lauf.l.sim.Ueberlaeufe(), 0u);
    EXPECT_EQ(lauf.l.sim.Arbeitsposition(), (Grbl_Achsen{0, 0, 0, 0}));
    const double board = lauf.l.Sekunden() - board_vorher;
    const double uhr = static_cast<double>(lauf.p.uhr.Zeitstempel()) / static_cast<double>(lauf.p.uhr.Frequenz()) -
                       uhr_vorher;
    EXPECT_GT(board, 5);
    EXPECT_NEAR(uhr, board, 0.5);
}

// The pre-heat streams as a dwell right after the wire's M3.
TEST(Grbl_Schnitt_Vorheizen, DwellNachDemEinschalten)
{
    Board_Lauf lauf;
    lauf.p.Rechteckjob_laden();
    lauf.p.z.Konfig.Fuge.Vorheizen = 2;
    ASSERT_TRUE(Daten_schneiden(lauf.p.k));
    EXPECT_TRUE(lauf.Fertig_gemeldet()) << lauf.Letzte_Meldung().text;
    const std::vector<std::string>& zeilen = lauf.l.sim.Angenommene_Zeilen();
    const std::vector<std::string> folge{"M3 S1000", "G4 P2"};
    EXPECT_NE(std::search(zeilen.begin(), zeilen.end(), folge.begin(), folge.end()), zeilen.end());
}
