/*
 * Times the three drawing primitives of Bildflaeche on a full-HD picture, singly and together.
 * Vorbereiten sizes the picture once per benchmark; each timed loop draws 65534 shapes per
 * primitive at fixed scattered positions over the previous pass without clearing, and
 * DoNotOptimize on the pixel data keeps the drawing from being dropped.
 */
#include "base/ui/bildflaeche.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int Anzahl = 65534;

// A full-HD picture at the default scale of 15 units a pixel.
void Vorbereiten(Bildflaeche& b)
{
    Grafik_bereitstellen();
    // The farthest corner, 1899 * 15 + 300 = 28785, stays inside the width of 28800 set here, and
    // 1059 * 15 + 300 = 16185 inside the height of 16200.
    b.Groesse_setzen(1920 * 15, 1080 * 15);
}

// Positions spread over the whole picture, the same on every run.
double Ort_x(int i) { return double(int64_t(i) * 7919 % 1900) * 15.0; }
// The int64_t product matters: 65533 * 104729 is about 6.9e9, beyond a 32-bit int. For i = 1 the
// position is (319 * 15, 849 * 15) = (4785, 12735).
double Ort_y(int i) { return double(int64_t(i) * 104729 % 1060) * 15.0; }

void Kurze_linien(Bildflaeche& b)
{
    for (int i = 0; i < Anzahl; ++i)
        b.Linie(Ort_x(i), Ort_y(i), Ort_x(i) + 150, Ort_y(i) + 90, {255, 0, 0}, Stiftmodus::Kopieren,
                Linienart::Durchgezogen);
}

void Gefuellte_quadrate(Bildflaeche& b)
{
    for (int i = 0; i < Anzahl; ++i)
        b.Rechteck_fuellen(Ort_x(i), Ort_y(i), Ort_x(i) + 20, Ort_y(i) + 20, {0, 0, 255});
}

void Rahmen(Bildflaeche& b)
{
    for (int i = 0; i < Anzahl; ++i)
        b.Rechteck_rahmen(Ort_x(i), Ort_y(i), Ort_x(i) + 300, Ort_y(i) + 300, {0, 128, 0});
}

} // namespace

// 65534 lines of about ten pixels, 65534 filled squares of 20 units and
// 65534 outlines of 20 pixels a side into one picture.
static void Bildflaeche_alles(benchmark::State& state)
{
    Bildflaeche b;
    Vorbereiten(b);
    for (auto _ : state) {
        Kurze_linien(b);
        Gefuellte_quadrate(b);
        Rahmen(b);
        benchmark::DoNotOptimize(b.Bild().constBits());
    }
}
BENCHMARK(Bildflaeche_alles)->Unit(benchmark::kMillisecond);

static void Bildflaeche_linien(benchmark::State& state)
{
    Bildflaeche b;
    Vorbereiten(b);
    for (auto _ : state) {
        Kurze_linien(b);
        benchmark::DoNotOptimize(b.Bild().constBits());
    }
}
BENCHMARK(Bildflaeche_linien)->Unit(benchmark::kMillisecond);

static void Bildflaeche_quadrate(benchmark::State& state)
{
    Bildflaeche b;
    Vorbereiten(b);
    for (auto _ : state) {
        Gefuellte_quadrate(b);
        benchmark::DoNotOptimize(b.Bild().constBits());
    }
}
BENCHMARK(Bildflaeche_quadrate)->Unit(benchmark::kMillisecond);

static void Bildflaeche_rahmen(benchmark::State& state)
{
    Bildflaeche b;
    Vorbereiten(b);
    for (auto _ : state) {
        Rahmen(b);
        benchmark::DoNotOptimize(b.Bild().constBits());
    }
}
BENCHMARK(Bildflaeche_rahmen)->Unit(benchmark::kMillisecond);
