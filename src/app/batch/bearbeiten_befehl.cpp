#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/dateien.h"
#include "base/zahlen.h"
#include "mainwindow/bearbeitungsverlauf.h"
#include "contour/dateibefehle.h"
#include "contour/konturgeometrie.h"
#include "contour/konturzustand_aendern.h"
#include "contour/punktbearbeitung.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/objekt_bearbeiten.h"
#include "mainwindow/punktwahl.h"

#include <algorithm>
#include <utility>

namespace {

// The edit commands of the main window, one action each, with the values
// the window's entry fields would hold.
struct Aktion {
    const char* wort;
    size_t werte;  // texts that follow the action (the last one optional for "scale")
};

constexpr Aktion Aktionen[] = {
    {"left", 0},   {"right", 0},  {"point", 1},  {"pair+", 0},  {"pair-", 0},      {"delete", 0},
    {"insert", 0}, {"start", 0},  {"reverse", 0}, {"move", 2},  {"rotate", 3},     {"mirror", 0},
    {"scale", 2},  {"next", 0},   {"prev", 0},   {"point-move", 2}, {"undo", 0},       {"redo", 0},
};

// "scale FX FY" scales the axes apart; "scale FX" alone keeps "X = Y
// skalieren" checked, so both take FX.
bool Zwei_Faktoren(const std::vector<std::string>& rest, size_t i)
{
    return i + 2 < rest.size() && zahl::Komma_Streng(rest[i + 2]).has_value();
}

// A mistyped action is a call error, found before anything is opened: the
// usage error, or an empty text.
std::string Aktionen_pruefen(const std::vector<std::string>& rest)
{
    for (size_t i = 2; i < rest.size(); ++i) {
        const auto a = std::find_if(std::begin(Aktionen), std::end(Aktionen),
                                    [&](const Aktion& x) { return rest[i] == x.wort; });
        if (a == std::end(Aktionen))
            return "unbekannte Aktion " + rest[i];
        const size_t werte = rest[i] == "scale" && !Zwei_Faktoren(rest, i) ? 1 : a->werte;
        if (i + werte >= rest.size())
            return "Aktion " + rest[i] + " ohne ihre Werte";
        i += werte;
    }
    return {};
}

// The whole-contour commands with their values, on the current side and
// under the conditions the window's commands set: moving and rotating need
// a loaded side, mirroring and scaling both.
void Platzieren(Kontext& k, double x, double y)
{
    const Konturtabelle* t = std::as_const(k.z.Kontur).Aktuelle_Tabelle();
    if (k.z.Ansicht.Eine_Seite_aktiv() && t != nullptr && t->Zeilen() >= 1)
        Ergebnis_uebernehmen(k, Kontur_platzieren(*t, x * 1000, y * 1000));
}

void Drehen(Kontext& k, double cx, double cy, double w)
{
    const Konturtabelle* t = std::as_const(k.z.Kontur).Aktuelle_Tabelle();
    if (k.z.Ansicht.Eine_Seite_aktiv() && t != nullptr && t->Zeilen() >= 3)
        Ergebnis_uebernehmen(k, Kontur_drehen(*t, cx * 1000, cy * 1000, w));
}

bool Beide_Seiten_pruefen(Kontext& k)
{
    if (k.z.Ansicht.Beide_Seiten_aktiv())
        return true;
    k.bed.Fehlerhinweis(Eine_Seite_fehlt);
    return false;
}

void Spiegeln(Kontext& k)
{
    const Konturtabelle* t = std::as_const(k.z.Kontur).Aktuelle_Tabelle();
    if (Beide_Seiten_pruefen(k) && t != nullptr)
        Ergebnis_uebernehmen(k, {Kontur_spiegeln(*t), {}});
}

void Skalieren(Kontext& k, double fx, double fy)
{
    const Konturtabelle* t = std::as_const(k.z.Kontur).Aktuelle_Tabelle();
    if (!Beide_Seiten_pruefen(k) || t == nullptr)
        return;
    // Counts as a change even when refused, as the window's Enter does.
    Als_geaendert_markieren(k.z.Kontur);
    Ergebnis_uebernehmen(k, Kontur_skalieren(*t, fx, fy));
}

} // namespace

int Bearbeiten_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Sitzung s(aufruf);
    if (rest.size() < 2)
        return Aufruffehler("edit verlangt DATEI.sto ZIEL.sto und Aktionen");
    if (const std::string falsch = Aktionen_pruefen(rest); !falsch.empty())
        return Aufruffehler(falsch);
    if (const std::string t = Ziel_kollidiert(Mit_Endung(rest[1], ".sto"), {rest[0]}); !t.empty())
        return Aufruffehler(t);
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    if (!s.Oeffnen(rest[0]))
        return s.Abbruch("Die Datei " + rest[0] + " konnte nicht geöffnet werden; es wurde nichts bearbeitet.");
    // The values as the window's entry fields would read them.
    const auto wert = [&](size_t& i) { return Feldwert(rest[++i]); };
    // "undo" and "redo" step through the actions before them as the
    // window's "Rückgängig" and "Wiederholen" do.
    Bearbeitungsverlauf verlauf;
    verlauf.Beobachten(s.z);
    for (size_t i = 2; i < rest.size(); verlauf.Beobachten(s.z), ++i) {
        const std::string& w = rest[i];
        if (w == "undo") {
            verlauf.Rueckgaengig(s.k);
        } else if (w == "redo") {
            verlauf.Wiederholen(s.k);
        } else if (w == "left" || w == "right") {
            Seite_waehlen(s.k, w == "left" ? 0 : 1);
        } else if (w == "point") {
            const auto n = zahl::Streng_Ganzzahl(rest[++i]);
            if (n)
                Aktuellen_Punkt_setzen(s.z.Kontur, *n);
        } else if (w == "pair+") {
            Zuordnung_plus(s.k);
        } else if (w == "pair-") {
            Zuordnung_minus(s.k);
        } else if (w == "delete") {
            Punkt_loeschen(s.k);
        } else if (w == "insert") {
            Punkt_einfuegen(s.k);
        } else if (w == "start") {
            Objekt_anfang_aendern(s.k);
        } else if (w == "reverse") {
            Schneiderichtung_aendern(s.k);
        } else if (w == "next") {
            Punkt_vor(s.k);
        } else if (w == "prev") {
            Punkt_zurueck(s.k);
        } else if (w == "move") {
            const double x = wert(i);
            Platzieren(s.k, x, wert(i));
        } else if (w == "rotate") {
            const double cx = wert(i), cy = wert(i);
            Drehen(s.k, cx, cy, wert(i));
        } else if (w == "mirror") {
            Spiegeln(s.k);
        } else if (w == "scale") {
            const bool zwei = Zwei_Faktoren(rest, i);
            const double fx = wert(i);
            Skalieren(s.k, fx, zwei ? wert(i) : fx);
        } else if (w == "point-move") {
            // A text without a number leaves the point, as the window's
            // fields do.
            const auto x = zahl::Komma_Nachsichtig(rest[++i]);
            const auto y = zahl::Komma_Nachsichtig(rest[++i]);
            if (s.z.Ansicht.Eine_Seite_aktiv() && x && y)
                Punkt_Position_aendern(s.k, *x, *y);
        }
    }
    s.bed.dateien = {rest[1]};
    M_speichern_unter(s.k);
    return s.Ergebnis();
}
