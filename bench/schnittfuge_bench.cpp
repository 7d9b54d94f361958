#include "config/fugenmodell.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittfuge_versetzen.h"
#include "motion/schnittprogramm.h"
#include "motion/seitengeschwindigkeit.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A closed profile of the full table size, its first and last point equal,
// with a run of doubled points now and then and a mark every 500 rows.
Konturtabelle Profil(double laenge, double dicke)
{
    constexpr double pi = 3.14159265358979323846;
    const int punkte = Konturtabelle::Max_Zeilen - 2;
    Konturtabelle t;
    t.Zeile_anhaengen(0, 0, 0);
    for (int i = 0; i < punkte; ++i) {
        const int j = i % 97 == 1 ? i - 1 : i;  // a doubled point
        const double w = 2 * pi * j / (punkte - 1);
        t.Zeile_anhaengen(std::round(laenge / 2 * (1 + std::cos(w))), std::round(dicke * std::sin(w)), i / 500);
    }
    t.Zeile_anhaengen(0, 0, 0);
    return t;
}

} // namespace

// The kerf offset of both faces of a job of the largest size. Offsetting the
// same tables again each time costs the same as offsetting fresh copies.
static void Schnittfuge_zwei_Seiten_32767_Zeilen(benchmark::State& state)
{
    Konturtabelle t[2] = {Profil(300000, 40000), Profil(200000, 25000)};
    for (auto _ : state) {
        Schnittfuge_versetzen(t[0], 600, Fugenseite::Links);
        Schnittfuge_versetzen(t[1], 400, Fugenseite::Links);
        benchmark::DoNotOptimize(t[0].X.data());
        benchmark::DoNotOptimize(t[1].X.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Schnittfuge_zwei_Seiten_32767_Zeilen)->Unit(benchmark::kMillisecond);

// The kerf after the speed for a strongly tapered job of the largest size:
// the cut program of the drawn faces and its move durations, the speed of
// the wire on each face, the fitted model, and the per-segment offset of
// both faces. The faces stand in for merged tables (the same rows on both).
static void Fuge_nach_Geschwindigkeit_zwei_Seiten_32767_Zeilen(benchmark::State& state)
{
    const Konturtabelle gezeichnet[2] = {Profil(300000, 40000), Profil(100000, 12000)};
    Konfiguration konfig;
    Schlittenlisten x, y;
    Schlittenpositionen_berechnen(gezeichnet[0], gezeichnet[1], konfig.Material, x, y);
    Nullpunkt_verschieben(x, y);
    const std::vector<Messpunkt> punkte{{40, 1.6}, {80, 1.1}, {120, 0.95}, {160, 0.8}};
    Konturtabelle t[2];
    for (auto _ : state) {
        state.PauseTiming();
        t[0] = gezeichnet[0];
        t[1] = gezeichnet[1];
        state.ResumeTiming();
        const Schnittprogramm p = Schnittprogramm_bauen(x, y, konfig);
        const std::vector<Seitenstrecke> strecken = Seitengeschwindigkeiten(
            p, Schrittdauern(p, konfig.Maschine), gezeichnet, konfig.Maschine.V_Schneiden);
        const Fugenkurve kurve = *Fugenmodell_anpassen(punkte).kurve;
        for (int s = 0; s < 2; ++s)
            Schnittfuge_je_Strecke_versetzen(t[s], Halbe_Fugen(strecken, kurve, s, t[s].Zeilen()), Fugenseite::Links);
        benchmark::DoNotOptimize(t[0].X.data());
        benchmark::DoNotOptimize(t[1].X.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Fuge_nach_Geschwindigkeit_zwei_Seiten_32767_Zeilen)->Unit(benchmark::kMillisecond);
