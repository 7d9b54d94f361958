#include "motion/xtimer.h"
#include "platform/simulierte_uhr.h"

#include <gtest/gtest.h>

namespace {

// 1024 counts per second and one count per reading: every time is an exact
// binary fraction (one count = 0.9765625 ms).
struct Uhrstand {
    Simulierte_Uhr uhr{1024, 1};
    xTimer timer{uhr};
    uint64_t Ablesungen(uint64_t vorher) { return uhr.Zeitstempel() - vorher; }
};

} // namespace

TEST(xTimer, KalibrierungZiehtDieKostenEinerAblesungAb)
{
    Uhrstand s;
    s.timer.Calibrieren();
    EXPECT_EQ(s.timer.Korrektur_lesen(), 0.9765625);
    EXPECT_EQ(s.timer.RunTime(), 0);  // no Start and Halt since
    s.timer.Start();
    s.uhr.Vorstellen(10);
    s.timer.Halt();
    EXPECT_EQ(s.timer.RunTime(), 10 * 0.9765625);
}

TEST(xTimer, OhneHaltIstDieLaufzeitNegativ)
{
    Uhrstand s;
    s.timer.Calibrieren();
    s.timer.Start();
    EXPECT_EQ(s.timer.RunTime(), -2 * 0.9765625);
}

TEST(xTimer, WartenBisLiestBisZurFristUndNichtWeiter)
{
    Uhrstand s;
    s.timer.Calibrieren();
    s.timer.Start();
    uint64_t vorher = s.uhr.Zeitstempel();
    // Readings give 0, 0.977, 1.95, ...; the first at or past 5 ms is the
    // seventh, 6 counts after the start less the calibration.
    EXPECT_EQ(s.timer.Warten_bis(5, 0), 6 * 0.9765625);
    EXPECT_EQ(s.Ablesungen(vorher), 7u);

    vorher = s.uhr.Zeitstempel();
    EXPECT_EQ(s.timer.Warten_bis(5, 7.5), 7.5);  // deadline passed: no reading
    EXPECT_EQ(s.timer.Warten_bis(5, 5), 5);
    EXPECT_EQ(s.Ablesungen(vorher), 0u);
}
