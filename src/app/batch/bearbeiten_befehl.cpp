#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/dateien.h"
#include "base/zahlen.h"
#include "contour/dateibefehle.h"
#include "contour/punktbearbeitung.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/objekt_bearbeiten.h"
#include "mainwindow/punktwahl.h"

#include <algorithm>

namespace {

// The edit commands of the main window, one action each, applied in order
// to the opened job as the window would: the same procedures, the entry
// fields filled with the given texts, then Enter.
struct Aktion {
    const char* wort;
    size_t werte;  // texts that follow the action (the last one optional for "scale")
};

constexpr Aktion Aktionen[] = {
    {"left", 0},   {"right", 0},  {"point", 1},  {"pair+", 0},  {"pair-", 0},      {"delete", 0},
    {"insert", 0}, {"start", 0},  {"reverse", 0}, {"move", 2},  {"rotate", 3},     {"mirror", 0},
    {"scale", 2},  {"next", 0},   {"prev", 0},   {"point-move", 2},
};

int Bearbeiten(Sitzung& s, const std::vector<std::string>& rest)
{
    // A mistyped action is a call error, found before anything is opened.
    for (size_t i = 2; i < rest.size(); ++i) {
        const auto a = std::find_if(std::begin(Aktionen), std::end(Aktionen),
                                    [&](const Aktion& x) { return rest[i] == x.wort; });
        if (a == std::end(Aktionen))
            return Aufruffehler("unbekannte Aktion " + rest[i]);
        size_t werte = a->werte;
        // "scale FX" alone keeps "X = Y skalieren" checked.
        if (rest[i] == "scale" && (i + 2 >= rest.size() || !zahl::Komma_Streng(rest[i + 2])))
            werte = 1;
        if (i + werte >= rest.size())
            return Aufruffehler("Aktion " + rest[i] + " ohne ihre Werte");
        i += werte;
    }
    if (const std::string t = Ziel_kollidiert(Mit_Endung(rest[1], ".sto"), {rest[0]}); !t.empty())
        return Aufruffehler(t);
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    if (!s.Oeffnen(rest[0]))
        return s.Abbruch("Die Datei " + rest[0] + " konnte nicht geöffnet werden; es wurde nichts bearbeitet.");
    Ansichtzustand& a = s.z.Ansicht;
    // A command that opens the entry fields, the fields typed, then Enter.
    const auto mit_feldern = [&](void (*befehl)(Kontext&), size_t& i, std::initializer_list<int> felder) {
        befehl(s.k);
        for (int feld : felder)
            a.Eingabe[feld] = rest[++i];
        Eingabe_geaendert(s.k);
        Eingabe_Taste(s.k, 0, 13);
    };
    for (size_t i = 2; i < rest.size(); ++i) {
        const std::string& w = rest[i];
        if (w == "left" || w == "right") {
            Seite_waehlen(s.k, w == "left" ? 0 : 1);
        } else if (w == "point") {
            const auto n = zahl::Streng_Ganzzahl(rest[++i]);
            const int seite = s.z.Kontur.Aktuelle_Seite;
            if (n && (seite == 0 || seite == 1))
                s.z.Kontur.Aktueller_Punkt[seite] = *n;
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
        } else if (w == "mirror") {
            Objekt_spiegeln(s.k);
        } else if (w == "next") {
            Punkt_vor(s.k);
        } else if (w == "prev") {
            Punkt_zurueck(s.k);
        } else if (w == "move") {
            mit_feldern(Objekt_verschieben, i, {0, 1});
        } else if (w == "point-move") {
            mit_feldern(Punkt_verschieben, i, {0, 1});
        } else if (w == "rotate") {
            mit_feldern(Objekt_drehen, i, {0, 1, 2});
        } else if (w == "scale") {
            const bool beide = i + 2 < rest.size() && zahl::Komma_Streng(rest[i + 2]).has_value();
            Objekt_skalieren(s.k);
            if (a.Bearbeitungsmodus != 8)
                continue;
            if (beide)
                Gleich_skalieren_umschalten(s.k, false);
            a.Eingabe[0] = rest[++i];
            Eingabe_geaendert(s.k);
            if (beide) {
                a.Eingabe[1] = rest[++i];
                Eingabe_geaendert(s.k);
            }
            Eingabe_Taste(s.k, 0, 13);
        }
    }
    s.bed.dateien = {rest[1]};
    M_speichern_unter(s.k);
    return s.Ergebnis();
}


} // namespace

int Bearbeiten_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Sitzung s(aufruf);
    if (rest.size() < 2)
        return Aufruffehler("edit verlangt DATEI.sto ZIEL.sto und Aktionen");
    return Bearbeiten(s, rest);
}
