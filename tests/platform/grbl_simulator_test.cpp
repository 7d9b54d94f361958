/*
 * Tests a Grbl controller simulator that is driven only by calls: bytes go in with Empfangen,
 * simulated time runs with Zeit_vergeht, and answer text is taken with Ausgabe_abholen and split
 * into lines. The helpers in the anonymous namespace wrap that send, tick and collect cycle, and
 * Frisch discards the start-up output so each check sees only answers to what it sent. Table cases
 * cover line parsing and error codes, coordinates, status reports, move timing, holds, ring and
 * planner limits, resets, injected faults, jogging and homing. The Grbl_Pty tests open the
 * pseudo-terminal from the client side and talk to a simulator over real file descriptors.
 */
#include "support/grbl_pty.h"
#include "support/grbl_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Joins pieces with += (GCC 12 warns about "literal" + std::string&& chains).
template <class... T>
std::string Text(const T&... teile)
{
    // The binary left fold expands Text("a", b, "c") to ((s += "a") += b) += "c", so pieces are
    // appended in order; an empty pack leaves s empty.
    std::string s;
    (s += ... += teile);
    return s;
}

// Splits on "\r\n" only: text after the last separator, such as a half-sent line, is dropped, and
// empty lines are skipped, so "ok\r\n\r\nerr" gives {"ok"}.
std::vector<std::string> Zeilen_von(const std::string& ausgabe)
{
    std::vector<std::string> z;
    std::size_t anfang = 0;
    for (std::size_t ende; (ende = ausgabe.find("\r\n", anfang)) != std::string::npos; anfang = ende + 2)
        if (ende > anfang)
            z.push_back(ausgabe.substr(anfang, ende - anfang));
    return z;
}

// Hands bytes over, lets no time pass but what parsing needs, and returns
// the answer lines.
std::vector<std::string> Senden(Grbl_Simulator& sim, const std::string& bytes)
{
    sim.Empfangen(bytes);
    sim.Zeit_vergeht(0);
    return Zeilen_von(sim.Ausgabe_abholen());
}

std::vector<std::string> Zeile(Grbl_Simulator& sim, const std::string& zeile)
{
    return Senden(sim, Text(zeile, "\n"));
}

// The greeting is fetched and thrown away, so the first Ausgabe_abholen in a test holds only
// answers to the test's own bytes.
Grbl_Simulator Frisch(Grbl_Sim_Einstellungen e = {})
{
    Grbl_Simulator sim(e);
    sim.Ausgabe_abholen();
    return sim;
}

// "?" is answered by a report line; the last line is taken because it is the newest, and an empty
// string comes back when nothing is answered.
std::string Bericht(Grbl_Simulator& sim)
{
    const auto z = Senden(sim, "?");
    return z.empty() ? std::string() : z.back();
}

using V = std::vector<std::string>;

} // namespace

