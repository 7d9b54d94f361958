/*
 * Fits and stores the speed-dependent kerf. Fugenmodell_anpassen validates the points, fits k = a
 * + b/v by least squares and rejects curves outside 0 to Groesste_Fuge_mm. Messpunkte_eintragen
 * uses the fit only as a check. It writes the raw points, not a and b, to the kerf file.
 */
#include "motion/fugenmodell.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/einstellungsdatei.h"
#include "config/schnittfuge_datei.h"

#include <algorithm>
#include <cmath>

double Fugenkurve::Fuge(double v) const
{
    // Speeds outside the measured range take the end value. With a=0.2, b=60 and range 100..400,
    // v=50 uses 100 and gives 0.8.
    const double w = std::clamp(v, v_min, v_max);
    return a + b / w;
}

Fugenanpassung Fugenmodell_anpassen(const std::vector<Messpunkt>& punkte)
{
    Fugenanpassung e;
    for (const Messpunkt& p : punkte) {
        // The speed must be above 0 because the fit divides by it.
        if (!std::isfinite(p.v) || !std::isfinite(p.k) || !(p.v > 0)) {
            e.fehler = "Jeder Messpunkt braucht eine Geschwindigkeit über 0 und eine Fugenbreite als Zahl.";
            return e;
        }
    }
    std::vector<double> geschwindigkeiten;
    for (const Messpunkt& p : punkte)
        geschwindigkeiten.push_back(p.v);
    std::sort(geschwindigkeiten.begin(), geschwindigkeiten.end());
    // Repeated speeds count once, so {100, 100, 200} gives two distinct speeds.
    geschwindigkeiten.erase(std::unique(geschwindigkeiten.begin(), geschwindigkeiten.end()), geschwindigkeiten.end());
    // With only one distinct speed every x is equal, sxx would be 0 and b could not be computed.
    if (geschwindigkeiten.size() < 2) {
        e.fehler = "Es sind weniger als zwei verschiedene Geschwindigkeiten gemessen; daraus lässt sich keine Fuge "
                   "nach Geschwindigkeit bestimmen.";
        return e;
    }
    // Regression of k on x = 1 / v about the means, which keeps the sums
    // small and the digits.
    const double n = static_cast<double>(punkte.size());
    double x_mittel = 0, k_mittel = 0;
    for (const Messpunkt& p : punkte) {
        x_mittel += 1 / p.v;
        k_mittel += p.k;
    }
    x_mittel /= n;
    k_mittel /= n;
    double sxx = 0, sxk = 0;
    for (const Messpunkt& p : punkte) {
        const double dx = 1 / p.v - x_mittel;
        sxx += dx * dx;
        sxk += dx * (p.k - k_mittel);
    }
    Fugenkurve f;
    // With points (100, 0.8) and (200, 0.5): the x values are 0.01 and 0.005, the means are 0.0075
    // and 0.65, sxx = 1.25e-5 and sxk = 7.5e-4. That gives b = 60 and a = 0.65 - 60 × 0.0075 =
    // 0.2.
    f.b = sxk / sxx;
    f.a = k_mittel - f.b * x_mittel;
    f.v_min = geschwindigkeiten.front();
    f.v_max = geschwindigkeiten.back();
    // k is monotone in v: its extremes lie at the ends of the range.
    for (double v : {f.v_min, f.v_max}) {
        const double k = f.Fuge(v);
        // Both ends must lie within 0 to Groesste_Fuge_mm, which is 20 mm.
        if (k < 0 || k > Groesste_Fuge_mm) {
            e.fehler = "Die angepasste Fuge wäre bei " + zahl::Dialogtext(v) + " mm/min " +
                       zahl::Festkomma_Anzeige(k, 3) + " mm breit; " +
                       (k < 0 ? std::string("eine Fuge kann nicht negativ sein.")
                              : "mehr als " + zahl::Dialogtext(Groesste_Fuge_mm) + " mm nimmt Kelvaro nicht an.");
            return e;
        }
    }
    e.kurve = f;
    return e;
}

std::string Messpunkte_Text(const std::vector<Messpunkt>& punkte)
{
    std::string text;
    for (const Messpunkt& p : punkte) {
        if (!text.empty())
            text += ';';
        // Pairs are joined by ';' with no trailing separator, and an empty list gives an empty
        // string.
        text += zahl::Text(p.v) + ':' + zahl::Text(p.k);
    }
    return text;
}

bool Messpunkte_eintragen(Kontext& k, const std::vector<Messpunkt>& punkte)
{
    const Fugenanpassung anpassung = Fugenmodell_anpassen(punkte);
    if (!anpassung.kurve) {
        k.bed.Fehlerhinweis("Die Fugenbreiten ergeben kein Fugenmodell: " + anpassung.fehler +
                            " Es wurde nichts eingetragen.");
        return false;
    }
    // The result is whatever Einstellungen_eintragen returns for the kerf file's path.
    return Einstellungen_eintragen(k, Einstellungsdatei_pfad(k, Schnittfuge_Datei),
                                   {{"Messpunkte", Messpunkte_Text(punkte)}, {"Fugenmodell", "Geschwindigkeit"}});
}
