#include "fahrstand.h"
#include "motion/takt_richtung_ausgeben.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

// Counts heap allocations while switched on, to show that a move allocates
// nothing.
namespace {
bool allokationen_zaehlen = false;
int allokationen = 0;
} // namespace

// The replacement pair below allocates with malloc and frees with free, as it
// must; GCC 12 still sees operator new's result reach free and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n)
{
    if (allokationen_zaehlen)
        ++allokationen;
    if (void* p = std::malloc(n == 0 ? 1 : n))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Schreibliste = std::vector<std::pair<int, int>>;

// Single-axis cycle at the positioning feed: 1000 / 1333 ms, in ns.
const double P_ns = 1000.0 / 1333 * 1e6;
// The simulated clock moves 100 ns per reading; an edge is at most one
// reading past its deadline, and the calibration shifts all of them alike.
constexpr double Toleranz_ns = 250;

} // namespace

TEST(Taktausgabe, NullstreckeHebtUndSenktNurSleep)
{
    Fahrstand s;
    s.Schritte_fahren(0, 0, 0, 0);
    EXPECT_EQ(s.Schreibvorgaenge(), (Schreibliste{{890, 8}, {888, 85}, {890, 0}}));

    Fahrstand u;
    u.z.Konfig.Maschine.Signalform = 1;
    u.Schritte_fahren(0, 0, 0, 0);
    EXPECT_TRUE(u.port.Spur().empty());
}

TEST(Taktausgabe, EinMillimeterXL)
{
    Fahrstand s;
    Strecke_fahren(s.k, 1000, 0, 0, 0);
    const Dekodierte_Spur d = s.Dekodiert();
    ASSERT_EQ(d.impulse.size(), 160u);
    EXPECT_EQ(d.schritte[Achse::XL], 160);
    EXPECT_EQ(d.schritte[Achse::YL] + d.schritte[Achse::XR] + d.schritte[Achse::YR], 0);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 160);
    EXPECT_EQ(d.steuerbytes, (std::vector<uint8_t>{8, 0}));
    EXPECT_EQ(s.bed.ereignisse, 160);
    // Every data byte carries the direction bits; the pulse adds XL's step bit.
    const auto w = s.Schreibvorgaenge();
    EXPECT_EQ(w[1], std::make_pair(888, 84));
    EXPECT_EQ(w[2], std::make_pair(888, 86));
    EXPECT_EQ(w[3], std::make_pair(888, 84));
}

TEST(Taktausgabe, AndereAchsenSchreitenNachDerSchrittregel)
{
    Fahrstand s;
    s.Schritte_fahren(100, 0, 0, 30);
    const Dekodierte_Spur d = s.Dekodiert();
    std::vector<int> zyklen;
    for (size_t i = 0; i < d.impulse.size(); ++i)
        if (d.impulse[i].schritt[Achse::YR] != 0)
            zyklen.push_back(static_cast<int>(i) + 1);
    ASSERT_EQ(zyklen.size(), 30u);
    EXPECT_EQ(std::vector<int>(zyklen.begin(), zyklen.begin() + 5), (std::vector<int>{1, 5, 8, 11, 15}));
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::YR], 30);
}

TEST(Taktausgabe, FlankenLiegenAufIhrenFristen)
{
    Fahrstand s;
    // The speed button doubles the speed during the events of cycle 40: from
    // that cycle's low phase on, half the period.
    s.bed.bei_ereignis = [&] {
        if (s.bed.ereignisse == 40)
            s.z.Bewegung.Geschwindigkeitsfaktor = 2;
    };
    s.Schritte_fahren(80, 0, 0, 0);
    const Dekodierte_Spur d = s.Dekodiert();
    ASSERT_EQ(d.impulse.size(), 80u);
    const double null = s.Nullpunkt_ns();
    // The first pulse rises at once and falls half a period after the start.
    EXPECT_NEAR(d.impulse[0].fallend - null, P_ns / 2, Toleranz_ns);
    // Cycle 40 (index 39) keeps its high phase and ends after a short low one.
    for (size_t i = 1; i < d.impulse.size(); ++i) {
        const double p = i < 40 ? P_ns : i == 40 ? P_ns / 2 + P_ns / 4 : P_ns / 2;
        const double hoch = i < 40 ? P_ns / 2 : P_ns / 4;
        EXPECT_NEAR(double(d.impulse[i].steigend - d.impulse[i - 1].steigend), p, Toleranz_ns) << i;
        EXPECT_NEAR(double(d.impulse[i].fallend - d.impulse[i].steigend), hoch, Toleranz_ns) << i;
    }
}

TEST(Taktausgabe, DiagonaleVerkuerztDenTakt)
{
    Fahrstand s;
    s.Schritte_fahren(50, 50, 0, 0);
    const Dekodierte_Spur d = s.Dekodiert();
    ASSERT_EQ(d.impulse.size(), 50u);
    EXPECT_EQ(d.schritte[Achse::XL], 50);
    EXPECT_EQ(d.schritte[Achse::YL], 50);
    const double p = P_ns / std::sqrt(2.0);
    EXPECT_NEAR(double(d.impulse[49].steigend - d.impulse[0].steigend), 49 * p, 49 * Toleranz_ns);
}

