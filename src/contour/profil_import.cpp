#include "contour/profil_import.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/dateibefehle.h"
#include "contour/konturoperationen.h"

#include <cmath>
#include <numbers>

namespace {

// A coordinate file of the largest side is well below this; anything bigger
// is no airfoil and would only take memory.
constexpr size_t Groesste_Profildatei = 64u * 1024 * 1024;

// Beyond these a contour no longer fits any machine's travel, and its
// micrometres would lose their whole-number exactness in a double long before.
constexpr double Groesste_Sehne_mm = 100000;
constexpr double Groesste_Dicke_Prozent = 1000;
constexpr double Groesste_Verwindung_Grad = 45;

void Abgelehnt_melden(Kontext& k, const std::string& pfad, const std::string& grund)
{
    std::string t = "Die Profildatei ";
    t += pfad;
    t += " wurde nicht übernommen.\r";
    t += grund;
    k.bed.Fehlerhinweis(t);
}

} // namespace

std::optional<std::string> Profilvorgaben_pruefen(const Profilvorgaben& v)
{
    if (!(v.Sehne_mm > 0 && v.Sehne_mm <= Groesste_Sehne_mm))
        return "Die Profiltiefe muss größer als 0 und höchstens 100000 mm sein.";
    if (!(v.Dicke_Prozent > 0 && v.Dicke_Prozent <= Groesste_Dicke_Prozent))
        return "Die Dicke muss größer als 0 und höchstens 1000 % sein.";
    if (!(std::fabs(v.Verwindung_Grad) <= Groesste_Verwindung_Grad))
        return "Die Verwindung muss zwischen -45 und 45 Grad liegen.";
    return std::nullopt;
}

std::vector<std::pair<double, double>> Profil_in_Mikrometer(const Profil& p, const Profilvorgaben& v)
{
    const double sehne_um = v.Sehne_mm * 1000;
    const double dicke = v.Dicke_Prozent / 100;
    // Turning by +w counterclockwise lifts the trailing edge (x > 0) and
    // lowers the nose relative to it: washout.
    const double w = v.Verwindung_Grad * std::numbers::pi / 180;
    const double c = std::cos(w), s = std::sin(w);
    const bool gedreht = v.Verwindung_Grad != 0;
    std::vector<std::pair<double, double>> um(p.x.size());
    for (size_t i = 0; i < p.x.size(); ++i) {
        const double x = p.x[i] * sehne_um;
        const double y = p.y[i] * dicke * sehne_um;
        const double xr = gedreht ? x * c - y * s : x;
        const double yr = gedreht ? x * s + y * c : y;
        // Whole micrometres, as a plot file delivers; +0.0 keeps -0 out of
        // the table.
        um[i] = {zahl::Runden_gerade(xr) + 0.0, zahl::Runden_gerade(yr) + 0.0};
    }
    return um;
}

bool Profil_importieren(Kontext& k, int seite, const std::string& pfad, const Profilvorgaben& v)
{
    // The running job works on tables it has prepared; replacing one now
    // would corrupt it.
    if (Maschine_beschaeftigt(k.z)) {
        k.bed.Hinweis("Während des Schneidens kann keine Datei importiert werden.");
        return false;
    }
    if (const auto falsch = Profilvorgaben_pruefen(v)) {
        k.bed.Fehlerhinweis(*falsch);
        return false;
    }
    // Everything is read and checked before the side is touched, so that a
    // bad file leaves the job as it was.
    const Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Profildatei);
    if (inhalt.fehler) {
        Fehler_melden(k, *inhalt.fehler);
        return false;
    }
    const Profil_Ergebnis gelesen = Profil_lesen(inhalt.text);
    if (gelesen.fehler) {
        Abgelehnt_melden(k, pfad, gelesen.fehler->text);
        return false;
    }
    const std::vector<std::pair<double, double>> punkte = Profil_in_Mikrometer(gelesen.profil, v);
    if (!Ersetzen_klaeren(k, seite))
        return false;

    Punkte_importieren(k, seite, pfad, punkte);
    return true;
}
