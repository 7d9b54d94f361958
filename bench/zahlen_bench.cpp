/*
 * Times zahl::Text on a double that grows slightly on every iteration, so no two calls format the
 * same value.
 */
#include "base/zahlen.h"

#include <benchmark/benchmark.h>

static void Zahl_als_Text(benchmark::State& state)
{
    double v = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zahl::Text(v));
        v += 0.001;
    }
}
BENCHMARK(Zahl_als_Text);
