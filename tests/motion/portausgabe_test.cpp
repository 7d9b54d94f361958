/*
 * Checks how the parallel-port output turns machine state into bytes: the control byte from wire,
 * sleep and inversion flags, the data byte from step flags and direction bits per the configured
 * pin mapping, and the unipolar phase patterns with their latch strobes. Each test uses a fresh
 * Pruefstand and compares returned bytes or recorded (address, value) writes.
 */
#include "motion/portausgabe.h"

#include "support/pruefstand.h"

#include <gtest/gtest.h>

TEST(Portausgabe, SteuerbyteMitUndOhneInversion)
{
    Pruefstand p;
    // Sets the wire state, then computes the control byte for the given sleep flag; by these cases
    // the wire is bit 1 and sleep bit 8.
    auto byte = [&](int draht, int sleep) {
        p.z.Port.Draht_an = static_cast<int16_t>(draht);
        return Steuerbyte_berechnen(p.z, sleep);
    };
    EXPECT_EQ(byte(0, 0), 0);
    EXPECT_EQ(byte(1, 0), 1);
    EXPECT_EQ(byte(0, 1), 8);
    EXPECT_EQ(byte(1, 1), 9);
    p.z.Konfig.Inv_Draht = Invertiert;
    EXPECT_EQ(byte(0, 0), 1);
    EXPECT_EQ(byte(1, 0), 0);
    p.z.Konfig.Inv_Draht = Normal;
    // An inverted boost shows as bit 4 even with wire and sleep off, so with both on the byte is 1
    // + 4 + 8 = 13.
    p.z.Konfig.Inv_Boost = Invertiert;
    EXPECT_EQ(byte(0, 0), 4);
    EXPECT_EQ(byte(1, 1), 13);
    p.z.Konfig.Inv_Boost = Normal;
    p.z.Konfig.Inv_Sleep = Invertiert;
    EXPECT_EQ(byte(0, 0), 8);
    EXPECT_EQ(byte(0, 1), 0);
}

namespace {

// Step flags given in the output order XL, YL, XR, YR.
Achswerte<int> Takt(int xl, int yl, int xr, int yr) { return Links_zuerst(xl, yl, xr, yr); }

} // namespace

TEST(Portausgabe, DatenbyteTraegtImmerDieRichtungsbits)
{
    Pruefstand p;
    p.z.Bewegung.Richtungsbit[Achse::XL] = 1;
    Datenport_schreiben(p.k, Kein_Takt);
    Datenport_schreiben(p.k, Takt(1, 0, 0, 0));
    Datenport_schreiben(p.k, Takt(1, 1, 1, 1));
    p.z.Bewegung.Richtungsbit = {1, 1, 1, 1};
    Datenport_schreiben(p.k, Takt(1, 1, 1, 1));
    // By default the directions take bits 1, 4, 16, 64 and the steps 2, 8, 32, 128: every step
    // plus the XL direction gives 1 + 2 + 8 + 32 + 128 = 171, and everything set gives 255, all
    // written to 888.
    EXPECT_EQ(p.Schreibvorgaenge(),
              (std::vector<std::pair<int, int>>{{888, 1}, {888, 3}, {888, 171}, {888, 255}}));
}

TEST(Portausgabe, JedeAchseSetztIhreBitsAusDerBelegung)
{
    struct Fall {
        Achse achse;
        int takt[4];  // step flags in the order XL, YL, XR, YR
    };
    const Fall faelle[] = {
        {Achse::XL, {1, 0, 0, 0}},
        {Achse::YL, {0, 1, 0, 0}},
        {Achse::XR, {0, 0, 1, 0}},
        {Achse::YR, {0, 0, 0, 1}},
    };
    for (const Fall& f : faelle) {
        Pruefstand p;
        Portbelegung& b = p.z.Konfig.Belegung;
        // Direction and step swapped for every axis, the carriages exchanged.
        b.Bit_Richtung = {Signalwerte{0, 2}, Signalwerte{0, 8}, Signalwerte{0, 32}, Signalwerte{0, 128}};
        b.Bit_Takt = {Signalwerte{0, 1}, Signalwerte{0, 4}, Signalwerte{0, 16}, Signalwerte{0, 64}};
        // Only the mapping's second value counts, so a lone axis step flag must yield exactly that
        // bit.
        const int nur_takt = Datenbyte(p.z, Takt(f.takt[0], f.takt[1], f.takt[2], f.takt[3]));
        EXPECT_EQ(nur_takt, b.Bit_Takt[f.achse][1]) << Achsnamen[f.achse];
        p.z.Bewegung.Richtungsbit[f.achse] = 1;
        EXPECT_EQ(Datenbyte(p.z, Kein_Takt), b.Bit_Richtung[f.achse][1]) << Achsnamen[f.achse];
    }
}

TEST(Portausgabe, DrahtSchaltenSchreibtSteuerregister)
{
    Pruefstand p;
    p.z.Konfig.Maschine.Portadresse = 632;
    Draht_schalten(p.k, 1);
    Draht_schalten(p.k, 0);
    // The control register sits two above the base address: 632 + 2 = 634.
    EXPECT_EQ(p.Schreibvorgaenge(), (std::vector<std::pair<int, int>>{{634, 1}, {634, 0}}));
}

TEST(Portausgabe, UnipolareMusterUndLatches)
{
    Pruefstand p;
    // Each axis is de-energised by writing its strobe bit (16, 32, 64, 128) with pattern 0, then 0
    // alone.
    Motoren_stromlos(p.k);
    EXPECT_EQ(p.Schreibvorgaenge(), (std::vector<std::pair<int, int>>{
                                         {888, 16}, {888, 0}, {888, 32}, {888, 0}, {888, 64}, {888, 0}, {888, 128}, {888, 0}}));
    p.port.Spur_leeren();

    // Forward 5, 9, 10, 6, 5; backward 5, 6, 10, 9, 5.
    std::vector<int> vor, zurueck;
    for (int i = 0; i < 5; ++i) {
        vor.push_back(p.z.Port.Phasenmuster[p.z.Port.Phase[Achse::XL]]);
        Phase_weiterschalten(p.z, Achse::XL);
    }
    p.z.Port.Phasenrichtung[Achse::YR] = -1;
    for (int i = 0; i < 5; ++i) {
        zurueck.push_back(p.z.Port.Phasenmuster[p.z.Port.Phase[Achse::YR]]);
        Phase_weiterschalten(p.z, Achse::YR);
    }
    // The fifth value repeats the first, so the phase wraps after four steps; direction -1 walks
    // the same cycle backwards.
    EXPECT_EQ(vor, (std::vector<int>{5, 9, 10, 6, 5}));
    EXPECT_EQ(zurueck, (std::vector<int>{5, 6, 10, 9, 5}));

    p.z.Port.Phase[Achse::XR] = 3;
    Phase_latchen(p.k, Achse::XR);
    // Latching writes the pattern with the axis's strobe, 64 + 10 = 74, then the pattern alone.
    EXPECT_EQ(p.Schreibvorgaenge(), (std::vector<std::pair<int, int>>{{888, 74}, {888, 10}}));
}
