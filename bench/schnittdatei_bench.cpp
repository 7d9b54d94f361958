/*
 * Times saving and loading the cut file for two full contour tables, and forming and parsing its
 * text without the disk. Aufbau builds a program environment with a silent interface and simulated
 * port and clock, fills both tables, points the contour path at a temporary file and removes that
 * file when destroyed; each benchmark builds it once outside its loop.
 */
#include "app/programmumgebung.h"
#include "base/kontext.h"
#include "contour/schnittdatei.h"
#include "platform/simulierte_uhr.h"
#include "platform/simulierter_port.h"

#include "stumme_bedienung.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// A record with two full tables: whole micrometres as an import gives them,
// with every third row a fraction as edits leave them, negative offsets and
// rising marks.
struct Aufbau {
    Stumme_Bedienung bed;
    Anzeige anz;
    Simulierter_Port port;
    Simulierte_Uhr uhr;
    Programmumgebung umgebung{bed, anz, port, uhr};
    Gemeinsamer_Zustand* z = &umgebung.z;
    Kontext& k = umgebung.k;
    std::filesystem::path datei = std::filesystem::temp_directory_path() / "kelvaro-bench-schnittdatei.sto";

    Aufbau()
    {
        for (int s = 0; s < 2; ++s) {
            Konturtabelle& t = z->Kontur.Tabelle[s];
            t.Zeile_anhaengen(-12500.5, 3000, 0);
            for (int r = 1; r < Konturtabelle::Max_Zeilen - 1; ++r) {
                // The long long products stay exact: near r = 32765, r * 104729 is about 3.4e9.
                // For r = 3, x = 23757.5 and y = 14187 - 150000 - 0.25 = -135813.25; before the
                // fraction y lies from -150000 to 149999.
                double x = (r * 7919LL) % 600000;
                double y = (r * 104729LL) % 300000 - 150000;
                if (r % 3 == 0) {
                    x += 0.5;
                    y -= 0.25;
                }
                t.Zeile_anhaengen(x, y, r / 100);
            }
            t.Zeile_anhaengen(0, 0, 0);
        }
        z->Kontur.Dateipfad = datei.string();
    }
    ~Aufbau() { std::filesystem::remove(datei); }
};

void Schnittdatei_schreiben_und_lesen(benchmark::State& state)
{
    Aufbau a;
    for (auto _ : state) {
        // Reading runs only after a successful write, from the file just written.
        if (!Datei_schreiben(a.k) || !Datei_lesen(a.k))
            state.SkipWithError("Schnittdatei nicht geschrieben oder gelesen");
    }
    // The file passes twice per iteration, once written and once read.
    state.SetBytesProcessed(state.iterations() * 2 * std::filesystem::file_size(a.datei));
}
BENCHMARK(Schnittdatei_schreiben_und_lesen)->Unit(benchmark::kMillisecond);

void Schnittdatei_Text_bilden(benchmark::State& state)
{
    Aufbau a;
    for (auto _ : state)
        benchmark::DoNotOptimize(Schnittdatei_Text(a.z->Konfig.Material, a.z->Kontur.Tabelle));
}
BENCHMARK(Schnittdatei_Text_bilden)->Unit(benchmark::kMillisecond);

void Schnittdatei_Text_einlesen(benchmark::State& state)
{
    Aufbau a;
    const std::string text = Schnittdatei_Text(a.z->Konfig.Material, a.z->Kontur.Tabelle);
    for (auto _ : state) {
        // Fresh tables and material each pass, so every parse starts from empty ones.
        Konturtabelle t[2];
        Materialdaten m;
        benchmark::DoNotOptimize(Schnittdatei_einlesen(text, m, t));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(Schnittdatei_Text_einlesen)->Unit(benchmark::kMillisecond);

} // namespace
