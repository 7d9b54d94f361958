#include "motion/verfahrweg_pruefen.h"

#include "base/kontext.h"
#include "base/zahlen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Bereich {
    double kleinster = 0;  // micrometres from the start position
    double groesster = 0;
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

// Where the cut drives one axis: the block corner (row 0), for Y also the
// travel height above it, and the contour rows 1 .. n-2. The end row is
// never driven, and the cut ends back at 0.
Bereich Anfahrbereich(const std::vector<double>& liste, double hoehe)
{
    Bereich b;
    if (liste.empty())
        return b;
    b.Nehmen(liste[0]);
    b.Nehmen(liste[0] + hoehe);
    for (size_t r = 1; r + 1 < liste.size(); ++r)
        b.Nehmen(liste[r]);
    return b;
}

std::string Zeile(Achse a, const Bereich& b, double weg_mm)
{
    const std::string achse = std::string("Achse ") + Achsnamen[a];
    const std::string weg = "der Verfahrweg reicht von 0 bis " + zahl::Dialogtext(weg_mm) + " mm.";
    if (!b.endlich)
        return achse + ": die Lage lässt sich nicht berechnen, " + weg;
    const double ziel_mm = b.kleinster < 0 ? b.kleinster / 1000 : b.groesster / 1000;
    return achse + " fährt bis " + zahl::Dialogtext(ziel_mm) + " mm, " + weg;
}

} // namespace

std::optional<std::string> Verfahrweg_fehler(const Gemeinsamer_Zustand& z)
{
    const Bewegungszustand& b = z.Bewegung;
    const Maschinendatensatz& m = z.Konfig.Maschine;
    const double hoehe = (z.Konfig.Material.Blockhoehe + 5) * 1000;
    struct Pruefung {
        Achse achse;
        const std::vector<double>& liste;
        double hoehe;
    };
    const Pruefung pruefungen[] = {
        {Achse::XR, b.XL2PosStep[1], 0}, {Achse::YR, b.YL2PosStep[1], hoehe},
        {Achse::XL, b.XL2PosStep[0], 0}, {Achse::YL, b.YL2PosStep[0], hoehe},
    };
    std::string zeilen;
    for (const Pruefung& p : pruefungen) {
        const Bereich bereich = Anfahrbereich(p.liste, p.hoehe);
        const double weg_mm = m.Verfahrweg[p.achse];
        if (!bereich.endlich || bereich.kleinster < 0 || bereich.groesster > weg_mm * 1000)
            zeilen += Zeile(p.achse, bereich, weg_mm) + "\r";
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
    return !fehler;
}
