#include "motion/schnitt_vorbereiten.h"

#include "stiller_stand.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A closed wing-like profile of the full table size: 32765 contour points,
// a pairing point every `abstand` rows. `verzerrung` spaces the points unevenly
// so that the two sides' percentages differ and the merge inserts placeholders
// on both sides.
Konturtabelle Profil(double laenge, double dicke, double verzerrung, int abstand)
{
    constexpr double pi = 3.14159265358979323846;
    const int punkte = Konturtabelle::Max_Zeilen - 2;
    Konturtabelle t;
    t.Zeile_anhaengen(0, 0, 0);
    int32_t marke = 0;
    for (int i = 0; i < punkte; ++i) {
        double u = static_cast<double>(i) / (punkte - 1);
        u = u + verzerrung * std::sin(2 * pi * u) / (2 * pi);
        const double w = 2 * pi * u;
        if (i > 0 && (i % abstand == 0 || i == punkte - 1))
            ++marke;
        t.Zeile_anhaengen(std::round(laenge / 2 * (1 + std::cos(w))), std::round(dicke * std::sin(w)), marke);
    }
    t.Zeile_anhaengen(0, 0, 0);
    return t;
}

void Vorbereiten(benchmark::State& state, const Konturtabelle& links, const Konturtabelle& rechts)
{
    Stiller_Stand s;
    Gemeinsamer_Zustand& z = s.z;
    Kontext& k = s.k;
    z.Bewegung.Vorschau_aktiv = true;
    size_t zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        z.Kontur.Tabelle[0] = links;
        z.Kontur.Tabelle[1] = rechts;
        state.ResumeTiming();
        if (!Schnitt_vorbereiten(k)) {
            state.SkipWithError("Vorbereitung abgelehnt");
            break;
        }
        zeilen = z.Bewegung.XL2PosStep[0].size();
    }
    state.counters["Zeilen"] = static_cast<double>(zeilen);
}

} // namespace

// Different spacing on the two sides: about twice the rows after the merge.
static void Schnitt_vorbereiten_32767_Zeilen(benchmark::State& state)
{
    Vorbereiten(state, Profil(300000, 40000, 0.3, 256), Profil(200000, 25000, -0.2, 256));
}
BENCHMARK(Schnitt_vorbereiten_32767_Zeilen)->Unit(benchmark::kMillisecond);

// Both sides alike: no placeholders.
static void Schnitt_vorbereiten_32767_Zeilen_gleich(benchmark::State& state)
{
    const Konturtabelle profil = Profil(300000, 40000, 0.3, 256);
    Vorbereiten(state, profil, profil);
}
BENCHMARK(Schnitt_vorbereiten_32767_Zeilen_gleich)->Unit(benchmark::kMillisecond);