// XR needs 12 steps while the lead axis YL has 10: all axes reach their
// counts, in the time the lead carriage's feed gives the move.
TEST(Taktausgabe, UeberholendeAchseVerliertKeineSchritte)
{
    Fahrstand s;
    s.Schritte_fahren(10, 10, 12, 0);
    const Dekodierte_Spur d = s.Dekodiert();
    EXPECT_EQ(d.schritte[Achse::XL], 10);
    EXPECT_EQ(d.schritte[Achse::YL], 10);
    EXPECT_EQ(d.schritte[Achse::XR], 12);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XR], 12);
    ASSERT_EQ(d.impulse.size(), 12u);
    const double p_leit = P_ns / std::sqrt(2.0);
    const double dauer = double(d.impulse.back().steigend - d.impulse.front().steigend) * 12 / 11;
    EXPECT_NEAR(dauer, 10 * p_leit, 12 * Toleranz_ns);
}

// A jog started from the event handling runs to its end inside the move; the
// move then goes on in its own directions, with sleep raised again and
// without waiting out the time the jog took.
TEST(Taktausgabe, VerschachtelteBewegungAusDerEreignisbehandlung)
{
    Fahrstand s;
    s.bed.bei_ereignis = [&] {
        if (s.bed.ereignisse == 20)
            s.Schritte_fahren(0, 0, -10, 0);
    };
    s.Schritte_fahren(100, 0, 0, 0);
    const Dekodierte_Spur d = s.Dekodiert();
    ASSERT_EQ(d.impulse.size(), 110u);
    EXPECT_EQ(d.schritte[Achse::XL], 100);
    EXPECT_EQ(d.schritte[Achse::XR], -10);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 100);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XR], -10);
    EXPECT_EQ(s.z.Bewegung.Richtungsbit[Achse::XL], 0);
    // Outer cycles 1..19, the jog's 10, then the rest of the outer move.
    for (int i = 19; i < 29; ++i)
        EXPECT_EQ(d.impulse[i].schritt[Achse::XR], -1) << i;
    EXPECT_EQ(d.steuerbytes, (std::vector<uint8_t>{8, 8, 0, 8, 0}));
    const double luecke = double(d.impulse[29].steigend - d.impulse[28].steigend);
    EXPECT_LT(luecke, 1.5 * P_ns);
}

TEST(Phasenausgabe, MusterfolgeUndLatchreihenfolge)
{
    Fahrstand s;
    s.z.Konfig.Maschine.Signalform = 1;
    s.port.Statusbyte_setzen(0x00);  // never polled in this mode
    s.Schritte_fahren(4, 0, 0, 0);
    Schreibliste erwartet;
    for (int muster : {9, 10, 6, 5})
        erwartet.insert(erwartet.end(), {{888, muster + 16}, {888, muster}, {888, 5 + 32}, {888, 5},
                                         {888, 5 + 64}, {888, 5}, {888, 5 + 128}, {888, 5}});
    EXPECT_EQ(s.Schreibvorgaenge(), erwartet);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 4);

    // The phase persists across moves; backwards the patterns run 6, 10, 9, 5.
    s.port.Spur_leeren();
    s.Schritte_fahren(-2, 0, 0, 0);
    s.Schritte_fahren(-2, 0, 0, 0);
    std::vector<int> xl;
    for (const auto& [adresse, byte] : s.Schreibvorgaenge())
        if (byte & 16)
            xl.push_back(byte - 16);
    EXPECT_EQ(xl, (std::vector<int>{6, 10, 9, 5}));
    EXPECT_EQ(s.z.Port.Phase[Achse::XL], 1);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 0);
}

TEST(Phasenausgabe, FristRuecktJedenTaktUmEinePeriodeVor)
{
    Fahrstand s;
    s.z.Konfig.Maschine.Signalform = 1;
    s.z.Bewegung.Geschwindigkeitsfaktor = 2;  // does not apply here
    s.Schritte_fahren(200, 200, 0, 0);
    const double t_ns = 1000.0 / (1333 * (1 / std::sqrt(2.0))) * 1e6;
    const double null = s.Nullpunkt_ns();
    const auto& spur = s.port.Spur();
    ASSERT_EQ(spur.size(), 200u * 8);
    for (size_t i = 0; i < 200; ++i) {
        // Cycle i latches at once after the wait for the deadline i * T.
        const double soll = i == 0 ? 0 : i * t_ns;
        EXPECT_NEAR(double(spur[i * 8].zeit) - null, soll, Toleranz_ns + (i == 0 ? 200 : 0)) << i;
    }
    // Events run once a cycle, as in the direction/step loop, so the stop
    // key reaches the move.
    EXPECT_EQ(s.bed.ereignisse, 200);
}

TEST(Schrittausgabe, BewegungAllokiertNichts)
{
    for (int16_t signalform : {0, 1}) {
        Fahrstand s;
        s.z.Konfig.Maschine.Signalform = signalform;
        s.port.Spur_aufzeichnen(nullptr);
        s.Schritte_fahren(1, 0, 0, 0);  // the first move creates the timer
        allokationen = 0;
        allokationen_zaehlen = true;
        s.Schritte_fahren(40, -25, 12, 3);
        allokationen_zaehlen = false;
        EXPECT_EQ(allokationen, 0) << signalform;
        EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 41);
    }
}