// Each case runs on its own fresh simulator: the preparing lines must each be answered "ok", then
// the answer lines to the tested line are compared in order.
TEST(Grbl_Simulator, BeantwortetZeilenWieDieSteuerung)
{
    struct Fall {
        V vorher;
        std::string zeile;
        V erwartet;
    };
    // "G0X" plus 77 zeros is 80 characters, the longest line still accepted; one more digit gives
    // error:14.
    const std::string lang_80 = Text("G0X", std::string(77, '0'));
    const Fall faelle[] = {
        {{}, "G1 X10 F100", {"ok"}},
        {{}, "g1 x10 (langsam) f 100 ; Rest", {"ok"}},
        {{}, "", {"ok"}},
        {{}, "G0 X10", {"ok"}},
        {{}, "G1 X10", {"error:22"}},
        {{"F100"}, "G1 X10", {"ok"}},
        // Inverse time: every move names its F, and neither mode keeps the
        // other's.
        {{"G93"}, "G1 X10 F2", {"ok"}},
        {{"G93 G1 X1 F2"}, "G1 X10", {"error:22"}},
        {{"F100", "G93 G1 X1 F2"}, "G94 G1 X10", {"error:22"}},
        {{"G93", "G94 F100"}, "G1 X10", {"ok"}},
        {{"G93"}, "$G", {"[GC:G0 G54 G17 G21 G90 G93 M5 M9 T0 F0 S0]", "ok"}},
        {{}, "G1 XF100", {"error:2"}},
        {{}, "G1 X-. F100", {"error:2"}},
        {{}, "G1 X1 F-5", {"error:4"}},
        {{}, "5 X1", {"error:1"}},
        {{}, "G2 X1 Y1 I1", {"error:20"}},
        {{}, "M7", {"error:20"}},
        {{}, "G0 G1 X1", {"error:21"}},
        {{}, "X1 X2", {"error:25"}},
        {{}, "G92", {"error:26"}},
        {{}, "G4", {"error:28"}},
        {{}, "P5", {"error:36"}},
        {{}, lang_80, {"ok"}},
        {{}, Text(lang_80, "0"), {"error:14"}},
        {{}, Text(lang_80, "   (spaces and comments do not count)"), {"ok"}},
        {{}, "M2", {"[MSG:Pgm End]", "ok"}},
        {{}, "$H", {"error:5"}},
        {{}, "$X", {"ok"}},
        {{}, "$Q", {"error:3"}},
        {{}, "$I", {"[VER:1.1h.20190825:]", "[OPT:V,15,128]", "ok"}},
        {{}, "$G", {"[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]", "ok"}},
        {{"G91 G1 F250 S1000 M3"}, "$G", {"[GC:G1 G54 G17 G21 G91 G94 M3 M9 T0 F250 S1000]", "ok"}},
        {{"$J=G91 G20 X1 F100"}, "$G", {"[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]", "ok"}},
        {{}, "$J=G91 X10 F100", {"ok"}},
        {{}, "$J=G91 X10", {"error:22"}},
        {{}, "$J=M3 X1 F10", {"error:16"}},
        {{"$22=1"}, "$H", {"ok"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        // A fresh simulator per case keeps modal state such as F, G93 or G91 from carrying into
        // the next case.
        auto sim = Frisch();
        for (const auto& v : f.vorher)
            ASSERT_EQ(Zeile(sim, v), V{"ok"}) << v;
        EXPECT_EQ(Zeile(sim, f.zeile), f.erwartet);
        const bool ok = f.erwartet.back() == "ok";
        // A line is recorded as accepted exactly when it ends with "ok"; refused lines never
        // appear in Angenommene_Zeilen.
        EXPECT_EQ(!sim.Angenommene_Zeilen().empty() && sim.Angenommene_Zeilen().back() == f.zeile, ok);
    }
}

// All steps share one simulator, so each expected position builds on the one before. G92 X0 at
// machine X10 sets the X offset to 10, so G0 X3 goes to machine 13; G53 moves in machine
// coordinates; G20 Z1 is 25.4 mm; G92.1 clears the offsets, so work equals machine again.
TEST(Grbl_Simulator, RechnetKoordinatenUm)
{
    struct Schritt {
        std::string zeile;
        // Index 0 to 3 is X, Y, Z, A, as "G92 X0 A-1" putting -1 into index 3 shows.
        Grbl_Achsen maschine, arbeit;
    };
    const Schritt schritte[] = {
        {"G0 X10 Y5", {10, 5, 0, 0}, {10, 5, 0, 0}},
        {"G92 X0 A-1", {10, 5, 0, 0}, {0, 5, 0, -1}},
        {"G0 X3", {13, 5, 0, 0}, {3, 5, 0, -1}},
        {"G91 G0 X-1 A2", {12, 5, 0, 2}, {2, 5, 0, 1}},
        {"G90 G53 G0 X0", {0, 5, 0, 2}, {-10, 5, 0, 1}},
        {"G20 G0 Z1", {0, 5, 25.4, 2}, {-10, 5, 25.4, 1}},
        {"G21 G92.1", {0, 5, 25.4, 2}, {0, 5, 25.4, 2}},
        {"$J=G91 Y1 F100", {0, 6, 25.4, 2}, {0, 6, 25.4, 2}},
        {"G1 X1 Y1 Z1 A1 F100", {1, 1, 1, 1}, {1, 1, 1, 1}},
    };
    auto sim = Frisch();
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.zeile);
        ASSERT_EQ(Zeile(sim, s.zeile), V{"ok"});
        // Positions are floating point, so all four axes are compared with a tolerance.
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(sim.Maschinenposition()[i], s.maschine[i], 1e-9) << i;
            EXPECT_NEAR(sim.Arbeitsposition()[i], s.arbeit[i], 1e-9) << i;
        }
    }
}

