/*
 * Fits the kerf model k = a + b/v to measured points by least squares and evaluates it, and turns
 * the points to and from text parts "v:k" joined by a given separator. Fugenmodell_anpassen checks
 * the points, fits them, then refuses any curve whose kerf at the measured speed ends would be
 * negative or wider than Groesste_Fuge_mm. Breite clamps a speed to the measured range before
 * evaluating.
 */
#include "config/fugenmodell.h"

#include "base/zahlen.h"

#include <algorithm>
#include <cmath>

double Fugenkurve::Breite(double v) const
{
    // Outside the measured speeds the end value holds; NaN counts as the
    // slowest end, where the kerf is widest.
    const double u = v >= v_min ? std::min(v, v_max) : v_min;
    return a + b / u;
}

Fugenanpassung Fugenmodell_anpassen(const std::vector<Messpunkt>& punkte)
{
    Fugenanpassung e;
    for (const Messpunkt& p : punkte) {
        // !(p.v > 0) also refuses NaN; infinity fails isfinite. Every later 1/p.v is thus finite
        // and has no zero divisor.
        if (!(p.v > 0) || !std::isfinite(p.v)) {
            e.fehler = "die Geschwindigkeit " + zahl::Text(p.v) + " mm/min ist nicht größer als 0";
            return e;
        }
        if (!std::isfinite(p.k)) {
            e.fehler = "eine Fugenbreite ist keine Zahl";
            return e;
        }
    }
    std::vector<double> speeds;
    for (const Messpunkt& p : punkte)
        speeds.push_back(p.v);
    std::sort(speeds.begin(), speeds.end());
    speeds.erase(std::unique(speeds.begin(), speeds.end()), speeds.end());
    // Two distinct speeds keep suu above zero; with one, every 1/v equals the mean and b would
    // divide by zero.
    if (speeds.size() < 2) {
        e.fehler = "es sind weniger als zwei verschiedene Geschwindigkeiten gemessen";
        return e;
    }
    // Regression of k on u = 1/v about the means: the sums of the centred
    // values keep their digits where raw sums of squares would cancel.
    const double n = static_cast<double>(punkte.size());
    double u_mittel = 0, k_mittel = 0;
    for (const Messpunkt& p : punkte) {
        u_mittel += 1 / p.v;
        k_mittel += p.k;
    }
    u_mittel /= n;
    k_mittel /= n;
    double suu = 0, suk = 0;
    for (const Messpunkt& p : punkte) {
        const double du = 1 / p.v - u_mittel;
        suu += du * du;
        suk += du * (p.k - k_mittel);
    }
    Fugenkurve c;
    // Points (40, 0.5) and (80, 0.3): u 0.025 and 0.0125, means 0.01875 and 0.4, suu 0.000078125,
    // suk 0.00125, so b = 16 and a = 0.1, which gives back 0.5 and 0.3.
    c.b = suk / suu;
    c.a = k_mittel - c.b * u_mittel;
    c.v_min = speeds.front();
    c.v_max = speeds.back();
    // a + b/v is monotone in v: its extremes over the measured range lie at
    // the two ends.
    for (double v : {c.v_min, c.v_max}) {
        const double k = c.Breite(v);
        const std::string wo = "bei " + zahl::Text(v) + " mm/min ";
        // Written as !(k >= 0), so a NaN kerf is refused too.
        if (!(k >= 0)) {
            e.fehler = "die angepasste Fuge wäre " + wo + "negativ (" + zahl::Text_hoechstens(k, 4) + " mm)";
            return e;
        }
        if (!(k <= Groesste_Fuge_mm)) {
            e.fehler = "die angepasste Fuge wäre " + wo + "breiter als " + zahl::Text(Groesste_Fuge_mm) + " mm (" +
                       zahl::Text_hoechstens(k, 4) + " mm)";
            return e;
        }
    }
    e.kurve = c;
    return e;
}

namespace {

std::string_view Ohne_Leerraum(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<Messpunkttext> Messpunkte_zerlegen(std::string_view text, char trenner)
{
    std::vector<Messpunkttext> teile;
    // A blank text gives no points rather than one empty part, which Messpunkte_lesen would
    // refuse.
    if (Ohne_Leerraum(text).empty())
        return teile;
    while (true) {
        const size_t ende = text.find(trenner);
        Messpunkttext t;
        t.teil = Ohne_Leerraum(text.substr(0, ende));
        const size_t doppelpunkt = t.teil.find(':');
        t.v = Ohne_Leerraum(t.teil.substr(0, doppelpunkt));
        // Without ':' the kerf stays unset, and Messpunkte_lesen refuses that part.
        if (doppelpunkt != std::string_view::npos)
            t.k = Ohne_Leerraum(t.teil.substr(doppelpunkt + 1));
        teile.push_back(t);
        if (ende == std::string_view::npos)
            return teile;
        text.remove_prefix(ende + 1);
    }
}

Messpunktliste Messpunkte_lesen(std::string_view text, char trenner)
{
    Messpunktliste l;
    for (const Messpunkttext& t : Messpunkte_zerlegen(text, trenner)) {
        // One bad part clears every point read so far, so the list is whole or empty; "40:0.5;60"
        // fails on "60".
        const std::optional<double> v = t.k ? zahl::Streng(t.v) : std::nullopt;
        const std::optional<double> k = t.k ? zahl::Streng(*t.k) : std::nullopt;
        if (!v || !k) {
            l.punkte.clear();
            l.fehler = "\"" + std::string(t.teil) + "\" ist kein Messpunkt der Form GESCHWINDIGKEIT:FUGE";
            return l;
        }
        l.punkte.push_back({*v, *k});
    }
    return l;
}

std::string Messpunkte_Text(const std::vector<Messpunkt>& punkte)
{
    std::string text;
    for (const Messpunkt& p : punkte) {
        if (!text.empty())
            text += ';';
        // The parts are joined with ';', so reading this text back takes ';' as the separator.
        text += zahl::Text(p.v) + ':' + zahl::Text(p.k);
    }
    return text;
}
