/*
 * Shifts a contour table's inner rows (all but the first and last) so their smallest X or Y
 * becomes zero, and returns the amount subtracted.
 */
#include "base/kontext.h"
#include "contour/konturoperationen.h"

double Minimum_abziehen(Kontext& k, Spalte spalte)
{
    Konturzustand& c = k.z.Kontur;
    return Minimum_abziehen(c.Tabelle[c.Seitennr()], spalte);
}

double Minimum_abziehen(Konturtabelle& t, Spalte spalte)
{
    std::vector<double>& werte = spalte == Spalte::X ? t.X : t.Y;
    const int n = t.Zeilen();
    // With fewer than three rows, both loops are skipped and this starting value is returned
    // unchanged.
    double m = 999999999;
    for (int r = 1; r <= n - 2; ++r)
        if (werte[r] < m)
            m = werte[r];
    for (int r = 1; r <= n - 2; ++r)
        werte[r] = werte[r] - m;
    return m;
}