TEST(Grbl_Simulator, Statusbericht)
{
    auto sim = Frisch();
    // The first report after start carries WCO.
    EXPECT_EQ(Bericht(sim), "<Idle|MPos:0.000,0.000,0.000,0.000|Bf:15,128|FS:0,0"
                            "|WCO:0.000,0.000,0.000,0.000|Ov:100,100,100>");
    // WCO again only in every 10th report, or at once after the offset changed.
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(Bericht(sim).find("WCO"), std::string::npos) << i;
    // The tenth report after the first shows WCO again.
    EXPECT_NE(Bericht(sim).find("|WCO:0.000,"), std::string::npos);
    Zeile(sim, "G0 X-1.5 Y2");
    // At machine X -1.5, G92 X1 makes the offset machine minus work, -1.5 - 1 = -2.5, and the very
    // next report shows it.
    Zeile(sim, "G92 X1");
    EXPECT_EQ(Bericht(sim), "<Idle|MPos:-1.500,2.000,0.000,0.000|Bf:15,128|FS:0,0"
                            "|WCO:-2.500,0.000,0.000,0.000|Ov:100,100,100>");

    Grbl_Sim_Einstellungen langsam;
    langsam.zeitfaktor = 1;
    auto lauf = Frisch(langsam);
    // This report takes the WCO line of the first report, so the report checked below has no WCO
    // field.
    Bericht(lauf);
    Zeile(lauf, "S8000 M3");
    lauf.Empfangen("G1 X10 F600\nG1 X20\n");
    lauf.Zeit_vergeht(0.5);
    // The unfinished line stays in the ring: 4 bytes, so Bf shows 128 - 4 = 124 free bytes.
    lauf.Empfangen("G1 X");
    // Each byte raises an override by 10: feed to 110, spindle to 110, so FS shows 600 * 1.1 = 660
    // and 8000 * 1.1 = 8800. After 0.5 s at 10 mm/s, X is at 5, and the two planned moves leave 15
    // - 2 = 13 free blocks.
    lauf.Empfangen(std::string{'\x91', '\x9a'});
    EXPECT_EQ(lauf.Vorschub_Override(), 110);
    EXPECT_EQ(Bericht(lauf), "<Run|MPos:5.000,0.000,0.000,0.000|Bf:13,124|FS:660,8800|Ov:110,100,110|A:S>");
}

// In inverse time a move takes 1/F minutes however long it is: 30 mm at
// F6 take 10 s, at time factor 2 then 5 s; back in G94 F is mm/min again.
TEST(Grbl_Simulator, InverseZeit)
{
    Grbl_Sim_Einstellungen e;
    e.zeitfaktor = 2;
    auto sim = Frisch(e);
    EXPECT_EQ(Zeile(sim, "G93 G1 X10 Y20 Z20 F6"), V{"ok"});
    sim.Zeit_vergeht(2.5);
    EXPECT_NEAR(sim.Maschinenposition()[0], 5, 1e-9);
    sim.Zeit_vergeht(2.5);
    EXPECT_EQ(sim.Zustand(), "Idle");
    // From X10 to X70 is 60 mm at 600 mm/min: 6 s, 3 s at time factor 2, so halfway after 1.5 s is
    // X40.
    EXPECT_EQ(Zeile(sim, "G94 G1 X70 F600"), V{"ok"});
    sim.Zeit_vergeht(1.5);
    EXPECT_NEAR(sim.Maschinenposition()[0], 40, 1e-9);
}

