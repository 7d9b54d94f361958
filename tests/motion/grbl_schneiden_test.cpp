#include "motion/grbl_schneiden.h"

#include "base/zahlen.h"
#include "motion/g_code.h"
#include "motion/g_code_dialekt.h"
#include "motion/grbl_betrieb.h"
#include "motion/grbl_steuerung.h"
#include "motion/manuell.h"
#include "motion/schneiden.h"
#include "support/grbl_testleitung.h"
#include "support/pruefstand.h"
#include "support/textzeilen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
std::vector<std::string> Exportierte_Bahn(Pruefstand& p)
{
    const auto schreiber = G_Code_Schreiber_fuer(G_Code_Dialekt::Grbl, {});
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

    // The board stands at its work origin: its offsets are left alone.
    std::vector<std::string> erwartet{"G21", "G90"};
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
