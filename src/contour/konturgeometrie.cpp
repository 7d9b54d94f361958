/*
 * Works on a copy of one side's table and never on the job state, except in Ergebnis_uebernehmen.
 * Each operation checks its inputs and results against the range a cut file can hold. The first
 * value outside that range yields the shared refusal text and no table.
 */
#include "contour/konturgeometrie.h"

#include "base/kontext.h"

#include <algorithm>
#include <cmath>
#include <tuple>

const char* const Ausserhalb_des_Zahlenbereichs =
    "Das Ergebnis liegt außerhalb des Zahlenbereichs einer Schnittdatei; es wurde nichts geändert.";

namespace {

// Every value a cut file can hold and read back.
bool Darstellbar(double v) { return std::isfinite(v) && std::fabs(v) <= 1.79769313486231e308; }

Geometrieergebnis Abgelehnt() { return {std::nullopt, Ausserhalb_des_Zahlenbereichs}; }

} // namespace

Geometrieergebnis Kontur_platzieren(const Konturtabelle& t, double x, double y)
{
    if (t.Zeilen() < 1)
        return {t, {}};
    if (!Darstellbar(x) || !Darstellbar(y))
        return Abgelehnt();
    Konturtabelle neu = t;
    neu.X[0] = x;
    neu.Y[0] = y;
    return {std::move(neu), {}};
}

std::pair<double, double> Punkt_drehen(double w, double x, double y)
{
    const double pi = 4 * std::atan(1.0);
    const double r = std::sqrt(x * x + y * y);
    double p = 0;
    // The polar angle in degrees. The axes are handled apart so that x = 0 never divides, and
    // negative x adds 180; e.g. (-1, 1) gives -45 + 180 = 135.
    if (x == 0 && y > 0)
        p = 90;
    else if (x == 0 && y < 0)
        p = 270;
    else if (y == 0)
        p = x < 0 ? 180 : 0;
    else
        p = std::atan(y / x) * 180 / pi + (x < 0 ? 180 : 0);
    // Both stages floor rather than round; e.g. an angle of 12.3456 is cut to 12.345 before w is
    // added.
    double q = std::floor(p * 1000) / 1000 + w;
    q = std::floor(q * 1000) / 1000;
    return {std::floor(r * std::cos(q * pi / 180)), std::floor(r * std::sin(q * pi / 180))};
}

std::pair<double, double> Drehpunkt(const Konturtabelle& t, double cx, double cy)
{
    return {std::floor(t.X[0] + cx), std::floor(t.Y[0] + cy)};
}

Geometrieergebnis Kontur_drehen(const Konturtabelle& t, double cx, double cy, double w)
{
    // Without contour rows there is nothing to turn or to shift back.
    if (t.Zeilen() < 3)
        return {t, {}};
    // The centre is fixed in work-area coordinates before the turn, so that the offset row can be
    // set back to it afterwards.
    const auto [ax, ay] = Drehpunkt(t, cx, cy);
    if (!Darstellbar(w) || !Darstellbar(ax) || !Darstellbar(ay))
        return Abgelehnt();
    Konturtabelle neu = t;
    // The offset row and the end row are not turned. Any unrepresentable point refuses the whole
    // turn.
    for (int i = 1; i <= neu.Zeilen() - 2; ++i) {
        std::tie(neu.X[i], neu.Y[i]) = Punkt_drehen(w, neu.X[i], neu.Y[i]);
        if (!Darstellbar(neu.X[i]) || !Darstellbar(neu.Y[i]))
            return Abgelehnt();
    }
    // The offset row becomes the centre minus where the turned centre lands, plus the shift back
    // to 0, so the centre stays put. It is clamped at 0.
    const auto [rx, ry] = Punkt_drehen(w, cx, cy);
    const double mx = Minimum_abziehen(neu, Spalte::X);
    const double my = Minimum_abziehen(neu, Spalte::Y);
    neu.X[0] = std::max(ax - rx + mx, 0.0);
    neu.Y[0] = std::max(ay - ry + my, 0.0);
    return {std::move(neu), {}};
}

double Groesster_Wert(const Konturtabelle& t, Spalte spalte)
{
    const std::vector<double>& werte = spalte == Spalte::X ? t.X : t.Y;
    // A contour lying wholly below 0 gives 0.
    double m = 0;
    for (size_t i = 1; i + 1 < werte.size(); ++i)
        m = std::max(m, werte[i]);
    return m;
}

Konturtabelle Kontur_spiegeln(const Konturtabelle& t)
{
    Konturtabelle neu = t;
    // E.g. X values 0, 30 and 100 become 100, 70 and 0.
    const double m = Groesster_Wert(t, Spalte::X);
    for (int i = 1; i <= neu.Zeilen() - 2; ++i)
        neu.X[i] = m - neu.X[i];
    return neu;
}

Geometrieergebnis Kontur_skalieren(const Konturtabelle& t, double fx, double fy)
{
    Konturtabelle neu = t;
    for (int i = 1; i <= neu.Zeilen() - 2; ++i) {
        // 1234.9 µm at fx 50 is cut to 1234 and becomes 617.
        neu.X[i] = std::floor(t.X[i]) / 100 * fx;
        neu.Y[i] = std::floor(t.Y[i]) / 100 * fy;
        if (!Darstellbar(neu.X[i]) || !Darstellbar(neu.Y[i]))
            return Abgelehnt();
    }
    return {std::move(neu), {}};
}

bool Ergebnis_uebernehmen(Kontext& k, Geometrieergebnis e)
{
    Konturzustand& c = k.z.Kontur;
    // A refusal leaves the table and the changed flag untouched.
    if (!e.Tabelle) {
        k.bed.Fehlerhinweis(e.Ablehnung);
        return false;
    }
    c.Tabelle[c.Seitennr()] = std::move(*e.Tabelle);
    c.Daten_geaendert = true;
    return true;
}