TEST(Grbl_Simulator, BewegungBrauchtZeitUndHaltHaeltAn)
{
    Grbl_Sim_Einstellungen e;
    e.zeitfaktor = 2;
    // Braking from feed hold takes 0.1 s of simulated time, during which the state stays Hold:1.
    e.halt_verzoegerung = 0.1;
    auto sim = Frisch(e);
    // 60 mm at 600 mm/min take 6 s, at time factor 2 then 3 s.
    EXPECT_EQ(Zeile(sim, "G1 X60 Y0 F600"), V{"ok"});
    // Halfway through the 3 s, so X is at 30.
    sim.Zeit_vergeht(1.5);
    EXPECT_EQ(sim.Zustand(), "Run");
    EXPECT_NEAR(sim.Maschinenposition()[0], 30, 1e-9);

    // Real-time bytes such as "!" get no answer line.
    EXPECT_TRUE(Senden(sim, "!").empty());
    EXPECT_EQ(sim.Zustand(), "Hold:1");
    Senden(sim, "~"); // no resume while still decelerating
    sim.Zeit_vergeht(0.05);
    EXPECT_EQ(sim.Zustand(), "Hold:1");
    sim.Zeit_vergeht(10);
    EXPECT_EQ(sim.Zustand(), "Hold:0");
    // Braking does not move the axes here: X stays where the hold began.
    EXPECT_NEAR(sim.Maschinenposition()[0], 30, 1e-9);

    // Twice the feed: the remaining 30 mm take 0.75 s.
    Senden(sim, Text(std::string(10, '\x91'), "~"));
    // Ten feed-plus bytes, 10 each: 100 becomes 200.
    EXPECT_EQ(sim.Vorschub_Override(), 200);
    // The remaining 30 mm at 1200 mm/min take 1.5 s, 0.75 s at time factor 2: still running at 0.7
    // s, done at 0.8 s.
    sim.Zeit_vergeht(0.7);
    EXPECT_EQ(sim.Zustand(), "Run");
    sim.Zeit_vergeht(0.1);
    EXPECT_EQ(sim.Zustand(), "Idle");
    EXPECT_NEAR(sim.Maschinenposition()[0], 60, 1e-9);
    // Every real-time byte received is recorded, including the "~" that came too early to resume.
    EXPECT_EQ(sim.Echtzeitbefehle(), Text("!~", std::string(10, '\x91'), "~"));

    // The spindle switches in planner order: after the move before it (3 s),
    // and only then is its line answered.
    sim.Empfangen("\x90G1 X0\nM3 S100\nG1 X10\nM5\n");
    // "\x90" brings the feed back to 100, which the timing needs: G1 X0 from X60 takes 6 s, 3 s at
    // factor 2. Only that line is answered at 1 s; the M3 line waits for the move, and G1 X10 and
    // M5 wait behind it.
    sim.Zeit_vergeht(1);
    EXPECT_FALSE(sim.Spindel_an());
    EXPECT_EQ(Zeilen_von(sim.Ausgabe_abholen()), V{"ok"});
    sim.Zeit_vergeht(2.2);
    EXPECT_TRUE(sim.Spindel_an());
    // At 3 s the spindle turns on, M3 and G1 X10 are answered; that 10 mm move ends at 3.5 s, when
    // M5 is due.
    EXPECT_EQ(Zeilen_von(sim.Ausgabe_abholen()), (V{"ok", "ok"}));
    sim.Zeit_vergeht(1);
    EXPECT_FALSE(sim.Spindel_an());
    EXPECT_EQ(Zeilen_von(sim.Ausgabe_abholen()), V{"ok"});
    EXPECT_EQ(sim.Angenommene_Zeilen().back(), "M5");

    // A dwell is answered when it is over, and holds back the lines behind it.
    sim.Empfangen("G4 P1\nG1 X1\n");
    // P1 is 1 s, 0.5 s at time factor 2: nothing is answered at 0.4 s, both lines by 0.6 s.
    sim.Zeit_vergeht(0.4);
    EXPECT_TRUE(sim.Ausgabe_abholen().empty());
    sim.Zeit_vergeht(0.2);
    EXPECT_EQ(Zeilen_von(sim.Ausgabe_abholen()), (V{"ok", "ok"}));
}

TEST(Grbl_Simulator, EmpfangspufferUndPlaner)
{
    Grbl_Sim_Einstellungen e;
    e.zeitfaktor = 1;
    std::vector<std::string> programm;
    for (int i = 1; i <= 60; ++i)
        programm.push_back(Text("G1 X", std::to_string(i % 2 ? 20 : 0), ".125 Y", std::to_string(i), " F3000"));

    // A host that counts characters: never more unanswered bytes than the
    // ring holds. Lines pile up in the ring once the planner is full.
    auto sim = Frisch(e);
    // offen counts bytes sent and not yet answered; it must stay within 127, the ring's usable
    // size.
    std::size_t gesendet = 0, beantwortet = 0, offen = 0;
    std::vector<std::size_t> laengen;
    bool planer_voll = false;
    while (beantwortet < programm.size()) {
        while (gesendet < programm.size() && offen + programm[gesendet].size() + 1 <= 127) {
            sim.Empfangen(Text(programm[gesendet], "\n"));
            // Answers come in order, so each "ok" frees the length of the oldest unanswered line,
            // newline included.
            laengen.push_back(programm[gesendet].size() + 1);
            offen += laengen.back();
            ++gesendet;
        }
        sim.Zeit_vergeht(0.02);
        // Records whether the planner ever ran out of blocks during the run.
        planer_voll = planer_voll || sim.Freie_Bloecke() == 0;
        for (const auto& z : Zeilen_von(sim.Ausgabe_abholen())) {
            ASSERT_EQ(z, "ok");
            offen -= laengen[beantwortet++];
        }
    }
    EXPECT_TRUE(planer_voll);
    EXPECT_EQ(sim.Angenommene_Zeilen(), programm);
    EXPECT_EQ(sim.Ueberlaeufe(), 0u);
    // The peak fill level must come within one line's length of 127, so the host really filled the
    // ring close to its limit.
    EXPECT_GT(sim.Hoechster_Pufferstand(), 127 - programm.back().size());

    // With the planner full a motion line waits in the ring, unanswered.
    auto voll = Frisch(e);
    // Time never advances, so these 15 moves stay in the planner and fill all its blocks.
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(Zeile(voll, programm[static_cast<std::size_t>(i)]), V{"ok"});
    // The 16th line gets no answer; its bytes stay in the ring.
    EXPECT_TRUE(Zeile(voll, programm[15]).empty());
    EXPECT_EQ(voll.Pufferstand(), programm[15].size() + 1);
    // The report shows 0 free blocks and the ring's free bytes as 128 minus the waiting line's
    // length.
    EXPECT_NE(Bericht(voll).find(Text("|Bf:0,", std::to_string(128 - voll.Pufferstand()), "|")), std::string::npos);

    // A host that sends everything at once overruns the ring.
    auto flut = Frisch(e);
    std::string alles;
    for (const auto& z : programm)
        alles += Text(z, "\n");
    flut.Empfangen(alles);
    EXPECT_EQ(flut.Hoechster_Pufferstand(), 127u);
    // Empfangen alone takes nothing out of the ring: the first 127 bytes fit and each later byte
    // counts as an overflow.
    EXPECT_EQ(flut.Ueberlaeufe(), alles.size() - 127);

    // A line longer than the ring is thrown away as too long, and the next
    // one is read as usual.
    auto lang = Frisch();
    // 127 bytes without a line end fill the ring entirely.
    Senden(lang, std::string(127, 'X'));
    EXPECT_EQ(Senden(lang, Text(std::string(50, 'Y'), "\nG0 X1\n")), (V{"error:14", "ok"}));
}

