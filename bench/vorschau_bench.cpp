#include "app/programmumgebung.h"
#include "base/ui/bildflaeche.h"
#include "platform/echtzeituhr.h"
#include "platform/simulierter_port.h"
#include "preview/vorschaufenster.h"
#include "stumme_bedienung.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// A wing of two 300-point sections (300 and 200 mm chord, 12 % thick) in the
// preview window of a 1920 x 1080 screen, drawn into real pixels. The job's
// backup goes to a temporary folder, as every pass writes and reads it.
struct Vorschaustand {
    Stumme_Bedienung bed;
    Anzeige anz;
    Simulierter_Port port;
    Echtzeituhr uhr;
    Leere_Zeichenflaeche kontur;
    Bildflaeche bild;
    Programmumgebung umgebung{bed, anz, port, uhr, &kontur, &bild};
    Kontext& k = umgebung.k;
    std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("kelvaro-bench-" + std::to_string(::getpid()));

    Vorschaustand()
    {
        Grafik_bereitstellen();
        std::filesystem::create_directories(ordner);
        for (int s = 0; s < 2; ++s) {
            Konturtabelle& t = k.z.Kontur.Tabelle[s];
            const double sehne = s == 0 ? 300000 : 200000;
            const int n = 300;
            t.Zeile_anhaengen(0, 0, 0);
            for (int i = 0; i < n; ++i) {
                const double w = 2 * M_PI * i / (n - 1);
                const double x = 0.5 * (1 + std::cos(w));
                const double dicke = 0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x +
                                            0.2843 * x * x * x - 0.1015 * x * x * x * x);
                t.Zeile_anhaengen(std::floor(x * sehne), std::floor(40000 + (w < M_PI ? dicke : -dicke) * sehne),
                                  i == n - 1 ? 1 : 0);
            }
            t.Zeile_anhaengen(0, 0, 0);
        }
        k.z.Kontur.Dateipfad = (ordner / "fluegel.sto").string();
        k.z.Konfig.Material.Blockhoehe = 100;
        Daten_schneiden_Vorschau(k);
        Vorschau_laden(k);
    }
    ~Vorschaustand()
    {
        Vorschau_zurueck(k);
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
};

// The silent pass each activation of the window runs: 5 steps a turn.
void Vorschau_automatisch(benchmark::State& state)
{
    Vorschaustand s;
    for (auto _ : state) {
        Vorschau_aktiviert(s.k);
        benchmark::DoNotOptimize(s.bild.Overlay().constBits());
    }
}
BENCHMARK(Vorschau_automatisch)->Unit(benchmark::kMillisecond);

// "Simuliere schnell" with the slider at 200: the wire line every 15 steps
// and the shortest pause, on the real clock.
void Vorschau_schnell_simuliert(benchmark::State& state)
{
    Vorschaustand s;
    HScroll1_geaendert(s.k, 200);
    for (auto _ : state) {
        Vorschau_schnell(s.k);
        benchmark::DoNotOptimize(s.bild.Overlay().constBits());
    }
}
BENCHMARK(Vorschau_schnell_simuliert)->Unit(benchmark::kMillisecond);

} // namespace
