/*
 * Plots measured kerf points and the fitted kerf curve onto a drawing surface. It clears the area,
 * scales both axes to the largest measured speed and kerf (and the curve's end values), draws the
 * axes with their end labels, then the curve, and last the points. Surface y grows downward, so
 * y() subtracts from the bottom axis y0 to make a wider kerf rise toward the top margin.
 */
#include "config/fugenmodell_bild.h"

#include "base/zahlen.h"
#include "base/zeichenflaeche.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Farbe Weiss{255, 255, 255};
constexpr Farbe Schwarz{0, 0, 0};
constexpr Farbe Grau{128, 128, 128};
constexpr Farbe Blau{0, 0, 192};
constexpr Farbe Rot{192, 0, 0};
constexpr double Rand_links = 600, Rand_unten = 300, Rand_oben = 300, Rand_rechts = 150;
constexpr double Schrift = 7;
constexpr int Kurvenstuecke = 60;

} // namespace

void Fugenmodell_zeichnen(Zeichenflaeche& f, const std::vector<Messpunkt>& punkte,
                          const std::optional<Fugenkurve>& kurve, double breite, double hoehe)
{
    f.Rechteck_fuellen(0, 0, breite, hoehe, Weiss);
    const double x0 = Rand_links, x1 = breite - Rand_rechts;
    const double y0 = hoehe - Rand_unten, y1 = Rand_oben;
    // The scales reach a little past the largest speed and kerf, whole
    // numbers at their ends.
    double v_max = 0, k_max = 0;
    for (const Messpunkt& p : punkte) {
        v_max = std::max(v_max, p.v);
        k_max = std::max(k_max, p.k);
    }
    if (kurve)
        k_max = std::max({k_max, kurve->Breite(kurve->v_min), kurve->Breite(kurve->v_max)});
    // Speed scale gets 10% headroom rounded up (180 gives 198), kerf scale 20% rounded up to
    // tenths (1.37 gives ceil(16.44)/10 = 1.7); with no points the scales fall back to 200 and 2.
    v_max = v_max > 0 ? std::ceil(v_max * 1.1) : 200;
    k_max = k_max > 0 ? std::ceil(k_max * 1.2 * 10) / 10 : 2;
    // Clamping pins any value off the scale to the plot's edge instead of drawing into the
    // margins.
    const auto x = [&](double v) { return x0 + std::clamp(v / v_max, 0.0, 1.0) * (x1 - x0); };
    const auto y = [&](double k) { return y0 - std::clamp(k / k_max, 0.0, 1.0) * (y0 - y1); };

    f.Linie(x0, y0, x1, y0, Schwarz, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    f.Linie(x0, y0, x0, y1, Schwarz, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    f.Text(x0 - 90, y0 + 30, Schrift, Schwarz, "0");
    f.Text(x1 - 900, y0 + 30, Schrift, Schwarz, zahl::Text(v_max) + " mm/min");
    f.Text(30, y1 - 60, Schrift, Schwarz, zahl::Dialogtext(k_max) + " mm");

    if (kurve) {
        // Flat from 0 to the slowest point and from the fastest to the end
        // of the scale, curved between.
        f.Linie(x(0), y(kurve->Breite(kurve->v_min)), x(kurve->v_min), y(kurve->Breite(kurve->v_min)), Grau,
                Stiftmodus::Kopieren, Linienart::Gepunktet);
        f.Linie(x(kurve->v_max), y(kurve->Breite(kurve->v_max)), x(v_max), y(kurve->Breite(kurve->v_max)), Grau,
                Stiftmodus::Kopieren, Linienart::Gepunktet);
        double v_vor = kurve->v_min;
        for (int i = 1; i <= Kurvenstuecke; ++i) {
            // Same v_min-to-v_max spacing as the loop's end, so the last piece ends exactly at
            // v_max.
            const double v = kurve->v_min + (kurve->v_max - kurve->v_min) * i / Kurvenstuecke;
            f.Linie(x(v_vor), y(kurve->Breite(v_vor)), x(v), y(kurve->Breite(v)), Blau, Stiftmodus::Kopieren,
                    Linienart::Durchgezogen);
            v_vor = v;
        }
    }
    // Drawn last so the red 90-unit squares lie on top of the curve.
    for (const Messpunkt& p : punkte)
        f.Rechteck_fuellen(x(p.v) - 45, y(p.k) - 45, x(p.v) + 45, y(p.k) + 45, Rot);
}
