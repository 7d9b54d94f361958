#include "fahrstand.h"
#include "motion/maschinendaten_pruefen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Achswerte<double> Werte(double xl, double yl, double xr, double yr) { return Links_zuerst(xl, yl, xr, yr); }

// Runs the step rule over the whole plan; per axis the cycles it steps in.
Achswerte<std::vector<int>> Schrittzyklen(Schrittplan p)
{
    Achswerte<std::vector<int>> zyklen;
    for (Zyklus i = 1; i <= p.N; ++i)
        for (Achse a : Ausgabereihenfolge)
            if (Schritt_faellig(p, a, i))
                zyklen[a].push_back(i);
    return zyklen;
}

struct Geplant {
    Achse leitachse;
    Schrittplan plan;
};

Geplant Planen(Gemeinsamer_Zustand& z, const Achswerte<double>& schrittzahl)
{
    z.Bewegung.Schrittzahl = schrittzahl;
    const Achse l = Leitachse_waehlen(z);
    return {l, Interpolation_vorbereiten(z, l)};
}

} // namespace

TEST(Leitachse, WahlUndPlan)
{
    struct Fall {
        Achswerte<double> schritte;
        Achse leitachse;
        int32_t n;
        double w;
    };
    const Fall faelle[] = {
        {Werte(160, 0, 0, 0), Achse::XL, 160, 1},
        {Werte(100, 100, 0, 0), Achse::YL, 100, 1 / std::sqrt(2.0)},  // tie: Y axis
        {Werte(30, 40, 40, 30), Achse::XR, 40, 0.8},                  // equal paths: right
        {Werte(0, 0, 0, 0), Achse::YR, 0, 1},
        {Werte(2.5, 0, 0, 0), Achse::XL, 2, 1},                       // halves to even
        {Werte(3.5, 0, 0, 0), Achse::XL, 4, 1},
        {Werte(0, 0, 7, 0.4), Achse::XR, 7, 1},                       // rounds to 0: no angle
    };
    for (const Fall& f : faelle) {
        Gemeinsamer_Zustand z;
        z.Bewegung.Vorschub = 250;
        const Geplant g = Planen(z, f.schritte);
        EXPECT_EQ(g.leitachse, f.leitachse) << f.schritte[Achse::XL] << " " << f.schritte[Achse::YR];
        EXPECT_EQ(g.plan.N, f.n);
        EXPECT_DOUBLE_EQ(g.plan.w, f.w);
        EXPECT_EQ(g.plan.f, 1333);
        EXPECT_EQ(g.plan.Periodenfaktor, 1);
    }
}

TEST(Leitachse, RatenzahlenUndMindestvorschub)
{
    Gemeinsamer_Zustand z;
    z.Konfig.Maschine.Spindelsteigung[Achse::YR] = 2.5;
    z.Bewegung.Vorschub = 80;
    Leitachse_waehlen(z);
    EXPECT_EQ(z.Bewegung.Taktrate[Achse::XL], 426);
    EXPECT_EQ(z.Bewegung.Taktrate[Achse::YR], 213);
    z.Bewegung.Vorschub = 0;
    Leitachse_waehlen(z);
    EXPECT_EQ(z.Bewegung.Vorschub, 0.01);
    EXPECT_EQ(z.Bewegung.Taktrate[Achse::XL], 1);
}

TEST(Interpolation, VerteiltDieSchritteNachDerSchrittregel)
{
    Gemeinsamer_Zustand z;
    // 100 lead steps, 30 on an axis of the other carriage.
    Geplant g = Planen(z, Werte(100, 0, 0, 30));
    EXPECT_DOUBLE_EQ(g.plan.Intervall[Achse::YR], 100.0 / 30);
    EXPECT_DOUBLE_EQ(g.plan.Naechster_Schritt[Achse::YR], 100.0 / 60);
    const auto zyklen = Schrittzyklen(g.plan);
    EXPECT_EQ(zyklen[Achse::XL].size(), 100u);
    ASSERT_EQ(zyklen[Achse::YR].size(), 30u);
    EXPECT_EQ(std::vector<int>(zyklen[Achse::YR].begin(), zyklen[Achse::YR].begin() + 8),
              (std::vector<int>{1, 5, 8, 11, 15, 18, 21, 25}));

    // 45 degrees: the other axis's first position 0.5 is raised to 1, so it
    // steps in every cycle too.
    g = Planen(z, Werte(100, 100, 0, 0));
    EXPECT_EQ(g.plan.Naechster_Schritt[Achse::XL], 1);
    EXPECT_EQ(Schrittzyklen(g.plan)[Achse::XL].size(), 100u);
}

// Every combination of whole step counts: each axis takes its count within the
// rounding of the step rule (the sums of intervals can land a hair below a
// whole cycle), and exactly when an axis of the other carriage needs more
// steps than the lead axis and paces the move.
TEST(Interpolation, JedeAchseErreichtIhreSchrittzahl)
{
    Gemeinsamer_Zustand z;
    int ueberholt = 0;
    for (int xl = 0; xl <= 13; ++xl)
        for (int yl = 0; yl <= 13; ++yl)
            for (int xr = 0; xr <= 13; ++xr)
                for (int yr = 0; yr <= 13; ++yr) {
                    const auto s = Werte(xl, yl, xr, yr);
                    const Geplant g = Planen(z, s);
                    const auto zyklen = Schrittzyklen(g.plan);
                    const bool gleich = g.plan.Periodenfaktor != 1;
                    ueberholt += gleich;
                    for (Achse a : Ausgabereihenfolge)
                        ASSERT_LE(std::abs(static_cast<double>(zyklen[a].size()) - s[a]), gleich ? 0 : 1)
                            << xl << " " << yl << " " << xr << " " << yr;
                }
    EXPECT_GT(ueberholt, 0);
}