TEST(Grbl_Simulator, SoftResetJeNachZustand)
{
    const std::string banner = "Grbl 1.1h ['$' for help]";
    const std::string sperre = "[MSG:'$H'|'$X' to unlock]";
    struct Fall {
        std::string vorher, danach; // bytes before and after a second passes
        std::string zustand;
        V erwartet;
    };
    // Each case leaves the simulator in one state before the reset. At F60 one second moves 1 mm;
    // with 0.5 s braking a "!" sent after that second is still braking (Hold:1), one sent before
    // it has finished (Hold:0). Resets in Run, Hold:1 or Jog answer ALARM:3 and the unlock
    // message; in Idle or Hold:0 only the banner.
    const Fall faelle[] = {
        {"", "", "Idle", {banner}},
        {"G1 X100 F60\n", "", "Run", {"ALARM:3", banner, sperre}},
        {"G1 X100 F60\n", "!", "Hold:1", {"ALARM:3", banner, sperre}},
        {"G1 X100 F60\n!", "", "Hold:0", {banner}},
        {"!", "", "Hold:0", {banner}},
        {"$J=G91 X100 F60\n", "", "Jog", {"ALARM:3", banner, sperre}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zustand);
        Grbl_Sim_Einstellungen e;
        e.zeitfaktor = 1;
        e.halt_verzoegerung = 0.5;
        auto sim = Frisch(e);
        // G92 X5 and a feed override of 110 are set first so the checks can show the reset
        // clearing both.
        Senden(sim, "G92 X5\n\x91");
        sim.Empfangen(f.vorher);
        sim.Zeit_vergeht(1);
        sim.Empfangen(f.danach);
        // An unfinished line sits in the ring, so Pufferstand 0 after the reset shows the ring
        // emptied.
        sim.Empfangen("G1 X");
        sim.Ausgabe_abholen();
        ASSERT_EQ(sim.Zustand(), f.zustand);
        // A reset must leave the machine position where it was.
        const auto position = sim.Maschinenposition();

        EXPECT_EQ(Senden(sim, "\x18"), f.erwartet);
        const bool alarm = f.erwartet.front() == "ALARM:3";
        EXPECT_EQ(sim.Zustand(), alarm ? "Alarm" : "Idle");
        EXPECT_EQ(sim.Maschinenposition(), position);
        EXPECT_EQ(sim.Pufferstand(), 0u);
        // After a reset without alarm G-code is accepted again, but F is gone, so a G1 fails with
        // error:22; in alarm it is locked with error:9.
        EXPECT_EQ(Zeile(sim, "G1 X1"), V{alarm ? "error:9" : "error:22"});
        if (alarm) {
            EXPECT_EQ(Zeile(sim, "$X"), (V{"[MSG:Caution: Unlocked]", "ok"}));
        }
        // Work equal to machine position shows the G92 offset cleared by the reset.
        EXPECT_EQ(sim.Arbeitsposition(), position);
        EXPECT_EQ(sim.Vorschub_Override(), 100);
        EXPECT_EQ(Zeile(sim, "$G"), (V{"[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]", "ok"}));
        // No move stays queued: a long wait moves nothing.
        sim.Zeit_vergeht(1000);
        EXPECT_EQ(sim.Maschinenposition(), position);
    }

    // A reset does not lift an alarm.
    auto sim = Frisch();
    // A raised alarm reports at once; the reset then answers with banner and unlock message but no
    // ALARM:3.
    sim.Alarm_ausloesen(1);
    EXPECT_EQ(Zeilen_von(sim.Ausgabe_abholen()), V{"ALARM:1"});
    EXPECT_EQ(Senden(sim, "\x18"), (V{banner, sperre}));
    EXPECT_EQ(sim.Zustand(), "Alarm");
}

