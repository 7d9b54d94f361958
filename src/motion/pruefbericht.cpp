/*
 * Builds the preflight report as a list of lines. The import, the machine data and the drawn and
 * job preparations are checked in order, and the first failure becomes a refusal and the verdict.
 * After that the report covers speeds and kerf per side, the change in wire length, the travel
 * limits and the total time, in that order. The last line is always the verdict.
 */
#include "motion/pruefbericht.h"

#include "base/zahlen.h"
#include "base/zustand.h"
#include "config/fugenmodell.h"
#include "motion/maschinendaten_pruefen.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittprogramm.h"
#include "motion/verfahrweg_pruefen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const char* const Seitenname[2] = {"Linke Seite", "Rechte Seite"};

std::string Zahl(double v, int stellen = 3) { return zahl::Text_hoechstens(v, stellen); }

// A refusal's lines (split at its line breaks) after "Vorbereitung: ".
void Ablehnung(Pruefbericht& b, const std::string& text)
{
    std::string zeile = "Vorbereitung: ";
    for (char c : text) {
        // For each break the current line is closed and the next one is indented. A "\r\n" pair
        // therefore gives an extra line of two spaces. Empty text gives just "Vorbereitung: ".
        if (c == '\r' || c == '\n') {
            b.zeilen.push_back(zeile);
            zeile = "  ";
        } else {
            zeile += c;
        }
    }
    if (zeile != "  ")
        b.zeilen.push_back(zeile);
}

