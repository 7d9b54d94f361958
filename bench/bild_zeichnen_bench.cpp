/*
 * Times a full redraw of the contour view and the handling of one mouse move over it.
 * Ansichtsstand wires a silent interface, simulated port and clock and a pixel picture into one
 * program environment, fills both tables and the view settings, then computes the scale; each
 * benchmark builds it once, outside its timed loop.
 */
#include "app/programmumgebung.h"
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/punktwahl.h"
#include "base/ui/bildflaeche.h"
#include "platform/simulierte_uhr.h"
#include "platform/simulierter_port.h"
#include "stumme_bedienung.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Two full sides (32765 points each, an ellipse of 200 x 60 mm and a smaller
// one) in the contour view of a 1920 x 1080 window, support boxes on.
struct Ansichtsstand {
    Stumme_Bedienung bed;
    Anzeige anz;
    Simulierter_Port port;
    Simulierte_Uhr uhr;
    Bildflaeche bild;
    Programmumgebung umgebung{bed, anz, port, uhr, &bild};
    Kontext& k = umgebung.k;

    Ansichtsstand()
    {
        Grafik_bereitstellen();
        for (int s = 0; s < 2; ++s) {
            Konturtabelle& t = k.z.Kontur.Tabelle[s];
            t.Zeile_anhaengen(0, 0, 0);
            // Two rows are kept for the (0, 0, 0) rows before and after the ellipse, so the table
            // holds n + 2 = Max_Zeilen rows.
            const int n = Konturtabelle::Max_Zeilen - 2;
            const double a = s == 0 ? 100000 : 70000, b = s == 0 ? 30000 : 20000;
            for (int i = 0; i < n; ++i) {
                const double w = 2 * M_PI * i / n;
                // At angle π/2 side 0 gives (150000, 70000); the third value rises by one every
                // 256 points.
                t.Zeile_anhaengen(std::floor(150000 + a * std::cos(w)), std::floor(40000 + b * std::sin(w)), i / 256);
            }
            t.Zeile_anhaengen(0, 0, 0);
        }
        k.z.Ansicht.Beide_Seiten_geladen();
        k.z.Ansicht.Stuetzstellen_Anzeige = true;
        k.z.Ansicht.Material_Anzeigen = true;
        k.z.Ansicht.Fensterbreite = 1920 * 15;
        k.z.Ansicht.Fensterhoehe = 1080 * 15;
        Massstab_berechnen(k);
    }
};

void Bild_zeichnen_voll(benchmark::State& state)
{
    Ansichtsstand s;
    for (auto _ : state) {
        Bild_zeichnen(s.k);
        benchmark::DoNotOptimize(s.bild.Bild().constBits());
    }
}
BENCHMARK(Bild_zeichnen_voll)->Unit(benchmark::kMillisecond);

// Following the mouse: cross-hair and position display, no redraw.
void Mausbewegung(benchmark::State& state)
{
    Ansichtsstand s;
    // One drawing before the loop, so each timed call finds the picture drawn and measures only
    // the mouse handling.
    Bild_zeichnen(s.k);
    float x = 100;
    for (auto _ : state) {
        Maus_bewegt(s.k, 0, x, 5000);
        // x runs 100, 107, ... past 20000 and back to 100, so every call sees a new position.
        x = x > 20000 ? 100 : x + 7;
    }
}
BENCHMARK(Mausbewegung)->Unit(benchmark::kMicrosecond);

} // namespace