TEST(Grbl_Simulator, EingespielteFehlerUndAlarme)
{
    auto sim = Frisch();
    sim.Fehler_bei_Zeile(2, 33);
    sim.Alarm_bei_Zeile(4, 1);
    // Line 5 is planned before line 4 starts moving, so it is answered too,
    // and then lost with the planner.
    EXPECT_EQ(Senden(sim, "G1 X1 F100\nG1 X2\nG1 X3\nG1 X4\nG1 X5\n"),
              (V{"ok", "error:33", "ok", "ok", "ok", "ALARM:1"}));
    EXPECT_EQ(sim.Maschinenposition()[0], 3);
    EXPECT_EQ(sim.Zustand(), "Alarm");
    // In alarm both G-code and jog lines are refused with error:9.
    EXPECT_EQ(Zeile(sim, "G1 X9"), V{"error:9"});
    EXPECT_EQ(Zeile(sim, "$J=X9 F100"), V{"error:9"});
    EXPECT_EQ(Zeile(sim, "$X"), (V{"[MSG:Caution: Unlocked]", "ok"}));
    EXPECT_EQ(Zeile(sim, "G1 X6"), V{"ok"});
    EXPECT_EQ(sim.Maschinenposition()[0], 6);
    // Every received line counts, refused ones too: 5 + 4 = 9.
    EXPECT_EQ(sim.Zeilen_empfangen(), 9);

    // A limit switch mid-move: motion stops where it is, spindle off, the
    // ring is flushed.
    Grbl_Sim_Einstellungen e;
    e.zeitfaktor = 1;
    auto lauf = Frisch(e);
    EXPECT_EQ(Zeile(lauf, "G1 F60 M3 S100"), V{"ok"});
    std::string viele;
    for (int i = 1; i <= 20; ++i)
        viele += Text("X", std::to_string(i), "\n");
    lauf.Empfangen(viele);
    // At F60 (1 mm/s) X is at 1.5 after 1.5 s; the remaining lines are in planner and ring.
    lauf.Zeit_vergeht(1.5);
    ASSERT_GT(lauf.Pufferstand(), 0u);
    lauf.Alarm_ausloesen(1);
    EXPECT_EQ(Zeilen_von(lauf.Ausgabe_abholen()).back(), "ALARM:1");
    EXPECT_FALSE(lauf.Spindel_an());
    EXPECT_EQ(lauf.Pufferstand(), 0u);
    lauf.Zeit_vergeht(100);
    // After the alarm the axes stay where they stopped, however long time runs.
    EXPECT_NEAR(lauf.Maschinenposition()[0], 1.5, 1e-9);
    EXPECT_EQ(lauf.Zustand(), "Alarm");
    EXPECT_TRUE(Zeilen_von(lauf.Ausgabe_abholen()).empty());
}

