// Step timing on the real clock. A port that time-stamps every write shows
// how far each edge lies from the deadline the loop waited for, how close the
// mean cycle comes to the period, and how fast the loop can still keep time.
#include "app/programmumgebung.h"
#include "base/kontext.h"
#include "base/schrittplan.h"
#include "motion/takt_richtung_ausgeben.h"
#include "platform/echtzeituhr.h"

#include "stumme_bedienung.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The steady clock, remembering its last reading: the reading that ended a
// wait is the last one before the write that follows the wait.
class Merkuhr final : public Uhr {
public:
    uint64_t Frequenz() const override { return echt_.Frequenz(); }
    uint64_t Zaehler() override { return letzte = echt_.Zaehler(); }
    uint64_t Zeitstempel() override { return echt_.Zaehler(); }
    uint64_t letzte = 0;

private:
    Echtzeituhr echt_;
};

// Keeps every data write with its time and the clock reading before it, in
// memory reserved beforehand; the limit switch is never tripped.
class Stempelport final : public Port {
public:
    struct Eintrag {
        uint64_t zeit;
        uint64_t ablesung;
    };
    Stempelport(Merkuhr& uhr, size_t platz) : uhr_(uhr) { eintraege.resize(platz); }
    void PortOut(uint16_t adresse, uint8_t) override
    {
        if (adresse == 888 && anzahl < eintraege.size())
            eintraege[anzahl++] = {uhr_.Zeitstempel(), uhr_.letzte};
    }
    uint8_t PortIn(uint16_t) override { return 0x80; }
    std::vector<Eintrag> eintraege;
    size_t anzahl = 0;

private:
    Merkuhr& uhr_;
};

struct Messung {
    double takt_ms = 0;       // mean cycle, rising edge to rising edge
    double median_ms = 0;     // median cycle: the loop alone, without the system's gaps
    double abweichung = 0;    // of the mean cycle from the period, relative
    double p99_us = 0;        // edge distance from its deadline, 99th percentile
    double max_us = 0;
};

// One single-axis move of n cycles at rate number f, speed factor 1.
Messung Messen(double f, int32_t n)
{
    Stumme_Bedienung bed;
    Anzeige anz;
    Merkuhr uhr;
    Stempelport port(uhr, 2 * static_cast<size_t>(n) + 1);
    Programmumgebung umgebung{bed, anz, port, uhr};
    Gemeinsamer_Zustand& z = umgebung.z;
    Kontext& k = umgebung.k;

    Schrittplan plan;
    plan.N = n;
    plan.f = f;
    plan.Intervall[Achse::XL] = plan.Naechster_Schritt[Achse::XL] = 1;
    Takt_Richtung_ausgeben(k, plan);

    const double p = Taktperiode(plan, 1);
    const xTimer_Stand& t = z.Bewegung.Zeitgeber;
    const double start = static_cast<double>(t.Startzaehler);
    const double korrektur = t.Korrektur;
    auto laufzeit = [&](uint64_t ablesung) {
        return (static_cast<double>(ablesung) - start) / 1e9 * 1000 - korrektur;
    };
    auto abstand_us = [&](uint64_t zeit, double frist_ms) {
        return (static_cast<double>(zeit) - (start + (frist_ms + korrektur) * 1e6)) / 1000;
    };

    // Entry 0 holds the direction bits; then rising and falling edge of each
    // cycle. The deadlines follow the loop: the falling edge P/2 after the
    // reading that released the rising one, the rising edge P/2 after the
    // reading that released the previous falling one.
    const auto& e = port.eintraege;
    std::vector<double> abstaende;
    abstaende.reserve(2 * static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i) {
        const auto& steigend = e[2 * i - 1];
        const auto& fallend = e[2 * i];
        if (i > 1)
            abstaende.push_back(std::fabs(abstand_us(steigend.zeit, laufzeit(e[2 * i - 2].ablesung) + p / 2)));
        const double frist_fallend = i == 1 ? p / 2 : laufzeit(steigend.ablesung) + p / 2;
        abstaende.push_back(std::fabs(abstand_us(fallend.zeit, frist_fallend)));
    }
    std::sort(abstaende.begin(), abstaende.end());
    std::vector<uint64_t> takte;
    takte.reserve(static_cast<size_t>(n));
    for (int32_t i = 2; i <= n; ++i)
        takte.push_back(e[2 * i - 1].zeit - e[2 * i - 3].zeit);
    std::nth_element(takte.begin(), takte.begin() + takte.size() / 2, takte.end());

    Messung m;
    m.takt_ms = static_cast<double>(e[2 * n - 1].zeit - e[1].zeit) / (n - 1) / 1e6;
    m.abweichung = m.takt_ms / p - 1;
    m.median_ms = static_cast<double>(takte[takte.size() / 2]) / 1e6;
    m.p99_us = abstaende[abstaende.size() * 99 / 100];
    m.max_us = abstaende.back();
    return m;
}

