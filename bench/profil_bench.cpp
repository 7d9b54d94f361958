#include "base/zahlen.h"
#include "contour/profil_import.h"

#include "stiller_stand.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace {

// A NACA 2412 in Selig order with as many points as a side holds, written
// with the digits airfoil tools use.
std::string Selig_Datei(int punkte)
{
    std::string s = "NACA 2412 fein\n";
    for (int i = 0; i < punkte; ++i) {
        const double b = 2 * std::numbers::pi * i / punkte;
        const double x = (1 + std::cos(b)) / 2;
        const double yt = 0.6 * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                                 0.1015 * x * x * x * x);
        s += ' ';
        s += zahl::Text(std::round(x * 1e7) / 1e7);
        s += "  ";
        s += zahl::Text(std::round((i < punkte / 2 ? yt : -yt) * 1e7) / 1e7);
        s += '\n';
    }
    return s;
}

} // namespace

// The whole command for a coordinate file of 32765 points: reading, checking,
// turning, filling the side and moving it to the origin.
static void Profil_Import_32765_Punkte(benchmark::State& state)
{
    Stiller_Stand s;
    const std::string pfad = (std::filesystem::temp_directory_path() / "kelvaro-bench-32765.dat").string();
    std::ofstream(pfad, std::ios::binary) << Selig_Datei(32765);
    Profilvorgaben v;
    v.Verwindung_Grad = 2;
    for (auto _ : state) {
        Profil_importieren(s.k, 0, pfad, v);
        benchmark::DoNotOptimize(s.k.z.Kontur.Tabelle[0].X.data());
    }
    state.counters["Zeilen"] = s.k.z.Kontur.Tabelle[0].Zeilen();
    std::filesystem::remove(pfad);
}
BENCHMARK(Profil_Import_32765_Punkte)->Unit(benchmark::kMillisecond);