TEST(Grbl_Simulator, JoggenUndReferenzfahrt)
{
    Grbl_Sim_Einstellungen e;
    e.zeitfaktor = 1;
    auto sim = Frisch(e);
    EXPECT_EQ(Zeile(sim, "$J=G91 X10 F600"), V{"ok"});
    // Each jog is 10 mm at 600 mm/min, 1 s; the second is queued behind the first.
    EXPECT_EQ(Zeile(sim, "$J=G91 X10 F600"), V{"ok"});
    sim.Zeit_vergeht(0.5);
    EXPECT_EQ(sim.Zustand(), "Jog");
    // G-code is refused with error:9 while jogging.
    EXPECT_EQ(Zeile(sim, "G1 X0 F100"), V{"error:9"});
    // "\x85" cancels the jog: the position stays at 5 and all 15 planner blocks are free again.
    Senden(sim, "\x85");
    sim.Zeit_vergeht(1);
    EXPECT_EQ(sim.Zustand(), "Idle");
    EXPECT_EQ(sim.Freie_Bloecke(), 15u);
    EXPECT_NEAR(sim.Maschinenposition()[0], 5, 1e-9);
    // The program goes on from where the jog stopped.
    EXPECT_EQ(Zeile(sim, "G91 G0 X1"), V{"ok"});
    sim.Zeit_vergeht(1);
    EXPECT_NEAR(sim.Maschinenposition()[0], 6, 1e-9);

    Grbl_Sim_Einstellungen mit_homing;
    mit_homing.homing = true;
    // Built without Frisch so the start-up output can be checked: with homing enabled it starts
    // locked in Alarm.
    Grbl_Simulator h(mit_homing);
    EXPECT_EQ(Zeilen_von(h.Ausgabe_abholen()), (V{"Grbl 1.1h ['$' for help]", "[MSG:'$H'|'$X' to unlock]"}));
    EXPECT_EQ(h.Zustand(), "Alarm");
    EXPECT_EQ(Zeile(h, "G0 X1"), V{"error:9"});
    const auto einstellungen = Zeile(h, "$$");
    EXPECT_NE(std::find(einstellungen.begin(), einstellungen.end(), "$22=1"), einstellungen.end());
    EXPECT_EQ(Zeile(h, "$X"), (V{"[MSG:Caution: Unlocked]", "ok"}));
    EXPECT_EQ(Zeile(h, "G0 X7 A-3"), V{"ok"});
    EXPECT_EQ(Zeile(h, "$H"), V{"ok"});
    EXPECT_EQ(h.Zustand(), "Idle");
    // Homing brings every axis to machine zero, here from X7 and A-3.
    EXPECT_EQ(h.Maschinenposition(), (Grbl_Achsen{0, 0, 0, 0}));
}

namespace {

// Reads from fd until `ende` has arrived; gives up after a generous wait so
// a broken runner fails the test instead of hanging it.
std::string Lesen_bis(int fd, const std::string& ende, std::string& vorrat)
{
    // Polls in 100 ms slices so the deadline is checked between reads.
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::size_t pos;
    while ((pos = vorrat.find(ende)) == std::string::npos && std::chrono::steady_clock::now() < frist) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char puffer[256];
            const ssize_t n = ::read(fd, puffer, sizeof puffer);
            if (n > 0)
                vorrat.append(puffer, static_cast<std::size_t>(n));
        }
    }
    // Empty result on timeout; what was read stays in vorrat.
    if (pos == std::string::npos)
        return {};
    // Returns everything up to and including ende, and leaves the rest in vorrat for the next
    // call.
    std::string teil = vorrat.substr(0, pos + ende.size());
    vorrat.erase(0, pos + ende.size());
    return teil;
}

} // namespace