void Berichten(benchmark::State& state, const Messung& m, double p)
{
    state.counters["P_ms"] = p;
    state.counters["Takt_ms"] = m.takt_ms;
    state.counters["Abweichung_%"] = m.abweichung * 100;
    state.counters["Takt_Median_ms"] = m.median_ms;
    state.counters["Flanke_p99_us"] = m.p99_us;
    state.counters["Flanke_max_us"] = m.max_us;
}

// Rate numbers of the default machine data: 1333 at the positioning feed of
// 250 mm/min (P = 0.75 ms), 426 at the cutting feed of 80 mm/min (2.35 ms).
void Schritttakt(benchmark::State& state)
{
    const double f = static_cast<double>(state.range(0));
    const int32_t n = static_cast<int32_t>(state.range(1));
    Messung m;
    for (auto _ : state)
        m = Messen(f, n);
    Berichten(state, m, 1000 / f);
}
BENCHMARK(Schritttakt)->Args({1333, 2000})->Args({426, 800})->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The highest rate number whose mean cycle stays within 1 % of the period:
// raised by a quarter while it holds, then narrowed down between the last
// rate that held and the first that did not. Each rate gets three short runs
// of about 20 ms and holds when one of them keeps time, so that what is
// measured is the loop and not the odd time slice the system gives to others.
void Hoechste_Flankenrate(benchmark::State& state)
{
    auto haelt = [](double f) {
        const int32_t n = static_cast<int32_t>(std::clamp(f * 0.02, 200.0, 100000.0));
        for (int versuch = 0; versuch < 3; ++versuch)
            if (std::fabs(Messen(f, n).abweichung) <= 0.01)
                return true;
        return false;
    };
    double gut = 0;
    for (auto _ : state) {
        gut = 0;
        double schlecht = 426;
        while (haelt(schlecht)) {
            gut = schlecht;
            schlecht = std::floor(schlecht * 1.25);
        }
        while (gut > 0 && schlecht - gut > std::max(1.0, gut * 0.005)) {
            const double mitte = std::floor((gut + schlecht) / 2);
            (haelt(mitte) ? gut : schlecht) = mitte;
        }
    }
    state.counters["Taktrate_f"] = gut;
    state.counters["P_us"] = gut > 0 ? 1e6 / gut : 0;
    state.counters["Flanken_je_s"] = 2 * gut;
}
BENCHMARK(Hoechste_Flankenrate)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// What a reading of the clock costs: far less than half a step period.
void Uhr_ablesen(benchmark::State& state)
{
    Echtzeituhr uhr;
    for (auto _ : state)
        benchmark::DoNotOptimize(uhr.Zaehler());
}
BENCHMARK(Uhr_ablesen);

// The machine's own interruptions: a bare spin on the clock for half a second,
// with the share of time lost in gaps above 2 µs and the longest gap. Every
// such gap delays an edge, and the loop never makes up lost time, so this
// bounds what the figures above can show on the machine at hand.
void Unterbrechungen(benchmark::State& state)
{
    Echtzeituhr uhr;
    double verloren = 0;
    double laengste = 0;
    for (auto _ : state) {
        const uint64_t anfang = uhr.Zaehler();
        uint64_t vorher = anfang;
        uint64_t summe = 0;
        uint64_t maximum = 0;
        while (vorher - anfang < 500000000u) {
            const uint64_t jetzt = uhr.Zaehler();
            const uint64_t luecke = jetzt - vorher;
            if (luecke > 2000)
                summe += luecke;
            maximum = std::max(maximum, luecke);
            vorher = jetzt;
        }
        verloren = static_cast<double>(summe) / 5e6;
        laengste = static_cast<double>(maximum) / 1000;
    }
    state.counters["verloren_%"] = verloren;
    state.counters["laengste_Luecke_us"] = laengste;
}
BENCHMARK(Unterbrechungen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