TEST(Interpolation, UeberholendeAchseBehaeltDieDauerDerLeitachse)
{
    Gemeinsamer_Zustand z;
    // Left carriage leads on the diagonal (YL, 10 steps); XR needs 12.
    const Geplant g = Planen(z, Werte(10, 10, 12, 0));
    EXPECT_EQ(g.leitachse, Achse::YL);
    EXPECT_EQ(g.plan.N, 12);
    EXPECT_DOUBLE_EQ(g.plan.Periodenfaktor, 10.0 / 12);
    EXPECT_DOUBLE_EQ(g.plan.w, 1 / std::sqrt(2.0));
    // Lead axis below one step: the move still gets one cycle's time.
    const Geplant klein = Planen(z, Werte(0.4, 0.4, 0.55, 0));
    EXPECT_EQ(klein.plan.N, 1);
    EXPECT_EQ(klein.plan.Periodenfaktor, 1);
}

TEST(Strecke, RichtungsbitUndZaehlrichtung)
{
    struct Fall {
        int16_t drehrichtung;
        double schritte;
        int16_t richtungsbit;
        double zaehler;
    };
    const Fall faelle[] = {
        {1, 10, 0, 10}, {1, -10, 1, -10}, {1, 0, 1, 0},
        {0, 10, 1, 10}, {0, -10, 0, -10}, {0, 0, 0, 0},
        // A value the readers no longer let through: direction bit and counter
        // still agree (once they did not, and the counter ran against the
        // carriage).
        {2, 10, 1, 10}, {2, -10, 0, -10},
    };
    for (const Fall& f : faelle) {
        Fahrstand s;
        s.z.Konfig.Maschine.Drehrichtung[Achse::XL] = f.drehrichtung;
        s.Schritte_fahren(f.schritte, 0, 0, 0);
        EXPECT_EQ(s.z.Bewegung.Richtungsbit[Achse::XL], f.richtungsbit) << f.drehrichtung << " " << f.schritte;
        EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], f.zaehler) << f.drehrichtung << " " << f.schritte;
    }
}

TEST(Strecke, UmrechnungenUndPositionen)
{
    Fahrstand s;
    s.z.Konfig.Maschine.Spindelsteigung[Achse::YR] = 2;
    s.z.Konfig.Maschine.Vollsteps[Achse::YR] = 400;
    EXPECT_EQ(Mikrometer_in_Schritte(s.z, Achse::XL, 1000), 160);
    EXPECT_EQ(Mikrometer_in_Schritte(s.z, Achse::YR, -1000), -200);
    Strecke_fahren(s.k, 1000, 0, 0, -1000);
    EXPECT_EQ(s.z.Bewegung.Schrittzahl[Achse::XL], 160);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 160);
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::YR], -200);
    EXPECT_EQ(Position_mm(s.z, Achse::XL), 1);
    EXPECT_EQ(Position_mm(s.z, Achse::YR), -1);
}

TEST(Strecke, OhneAusgabeformUndInDerVorschauBleibtDerPortStill)
{
    Fahrstand s;
    s.z.Konfig.Maschine.Signalform = 2;
    s.Schritte_fahren(10, 0, 0, 0);
    s.z.Konfig.Maschine.Signalform = 0;
    s.z.Bewegung.Vorschau_aktiv = true;
    s.Schritte_fahren(0, 20, 0, 0);
    EXPECT_TRUE(s.port.Spur().empty());
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 0);
    EXPECT_EQ(s.z.Bewegung.Schrittzahl[Achse::YL], 20);  // prepared all the same
}

TEST(Maschinendaten, TeilerNullWirdAbgelehnt)
{
    Gemeinsamer_Zustand gut;
    EXPECT_FALSE(Maschinendaten_fehler(gut));

    struct Fall {
        void (*verderben)(Maschinendatensatz&);
        const char* zeile;
    };
    const Fall faelle[] = {
        {[](Maschinendatensatz& m) { m.Vollsteps[Achse::XR] = 0; }, "Steps/Umdr. der Achse XR ist 0."},
        {[](Maschinendatensatz& m) { m.Spindelsteigung[Achse::YR] = 0; }, "Spindel Steigung der Achse YR ist 0."},
        {[](Maschinendatensatz& m) { m.Vollsteps[Achse::XL] = 0; }, "Steps/Umdr. der Achse XL ist 0."},
        {[](Maschinendatensatz& m) { m.Spindelsteigung[Achse::YL] = -0.0; }, "Spindel Steigung der Achse YL ist 0."},
        {[](Maschinendatensatz& m) { m.Spindelsteigung[Achse::XL] = 1e-322; },
         "Spindel Steigung der Achse XL ist unbrauchbar."},
    };
    for (const Fall& f : faelle) {
        Fahrstand s;
        f.verderben(s.z.Konfig.Maschine);
        const auto text = Maschinendaten_fehler(s.z);
        ASSERT_TRUE(text) << f.zeile;
        EXPECT_NE(text->find(std::string("\r") + f.zeile + "\r"), std::string::npos) << *text;

        s.Schritte_fahren(10, 10, 10, 10);
        ASSERT_EQ(s.bed.meldungen.size(), 1u);
        EXPECT_EQ(s.bed.meldungen[0].text, *text);
        EXPECT_EQ(s.bed.meldungen[0].titel, "Fehler");
        EXPECT_TRUE(s.port.Spur().empty());
        EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 0);
    }
}
