#include "motion/schnittfuge_versetzen.h"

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