TEST(Grbl_Pty, SprichtMitEinemSeriellenClient)
{
    Grbl_Pty pty;
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    const int fd = ::open(pty.Geraet().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0) << pty.Geraet();
    std::string vorrat;
    // The greeting is preceded by an empty line.
    EXPECT_EQ(Lesen_bis(fd, "help]\r\n", vorrat), "\r\nGrbl 1.1h ['$' for help]\r\n");

    const std::string zeile = "G1 X2.5 F100\n";
    ASSERT_EQ(::write(fd, zeile.data(), zeile.size()), static_cast<ssize_t>(zeile.size()));
    EXPECT_EQ(Lesen_bis(fd, "\r\n", vorrat), "ok\r\n");
    ASSERT_EQ(::write(fd, "?", 1), 1);
    // rfind with position 0 checks only whether the report starts with this text.
    EXPECT_EQ(Lesen_bis(fd, ">\r\n", vorrat).rfind("<Idle|MPos:2.500,0.000,0.000,0.000|", 0), 0u);
    ::close(fd);

    // A client closing its side leaves the runner working for the next one.
    const int wieder = ::open(pty.Geraet().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(wieder, 0);
    ASSERT_EQ(::write(wieder, "$I\n", 3), 3);
    EXPECT_EQ(Lesen_bis(wieder, "ok\r\n", vorrat), "[VER:1.1h.20190825:]\r\n[OPT:V,15,128]\r\nok\r\n");
    ::close(wieder);
    // Mit runs the function on the runner's simulator and returns its result; the lines of both
    // clients were taken by the same simulator.
    EXPECT_EQ(pty.Mit([](Grbl_Simulator& s) { return s.Angenommene_Zeilen(); }), (V{"G1 X2.5 F100", "$I"}));
}

// The faults a real board shows that the program must survive.
TEST(Grbl_Simulator, EingespielteAusfaelle)
{
    // A line lost on the way: the next one is answered, the board idles.
    auto sim = Frisch();
    sim.Zeile_verlieren(2);
    EXPECT_EQ(Senden(sim, "G1 X1 F100\nG1 X2\nG1 X3\n"), (V{"ok", "ok"}));
    EXPECT_EQ(sim.Angenommene_Zeilen(), (V{"G1 X1 F100", "G1 X3"}));
    EXPECT_EQ(Bericht(sim).rfind("<Idle|MPos:3.000,", 0), 0u);

    // Any answer in place of the line's; then silence: nothing taken,
    // answered or moved, the spindle as it was.
    auto stumm = Frisch();
    stumm.Antwort_bei_Zeile(2, "error:");
    stumm.Verstummen_bei_Zeile(3);
    EXPECT_EQ(Senden(stumm, "M3 S100 F100\nG1 X1\nG1 X2\nG1 X3\n"), (V{"ok", "error:", "ok"}));
    EXPECT_TRUE(stumm.Stumm());
    EXPECT_FALSE(stumm.Aufgelegt());
    // Silent also means no status report and no reset.
    EXPECT_TRUE(Senden(stumm, "?\x18").empty());
    EXPECT_TRUE(stumm.Spindel_an());
    EXPECT_EQ(stumm.Angenommene_Zeilen(), (V{"M3 S100 F100", "G1 X2"}));

    // grblHAL: no greeting, its own settings in $$.
    Grbl_Sim_Einstellungen hal;
    // No greeting at start, 100 planner blocks and a 1024-byte ring, as the report's Bf field
    // shows.
    hal.begruessung = false;
    hal.planer_bloecke = 100;
    hal.rx_puffer = 1024;
    Grbl_Simulator h(hal);
    EXPECT_EQ(h.Ausgabe_abholen(), "");
    // Settings set here are listed by $$; 1 appears as "$376=1" and 2.5 as "$392=2.500".
    h.Einstellung_setzen(376, 1);
    h.Einstellung_setzen(392, 2.5);
    const V einstellungen = Zeile(h, "$$");
    EXPECT_NE(std::find(einstellungen.begin(), einstellungen.end(), "$376=1"), einstellungen.end());
    EXPECT_NE(std::find(einstellungen.begin(), einstellungen.end(), "$392=2.500"), einstellungen.end());
    EXPECT_EQ(Bericht(h).rfind("<Idle|MPos:0.000,0.000,0.000,0.000|Bf:100,1024|", 0), 0u);

    // A hold that takes a while to begin and to brake.
    Grbl_Sim_Einstellungen traege;
    traege.zeitfaktor = 1;
    // The hold begins 1 s after "!" and then brakes for 2 s.
    traege.halt_beginn = 1;
    traege.halt_verzoegerung = 2;
    auto t = Frisch(traege);
    Zeile(t, "G1 X100 F600");
    Senden(t, "!");
    t.Zeit_vergeht(0.9);
    EXPECT_EQ(t.Zustand(), "Run");
    // At 10 mm/s X is at 9 after 0.9 s, still running.
    EXPECT_NEAR(t.Maschinenposition()[0], 9, 1e-9);
    t.Zeit_vergeht(0.2);
    EXPECT_EQ(t.Zustand(), "Hold:1");
    // The axes stopped where the hold began, at 1 s and 10 mm.
    EXPECT_NEAR(t.Maschinenposition()[0], 10, 1e-9);
    t.Zeit_vergeht(1.8);
    // Braking runs until 1 + 2 = 3 s: Hold:1 at 2.9 s, Hold:0 at 3.1 s.
    EXPECT_EQ(t.Zustand(), "Hold:1");
    t.Zeit_vergeht(0.2);
    EXPECT_EQ(t.Zustand(), "Hold:0");
}

TEST(Grbl_Pty, LegtAufWieEinGezogenesKabel)
{
    Grbl_Pty pty({}, [](Grbl_Simulator& sim) { sim.Auflegen_bei_Zeile(1); });
    const int fd = ::open(pty.Geraet().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0) << pty.Geraet();
    std::string vorrat;
    Lesen_bis(fd, "help]\r\n", vorrat);
    ASSERT_EQ(::write(fd, "G0 X1\n", 6), 6);
    // The client sees the hang-up: poll says so, reads give nothing more.
    pollfd p{fd, POLLIN, 0};
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Drains pending output until the hang-up shows, a read returns nothing or the deadline
    // passes.
    while ((p.revents & POLLHUP) == 0 && std::chrono::steady_clock::now() < frist) {
        ::poll(&p, 1, 100);
        if ((p.revents & POLLIN) != 0) {
            char puffer[64];
            if (::read(fd, puffer, sizeof puffer) <= 0)
                break;
        }
    }
    EXPECT_TRUE(pty.Mit([](Grbl_Simulator& s) { return s.Aufgelegt(); }));
    char c;
    // After the hang-up a read yields no data.
    EXPECT_LE(::read(fd, &c, 1), 0);
    ::close(fd);
}
