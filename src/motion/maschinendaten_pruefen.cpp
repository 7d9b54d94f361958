/*
 * Checks each axis's step count and spindle pitch in Achsreihenfolge. Maschinendaten_fehler
 * gathers one line per faulty axis into a refusal text, and Maschinendaten_pruefen shows that text
 * and turns it into its yes or no.
 */
#include "motion/maschinendaten_pruefen.h"

#include "base/kontext.h"

#include <cmath>

namespace {

// Every divisor the moves derive from the axis's data must be a finite
// number other than 0.
bool Brauchbar(double teiler)
{
    return std::isfinite(teiler) && teiler != 0;
}

std::string Zeile(const char* feld, Achse a, const char* befund)
{
    return std::string(feld) + " der Achse " + Achsnamen[a] + " ist " + befund + ".";
}

std::optional<std::string> Achsfehler(const Maschinendatensatz& m, Achse a)
{
    const int16_t steps = m.Vollsteps[a];
    const double steigung = m.Spindelsteigung[a];
    // The first finding wins, so an axis yields at most one line.
    if (steps == 0)
        return Zeile("Steps/Umdr.", a, "0");
    if (steigung == 0)
        return Zeile("Spindel Steigung", a, "0");
    // These are the pitch per step times 1000 and the pitch over twice the steps; a quotient that
    // underflows to 0 or overflows to infinity is refused as a zero pitch is.
    if (!Brauchbar(steigung / steps * 1000) || !Brauchbar(steigung / (2 * static_cast<double>(steps))))
        return Zeile("Spindel Steigung", a, "unbrauchbar");
    return std::nullopt;
}

} // namespace

std::optional<std::string> Maschinendaten_fehler(const Gemeinsamer_Zustand& z)
{
    std::string zeilen;
    for (Achse a : Achsreihenfolge)
        if (auto f = Achsfehler(z.Konfig.Maschine, a))
            zeilen += *f + "\r";
    if (zeilen.empty())
        return std::nullopt;
    return "Mit diesen Maschinendaten kann nicht verfahren werden:\r" + zeilen +
           "Bitte unter \"feste Maschinen Daten\" einstellen.";
}

bool Maschinendaten_pruefen(Kontext& k)
{
    const auto fehler = Maschinendaten_fehler(k.z);
    if (fehler)
        k.bed.Fehlerhinweis(*fehler);
    return !fehler;
}
