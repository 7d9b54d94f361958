/*
 * Checks a cut program against the machine's travel before anything moves. Per axis it collects
 * the smallest and largest target of all Fahrt steps, in micrometres from the start position,
 * which counts as 0. It compares that range with Verfahrweg in mm times 1000 and writes one line
 * for each axis that leaves it. Verfahrweg_pruefen shows the text as an error hint and returns
 * false when there is one.
 */
#include "motion/verfahrweg_pruefen.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "motion/schnittprogramm.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Bereich {
    // Both bounds start at 0, so the start position is always inside the range.
    double kleinster = 0;  // micrometres from the start position
    double groesster = 0;
    // Becomes false once any target is NaN or infinite; that target then leaves the bounds
    // untouched.
    bool endlich = true;

    void Nehmen(double wert)
    {
        if (!std::isfinite(wert)) {
            endlich = false;
            return;
        }
        kleinster = std::min(kleinster, wert);
        groesster = std::max(groesster, wert);
    }
};

// Where the cut drives each axis: every target of the program, and the
// start at 0.
Achswerte<Bereich> Anfahrbereiche(const Schnittprogramm& p)
{
    Achswerte<Bereich> b;
    for (const Schnittschritt& s : p.schritte) {
        // Only travel steps have targets that move the axes.
        if (s.art != Schnittschritt::Art::Fahrt)
            continue;
        b[Achse::XL].Nehmen(s.ziel.XL);
        b[Achse::YL].Nehmen(s.ziel.YL);
        b[Achse::XR].Nehmen(s.ziel.XR);
        b[Achse::YR].Nehmen(s.ziel.YR);
    }
    return b;
}

std::string Zeile(Achse a, const Bereich& b, double weg_mm)
{
    const std::string achse = std::string("Achse ") + Achsnamen[a];
    const std::string weg = "der Verfahrweg reicht von 0 bis " + zahl::Dialogtext(weg_mm) + " mm.";
    if (!b.endlich)
        return achse + ": die Lage lässt sich nicht berechnen, " + weg;
    // An axis below zero reports its lowest target even when it also overshoots the top; for
    // example kleinster -2500 gives -2.5 mm.
    const double ziel_mm = b.kleinster < 0 ? b.kleinster / 1000 : b.groesster / 1000;
    return achse + " fährt bis " + zahl::Dialogtext(ziel_mm) + " mm, " + weg;
}

} // namespace

std::optional<std::string> Verfahrweg_fehler(const Gemeinsamer_Zustand& z)
{
    return Verfahrweg_fehler(Schnittprogramm_bauen(z), z.Konfig.Maschine);
}

std::optional<std::string> Verfahrweg_fehler(const Schnittprogramm& p, const Maschinendatensatz& m)
{
    const Achswerte<Bereich> bereiche = Anfahrbereiche(p);
    std::string zeilen;
    for (Achse a : Achsreihenfolge) {
        const Bereich& bereich = bereiche[a];
        const double weg_mm = m.Verfahrweg[a];
        // For example a travel of 300 mm allows up to 300000 µm: a target of 300000 passes, 300001
        // fails.
        if (!bereich.endlich || bereich.kleinster < 0 || bereich.groesster > weg_mm * 1000)
            zeilen += Zeile(a, bereich, weg_mm) + "\r";
    }
    if (zeilen.empty())
        return std::nullopt;
    return "Der Schnitt liegt außerhalb des Verfahrwegs der Maschine:\r" + zeilen +
           "Es wurde nichts verfahren. Bitte Kontur, Materialdaten oder den Verfahrweg unter "
           "\"feste Maschinen Daten\" prüfen.";
}

bool Verfahrweg_pruefen(Kontext& k)
{
    const auto fehler = Verfahrweg_fehler(k.z);
    if (fehler)
        k.bed.Fehlerhinweis(*fehler);
    // True only when every axis stays within its travel.
    return !fehler;
}
