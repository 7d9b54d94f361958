#include "base/zahlen.h"
#include "contour/zeichnung_import.h"

#include "stiller_stand.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace {

std::string Z(double v) { return zahl::Text(v); }

void Gruppe(std::string& s, int code, const std::string& wert)
{
    s += zahl::Ganzzahl_Text(code);
    s += '\n';
    s += wert;
    s += '\n';
}

// 10 000 entities along x, a millimetre each, in turn a line, a shallow arc
// (written counterclockwise, so the chain reverses it) and a cubic spline
// with a wave: one long chain of about 20 000 rows.
std::string Dxf_10000()
{
    std::string s;
    for (const auto& [c, w] : {std::pair{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, "4"}, {0, "ENDSEC"},
                               {0, "SECTION"}, {2, "ENTITIES"}})
        Gruppe(s, c, w);
    const double bogen = std::atan2(2.0, 0.5) * 180 / std::numbers::pi;
    for (int i = 0; i < 10000; ++i) {
        const double x = i;
        switch (i % 3) {
        case 0:
            for (const auto& [c, w] : {std::pair{0, std::string("LINE")}, {8, "Kontur"}, {10, Z(x)}, {20, "0"},
                                       {11, Z(x + 1)}, {21, "0"}})
                Gruppe(s, c, w);
            break;
        case 1:
            for (const auto& [c, w] : {std::pair{0, std::string("ARC")}, {8, "Kontur"}, {10, Z(x + 0.5)},
                                       {20, "-2"}, {40, Z(std::sqrt(4.25))}, {50, Z(bogen)}, {51, Z(180 - bogen)}})
                Gruppe(s, c, w);
            break;
        default:
            for (const auto& [c, w] : {std::pair{0, std::string("SPLINE")}, {8, "Kontur"}, {71, "3"}, {72, "8"},
                                       {73, "4"}})
                Gruppe(s, c, w);
            for (const char* k : {"0", "0", "0", "0", "1", "1", "1", "1"})
                Gruppe(s, 40, k);
            for (const auto& [px, py] : {std::pair{0.0, 0.0}, {0.33, 0.3}, {0.66, -0.3}, {1.0, 0.0}}) {
                Gruppe(s, 10, Z(x + px));
                Gruppe(s, 20, Z(py));
            }
        }
    }
    Gruppe(s, 0, "ENDSEC");
    Gruppe(s, 0, "EOF");
    return s;
}

// One path of 20 000 segments: lines, cubic and quadratic curves and arcs,
// absolute and relative, as an editor exports an intricate outline.
std::string Svg_20000()
{
    std::string d = "M0 0";
    for (int i = 0; i < 20000; ++i) {
        switch (i % 10) {
        case 0: d += " c0.3 0.1 0.6 -0.1 1 0"; break;
        case 1: d += " l1 0"; break;
        case 2: d += " q0.5 0.1 1 0"; break;
        case 3: d += " L" + Z(std::floor(i / 10.0) * 10 + 4) + " 0"; break;
        case 4: d += " a5 5 0 0 1 1 0"; break;
        case 5: d += " h1"; break;
        case 6: d += " s0.6 -0.1 1 0"; break;
        case 7: d += " l1 0.1"; break;
        case 8: d += " t1 -0.1"; break;
        default: d += " l1 0"; break;
        }
    }
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000mm\" height=\"100mm\" "
           "viewBox=\"0 -50 20000 100\">\n<g transform=\"translate(0 10) rotate(0.5)\"><path d=\"" +
           d + "\"/></g>\n</svg>\n";
}

void Import_messen(benchmark::State& state, const std::string& name, const std::string& inhalt)
{
    Stiller_Stand s;
    const std::string pfad = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(pfad, std::ios::binary) << inhalt;
    for (auto _ : state) {
        if (!Zeichnung_importieren(s.k, 0, pfad, {})) {
            state.SkipWithError("die Zeichnung wurde nicht übernommen");
            break;
        }
        benchmark::DoNotOptimize(s.k.z.Kontur.Tabelle[0].X.data());
    }
    state.counters["Zeilen"] = s.k.z.Kontur.Tabelle[0].Zeilen();
    std::filesystem::remove(pfad);
}

} // namespace

// The whole command for a DXF of 10 000 entities: reading, flattening,
// chaining, filling the side and moving it to the origin.
static void DXF_Import_10000_Elemente(benchmark::State& state)
{
    Import_messen(state, "kelvaro-bench-10000.dxf", Dxf_10000());
}
BENCHMARK(DXF_Import_10000_Elemente)->Unit(benchmark::kMillisecond);

// The same for an SVG whose one path has 20 000 segments.
static void SVG_Import_20000_Segmente(benchmark::State& state)
{
    Import_messen(state, "kelvaro-bench-20000.svg", Svg_20000());
}
BENCHMARK(SVG_Import_20000_Segmente)->Unit(benchmark::kMillisecond);