// Rows as "5-7, 12".
std::string Zeilenliste(const std::vector<int>& zeilen)
{
    std::string text;
    for (size_t i = 0; i < zeilen.size();) {
        size_t j = i;
        // The input is assumed sorted: runs of consecutive rows collapse into one range, so
        // {5,6,7,12} becomes "5-7, 12". Duplicates are not merged, so {3,3} gives "3, 3". An empty
        // list gives "".
        while (j + 1 < zeilen.size() && zeilen[j + 1] == zeilen[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += zahl::Ganzzahl_Text(zeilen[i]);
        if (j > i)
            text += "-" + zahl::Ganzzahl_Text(zeilen[j]);
        i = j + 1;
    }
    return text;
}

void Seite_berichten(Pruefbericht& b, const Gemeinsamer_Zustand& z, const std::vector<Seitenstrecke>& strecken,
                     size_t seite, const std::optional<Fugenkurve>& messung)
{
    const std::string name = Seitenname[seite];
    double v_min = std::numeric_limits<double>::infinity(), v_max = 0;
    double k_min = std::numeric_limits<double>::infinity(), k_max = 0;
    std::vector<int> langsam;
    // Kerf per speed needs both the speed model and a usable fitted curve; otherwise the fixed
    // width of this side is reported.
    const bool nach_v = z.Konfig.Fuge.Modell == Fugenart::Geschwindigkeit && messung;
    for (const Seitenstrecke& s : strecken) {
        // Stretches with zero length on this side are skipped, and so are those with a NaN length.
        if (!(s.laenge[seite] > 0))
            continue;
        const double v = s.v[seite];
        v_min = std::min(v_min, v);
        v_max = std::max(v_max, v);
        if (nach_v) {
            const double k = messung->Breite(v);
            k_min = std::min(k_min, k);
            k_max = std::max(k_max, k);
        }
        // Slow rows are only collected when there is a measurement, so an empty list means none
        // slower, not that nothing was checked.
        if (messung && v < messung->v_min)
            langsam.push_back(s.zeile);
    }
    // v_max is still 0 when no stretch had length, and also when every counted speed was 0.
    if (v_max == 0) {
        b.zeilen.push_back(name + ": keine Strecke mit Länge");
        return;
    }
    b.zeilen.push_back(name + ": Drahtgeschwindigkeit " + Zahl(v_min) + " bis " + Zahl(v_max) + " mm/min");
    if (nach_v)
        b.zeilen.push_back(name + ": Fuge " + Zahl(k_min) + " bis " + Zahl(k_max) + " mm (nach Geschwindigkeit)");
    else
        b.zeilen.push_back(name + ": Fuge " + Zahl(z.Konfig.Fuge.Breite[seite]) + " mm (fest)");
    if (!messung) {
        b.zeilen.push_back(name + ": keine Messpunkte, langsame Strecken nicht geprüft");
        return;
    }
    const std::string grenze = "die langsamste gemessene Geschwindigkeit " + Zahl(messung->v_min) + " mm/min";
    if (langsam.empty())
        b.zeilen.push_back(name + ": keine Strecke langsamer als " + grenze);
    else
        b.zeilen.push_back("Warnung: " + name + ": " + zahl::Ganzzahl_Text(static_cast<long long>(langsam.size())) +
                           (langsam.size() == 1 ? " Strecke" : " Strecken") + " langsamer als " + grenze +
                           ", Zeilen " + Zeilenliste(langsam));
}

// The wire's length between the two carriages at each end of every cutting
// move: the carriages stand Schlittenabstand apart along the wire, and a
// taper pulls them apart across it too.
void Drahtlaenge_berichten(Pruefbericht& b, const Gemeinsamer_Zustand& z, const Schnittprogramm& p)
{
    // Schlittenabstand is given in millimetres and is scaled to micrometres to match the carriage
    // positions.
    const double abstand = z.Konfig.Material.Schlittenabstand * 1000.0;
    double kurz = std::numeric_limits<double>::infinity(), lang = 0;
    const auto messen = [&](const Schnittlage& l) {
        // This is the straight distance between the carriages. For example, a spacing of 800 mm
        // with XR-XL of 30 mm and no Y offset gives about 800.562 mm.
        const double d = std::sqrt((l.XR - l.XL) * (l.XR - l.XL) + (l.YR - l.YL) * (l.YR - l.YL) + abstand * abstand);
        kurz = std::min(kurz, d);
        lang = std::max(lang, d);
    };
    Schnittlage vorher;
    for (const Schnittschritt& s : p.schritte) {
        if (s.art != Schnittschritt::Art::Fahrt)
            continue;
        if (s.vorschubart == Vorschubart::Schneiden) {
            // A cutting move measures both its start, which is the target of the previous move,
            // and its own target.
            messen(vorher);
            messen(s.ziel);
        }
        vorher = s.ziel;
    }
    // When there is no cutting move, lang stays 0 and nothing is reported.
    if (lang == 0)
        return;
    const double aenderung = (lang - kurz) / 1000;
    b.zeilen.push_back("Drahtlänge: Änderung " + Zahl(aenderung) + " mm (kürzeste " + Zahl(kurz / 1000) +
                       " mm, längste " + Zahl(lang / 1000) + " mm)");
    const double erlaubt = z.Konfig.Fuge.Drahtdehnung_max;
    if (aenderung > erlaubt)
        b.zeilen.push_back("Warnung: die Drahtlänge ändert sich um mehr als " + Zahl(erlaubt) +
                           " mm (Drahtdehnung_max)");
}

} // namespace

Pruefbericht Pruefbericht_erstellen(const Gemeinsamer_Zustand& z)
{
    Pruefbericht b;
    // The lambda changes b through the reference and returns a copy of it, so each early return
    // carries the verdict line.
    const auto nicht_schneidbar = [&b] {
        b.schneidbar = false;
        b.zeilen.push_back("Ergebnis: nicht schneidbar");
        return b;
    };
    // Each table needs more than one row, because row 0 alone holds no contour point.
    if (z.Kontur.Tabelle[0].Zeilen() <= 1 || z.Kontur.Tabelle[1].Zeilen() <= 1) {
        Ablehnung(b, "Eine Seite Wurde nicht Importiert");
        return nicht_schneidbar();
    }
    if (const auto fehler = Maschinendaten_fehler(z)) {
        Ablehnung(b, *fehler);
        return nicht_schneidbar();
    }
    Gezeichneter_Lauf lauf;
    Vorbereiteter_Auftrag auftrag;
    std::optional<std::string> fehler = Gezeichnet_vorbereiten(z, lauf);
    // The job is only prepared when the drawn run succeeded, so only the first error is reported.
    if (!fehler)
        fehler = Auftrag_vorbereiten(z, auftrag);
    if (fehler) {
        Ablehnung(b, *fehler);
        return nicht_schneidbar();
    }
    const Schnittfuge& f = z.Konfig.Fuge;
    std::optional<Fugenkurve> messung;
    // The curve is fitted only when the measurement points had no errors; otherwise measurement
    // stays empty.
    if (f.Messpunkte_Fehler.empty())
        messung = Fugenmodell_anpassen(f.Messpunkte).kurve;
    const Schnittprogramm p = Schnittprogramm_bauen(auftrag.x, auftrag.y, z.Konfig);
    const auto weg = Verfahrweg_fehler(p, z.Konfig.Maschine);
    for (size_t seite = 0; seite < 2; ++seite) {
        if (lauf.im_verfahrweg)
            Seite_berichten(b, z, lauf.strecken, seite, messung);
        else
            b.zeilen.push_back(std::string(Seitenname[seite]) +
                               ": Drahtgeschwindigkeit nicht berechnet, der Schnitt liegt außerhalb des Verfahrwegs");
    }
    Drahtlaenge_berichten(b, z, p);
    if (weg) {
        b.zeilen.push_back("Verfahrweg: überschritten");
        std::string zeile;
        for (char c : *weg) {
            // Only lines that start with "Achse " are kept, indented. Any text after the last '\r'
            // is dropped.
            if (c == '\r') {
                if (zeile.rfind("Achse ", 0) == 0)
                    b.zeilen.push_back("  " + zeile);
                zeile.clear();
            } else {
                zeile += c;
            }
        }
        // Beyond the travel a move may be billions of steps long; it is not
        // timed.
        b.zeilen.push_back("Gesamtzeit: nicht berechnet, der Schnitt liegt außerhalb des Verfahrwegs");
        return nicht_schneidbar();
    }
    b.zeilen.push_back("Verfahrweg: eingehalten");
    const double sekunden = Gesamtdauer(Schrittdauern(p, z.Konfig.Maschine, f.Regel));
    b.zeilen.push_back("Gesamtzeit: " + Zahl(sekunden) + " s (" +
                       zahl::Dauer_Text(static_cast<long>(std::llround(sekunden))) + ")");
    b.schneidbar = true;
    b.zeilen.push_back("Ergebnis: schneidbar");
    return b;
}

std::string Pruefbericht_Text(const Pruefbericht& b, char trenner)
{
    std::string text;
    for (const std::string& z : b.zeilen) {
        // The separator goes only between lines, with none at the end; an empty report gives "".
        if (!text.empty())
            text += trenner;
        text += z;
    }
    return text;
}
