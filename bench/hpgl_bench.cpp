#include "app/programmumgebung.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/hpgl_import.h"
#include "contour/hpgl_zerlegung.h"
#include "platform/simulierte_uhr.h"
#include "platform/simulierter_port.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// Answers every file dialog with one path and keeps quiet otherwise.
class Feste_Wahl final : public Bedienung {
public:
    std::string pfad;
    Antwort Meldung(std::string_view, std::string_view, Knoepfe, Symbol) override { return Antwort::OK; }
    Dateiwahl Datei_oeffnen(std::string_view, std::string_view, std::string_view) override { return {false, pfad}; }
    Dateiwahl Datei_speichern(std::string_view, std::string_view, std::string_view) override { return {false, pfad}; }
    void Ereignisse_verarbeiten() override {}
    long Sekundenzaehler() override { return 0; }
    Groesse Bildschirm() override { return {1024, 768}; }
};

struct Stand {
    Feste_Wahl bed;
    Anzeige anz;
    Simulierter_Port port;
    Simulierte_Uhr uhr;
    Programmumgebung umgebung{bed, anz, port, uhr};
    Gemeinsamer_Zustand& z = umgebung.z;
    Kontext& k = umgebung.k;
};

std::string Datei_anlegen(const std::string& name, const std::string& inhalt)
{
    const std::string pfad = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(pfad, std::ios::binary) << inhalt;
    return pfad;
}

// A plot command with a list of pairs, decimals and line breaks, as drawing
// programs write them.
std::string Plotdatei(int punkte)
{
    std::mt19937 zufall(1);
    std::string s = "IN;SP1;PU0,0;\r\nPD";
    for (int i = 1; i < punkte; ++i) {
        s += zahl::Ganzzahl_Text(zufall() % 40000) + "." + zahl::Ganzzahl_Text(zufall() % 100) + "," +
             zahl::Ganzzahl_Text(zufall() % 20000);
        s += i % 8 ? "," : (i + 1 < punkte ? ",\r\n" : ";\r\n");
    }
    return s + "PU;SP0;\r\n";
}

// Plot commands between stretches of binary junk and unknown commands.
std::string Gemischt(size_t groesse, bool mit_plotbefehlen)
{
    std::mt19937 zufall(2);
    const char* befehle[] = {"IN;", "SP1;", "LT5,2;", "VS32,1;", "PU120.5,-340;", "PD10,20,30,40,50,60;",
                             "LBText\x03;"};
    std::string s;
    s.reserve(groesse + 64);
    while (s.size() < groesse) {
        const unsigned w = zufall() % 10;
        if (w < 6) {
            const char* b = befehle[zufall() % (mit_plotbefehlen ? 7 : 4)];
            s += b;
        } else {
            for (unsigned n = zufall() % 40; n > 0; --n)
                s += static_cast<char>(zufall());
        }
    }
    if (!mit_plotbefehlen)
        for (size_t i = 0; i + 1 < s.size(); ++i)
            if ((s[i] == 'P' || s[i] == 'p') && s[i + 1] != 0)
                s[i] = 'X';
    return s;
}

struct Zaehler final : Wortempfaenger {
    size_t woerter = 0;
    void Wort(std::string_view w) override { woerter += w.size() > 0; }
};

} // namespace

// The whole import command of a plot file with 32767 points (as many as a
// side holds, the rest stops at the row limit).
static void HPGL_Import_32767_Punkte(benchmark::State& state)
{
    Stand s;
    s.bed.pfad = Datei_anlegen("kelvaro-bench-32767.plt", Plotdatei(32767));
    for (auto _ : state) {
        Datei_importieren(s.k, 0);
        benchmark::DoNotOptimize(s.z.Kontur.Tabelle[0].X.data());
    }
    state.counters["Zeilen"] = s.z.Kontur.Tabelle[0].Zeilen();
    std::filesystem::remove(s.bed.pfad);
}
BENCHMARK(HPGL_Import_32767_Punkte)->Unit(benchmark::kMillisecond);

// Byte classes, tokens and Wort_zerlegen over text that arrives in pieces.
static void HPGL_Zerleger_gemischt(benchmark::State& state)
{
    const std::string text = Gemischt(64 << 20, true);
    size_t woerter = 0;
    for (auto _ : state) {
        Zaehler z;
        HPGL_Zerleger zerleger;
        for (size_t i = 0; i < text.size(); i += 1 << 16)
            zerleger.Lesen(std::string_view(text).substr(i, 1 << 16), z);
        zerleger.Ende(z);
        woerter = z.woerter;
    }
    state.counters["Woerter"] = static_cast<double>(woerter);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(HPGL_Zerleger_gemischt)->Unit(benchmark::kMillisecond);

// The whole reader over a large file without a single point: how long a
// huge junk file keeps the user waiting.
static void HPGL_einlesen_grosse_Datei(benchmark::State& state)
{
    Stand s;
    s.z.Kontur.Aktuelle_Seite = Konturseite::Links;
    s.z.Kontur.Dateipfad = Datei_anlegen("kelvaro-bench-gross.plt", Gemischt(64 << 20, false));
    for (auto _ : state) {
        s.z.Kontur.Tabelle[0].Alles_leeren();
        HPGL_einlesen(s.k);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(s.z.Kontur.Dateipfad)));
    state.counters["Zeilen"] = s.z.Kontur.Tabelle[0].Zeilen();
    std::filesystem::remove(s.z.Kontur.Dateipfad);
}
BENCHMARK(HPGL_einlesen_grosse_Datei)->Unit(benchmark::kMillisecond);
