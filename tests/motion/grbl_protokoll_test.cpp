/*
 * Tests the GRBL protocol layer: reading status reports into fields, turning error and alarm
 * numbers into German texts, and how the controller judges each reply it reads. In the last test,
 * a line that hands over a queued string feeds one reply per case to a controller on a simulated
 * clock. The case is run once with a line waiting and once without. The test then checks whether a
 * fault was recorded, what raw text it kept, and that an error reply leaves no line open.
 */
#include "motion/grbl_bericht.h"
#include "motion/grbl_meldungen.h"
#include "motion/grbl_steuerung.h"
#include "platform/grbl_leitung.h"
#include "platform/simulierte_uhr.h"

#include <gtest/gtest.h>

#include <utility>

TEST(Grbl_Bericht, LiestDieFelderDesStatusberichts)
{
    // "Hold:0" stays whole in Zustand, while Hauptzustand drops the part after the colon; "A:SF"
    // sets Heizung_an, and a missing WPos stays empty.
    const auto b = Grbl_Bericht_lesen("<Hold:0|MPos:1.000,-2.500,3.125,0.000|Bf:12,87|FS:300,1000|WCO:0.000,1.000,"
                                      "0.000,2.000|Ov:150,100,100|A:SF>\r");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Zustand, "Hold:0");
    EXPECT_EQ(b->Hauptzustand(), "Hold");
    EXPECT_EQ(b->MPos, (Grbl_Achsen{1, -2.5, 3.125, 0}));
    EXPECT_EQ(b->WCO, (Grbl_Achsen{0, 1, 0, 2}));
    EXPECT_FALSE(b->WPos);
    EXPECT_EQ(b->Bf_Bloecke, 12);
    EXPECT_EQ(b->Bf_Bytes, 87);
    EXPECT_EQ(b->Vorschub, 300);
    EXPECT_EQ(b->Ov_Vorschub, 150);
    EXPECT_TRUE(b->Heizung_an);

    // Three axes and no optional fields: the rest stays empty.
    const auto c = Grbl_Bericht_lesen("<Idle|WPos:1.5,2.5,3.5|FS:0,0>");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->WPos, (Grbl_Achsen{1.5, 2.5, 3.5, 0}));
    EXPECT_FALSE(c->MPos || c->Bf_Bloecke || c->Ov_Vorschub);
    EXPECT_FALSE(c->Heizung_an);
    EXPECT_TRUE(Grbl_Bericht_lesen("<Idle|A:F>") && !Grbl_Bericht_lesen("<Idle|A:F>")->Heizung_an);

    // Each of these must be refused: not a report, empty brackets, a non-numeric axis or buffer
    // value, a missing bracket, an override or byte count too large, and a fractional block count.
    for (const char* kein : {"ok", "<>", "<Idle|MPos:1,x,3,4>", "<Run|Bf:a,1>", "Idle|MPos:0,0,0,0", "<Idle",
                             "<Idle|Ov:3e89,100,100>", "<Idle|Bf:15,99999999999>", "<Idle|Bf:1.5,128>"})
        EXPECT_FALSE(Grbl_Bericht_lesen(kein)) << kein;
}

TEST(Grbl_Meldungen, NenntBekannteUndUnbekannteNummern)
{
    EXPECT_EQ(Grbl_Fehlertext(22), "Kein Vorschub gesetzt.");
    // rfind with position 0 only matches at the start, so this checks a prefix and allows more
    // text after it.
    EXPECT_EQ(Grbl_Alarmtext(2).rfind("Das Ziel liegt außerhalb des Verfahrwegs", 0), 0u);
    EXPECT_EQ(Grbl_Fehlertext(38), "Die Werkzeugnummer ist größer als erlaubt.");
    // Numbers with no text of their own still give a message that names the number.
    EXPECT_EQ(Grbl_Fehlertext(79), "Unbekannte Fehlernummer 79.");
    EXPECT_EQ(Grbl_Alarmtext(14), "Unbekannte Alarmnummer 14.");
}

namespace {

// A line that hands over what the test has queued, all at once.
struct Vorrat_Leitung final : Grbl_Leitung {
    std::string vorrat;
    bool Senden(std::string_view) override { return true; }
    // std::exchange returns the queued text and leaves the store empty, so each reply is read by
    // exactly one poll.
    std::string Empfangen(int) override { return std::exchange(vorrat, std::string()); }
    bool Offen() const override { return true; }
    std::string Beschreibung() const override { return "Vorrat"; }
};

} // namespace

// What the protocol knows passes; what it does not is a fault, whether it
// answers a line or comes unasked.
TEST(Grbl_Steuerung, AntwortenAusserhalbDesProtokollsSindStoerungen)
{
    struct Fall {
        const char* antwort;
        bool stoerung;
        const char* unverstanden;  // kept as it came, nullptr for a numbered answer
    };
    for (const Fall& f : {Fall{"ok", false, nullptr}, Fall{"[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]", false, nullptr},
                          Fall{"[MSG:Pgm End]", false, nullptr}, Fall{"$N0=", false, nullptr},
                          Fall{"$32=0", false, nullptr}, Fall{">G54:ok", false, nullptr},
                          Fall{"<Idle|MPos:0.000,0.000,0.000,0.000|FS:0,0>", false, nullptr},
                          Fall{"error:20", true, nullptr}, Fall{"error:", true, "error:"},
                          Fall{"error:zwanzig", true, "error:zwanzig"}, Fall{"ALARM", true, "ALARM"},
                          Fall{"<Idle|MPos:0,x,0,0>", true, "<Idle|MPos:0,x,0,0>"}, Fall{"ok?", true, "ok?"}}) {
        for (const bool mit_zeile : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.antwort << (mit_zeile ? " auf eine Zeile" : " unverlangt"));
            Vorrat_Leitung l;
            Simulierte_Uhr uhr;
            Grbl_Steuerung g{l, uhr};
            if (mit_zeile) {
                ASSERT_TRUE(g.Zeile_senden("G1 X1 F100"));
            }
            // The reply ends in CRLF, the line ending the board sends.
            l.vorrat = std::string(f.antwort) + "\r\n";
            g.Abholen(0);
            // A numbered error answers nothing when no line waits.
            const bool erwartet = f.stoerung && (mit_zeile || f.unverstanden != nullptr);
            ASSERT_EQ(g.Stoerung().has_value(), erwartet);
            if (erwartet && f.unverstanden != nullptr) {
                EXPECT_EQ(g.Stoerung()->Unverstanden, f.unverstanden);
            }
            // An error reply, numbered or not, still settles the line it answers, so Offene_Zeilen
            // drops back to zero.
            if (mit_zeile && f.antwort[0] == 'e') {
                EXPECT_EQ(g.Offene_Zeilen(), 0u);
            }
        }
    }
    EXPECT_EQ(Grbl_Unverstanden_Text("error:"), "\"error:\" – eine Antwort, die das GRBL-Protokoll nicht kennt.");
}
