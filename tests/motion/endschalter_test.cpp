/*
 * Checks the limit-switch poll: bit 7 of the status byte clear reads as tripped. The poll reads
 * the status register beside the configured port address. A tripped switch stops each move within
 * the cycle that sees it.
 */
#include "fahrstand.h"
#include "motion/endschalter_verwaltung.h"

#include <gtest/gtest.h>

TEST(Endschalter, Bit7GeloeschtHeisstAusgeloest)
{
    // Only bit 7 decides; for example `0x7F` is tripped and `0x80` is not.
    const std::pair<int, bool> faelle[] = {{0x00, true}, {0x78, true}, {0x7F, true},
                                           {0x80, false}, {0x81, false}, {0xFF, false}};
    for (const auto& [status, ausgeloest] : faelle) {
        Pruefstand s;
        s.port.Statusbyte_setzen(static_cast<uint8_t>(status));
        // The flag starts opposite to the expected value, so the poll must set it.
        s.z.Bewegung.Endschalter_ausgeloest = !ausgeloest;
        Endschalter_abfragen(s.k);
        EXPECT_EQ(s.z.Bewegung.Endschalter_ausgeloest, ausgeloest) << status;
    }
}

TEST(Endschalter, LiestDasStatusregisterDerEingestelltenAdresse)
{
    Pruefstand s;
    s.z.Konfig.Maschine.Portadresse = 0x278;
    // `0x279` is base `0x278` plus one, the status register of a parallel port at that base.
    s.port.PortOut(0x279, 0x78);  // only this register reads as tripped
    Endschalter_abfragen(s.k);
    EXPECT_TRUE(s.z.Bewegung.Endschalter_ausgeloest);
}

TEST(Endschalter, AusgeloestEndetJedeBewegungImErstenTakt)
{
    Fahrstand s;
    s.port.Statusbyte_setzen(0x78);
    s.Schritte_fahren(10, 0, 0, 0);
    s.Schritte_fahren(0, 0, 5, 5);
    EXPECT_TRUE(s.z.Bewegung.Endschalter_ausgeloest);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 0);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XR], 0);
    // Sleep raised, direction bits out, no step; then wire off and drivers
    // asleep at once, for each move.
    EXPECT_EQ(s.Schreibvorgaenge(), (std::vector<std::pair<int, int>>{
                                        {890, 8}, {888, 84}, {890, 0}, {890, 8}, {888, 1 + 4}, {890, 0}}));
    // Each of the two moves ran exactly one cycle.
    EXPECT_EQ(s.bed.ereignisse, 2);

    s.port.Statusbyte_setzen(0x80);  // released: moves run normally again
    s.Schritte_fahren(10, 0, 0, 0);
    EXPECT_FALSE(s.z.Bewegung.Endschalter_ausgeloest);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 10);
}

TEST(Endschalter, MittenInDerBewegungZaehltNurDieGenommenenSchritte)
{
    Fahrstand s;
    // The switch trips during the 50th event, in the middle of the move.
    s.bed.bei_ereignis = [&] {
        if (s.bed.ereignisse == 50)
            s.port.Statusbyte_setzen(0x00);
    };
    s.Schritte_fahren(100, 30, 0, 0);
    const Dekodierte_Spur d = s.Dekodiert();
    // Steps come from events 1 to 49; the cycle that sees the trip sends none.
    EXPECT_EQ(d.impulse.size(), 49u);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 49);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::YL], d.schritte[Achse::YL]);
    EXPECT_GT(d.schritte[Achse::YL], 10);
    EXPECT_EQ(d.impulse.back().fallend != 0, true);  // the step lines end low
    EXPECT_EQ(d.steuerbytes, (std::vector<uint8_t>{8, 0}));  // the drivers asleep with the trip
}
