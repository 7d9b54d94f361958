/*
 * Runs the batch `preview` command. It reads the `--screen` and `--simulate` options into a
 * `Vorschauwahl` and checks for exactly two file names. It refuses an output that
 * `Ziel_kollidiert` reports as clashing with the input. `Vorschau_zeichnen` then builds a session
 * on a drawing surface, runs the program start and calls the opening callback. It drives the
 * preview in a fixed order (load, activate, optional simulation, back) and writes what was drawn.
 */
#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/ui/bildflaeche.h"
#include "preview/vorschaufenster.h"

#include <memory>

Vorschauwahl::Optionen Vorschauwahl::Optionen_lesen()
{
    // Each handler gets the option's value, or null when none follows, and returns an error text,
    // empty on success. The handlers write into this object, so the options must not outlive it.
    return {{{"--screen",
             [this](const std::string* wert) -> std::string {
                 const auto g = wert ? Groesse_lesen(*wert) : std::nullopt;
                 if (!g)
                     return "--screen verlangt BREITExHÖHE in Pixeln";
                 bildschirm = *g;
                 return {};
             }},
            {"--simulate", [this](const std::string* wert) -> std::string {
                 // Only the exact words are accepted: "Fast" or a missing value gives the error.
                 if (!wert || (*wert != "fast" && *wert != "slow"))
                     return "--simulate verlangt fast oder slow";
                 simulation = *wert;
                 return {};
             }}}};
}

int Vorschau_zeichnen(const Batch_Aufruf& aufruf, const Vorschauwahl& w, const std::string& ausgabe,
                      const std::function<bool(Sitzung&)>& oeffnen)
{
    std::unique_ptr<Bildflaeche> bild;
    // Without a drawing surface for the output name, the command ends with 1 before any session
    // exists.
    if (!Bild_bereitstellen(ausgabe, bild))
        return 1;
    Sitzung s(aufruf, nullptr, bild.get());
    s.bed.bildschirm = w.bildschirm;
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    // Whatever the start-up put into the preview record is dropped, so the output holds only what
    // follows the opening.
    s.vorschauprotokoll.Leeren();
    if (!oeffnen(s))
        return 1;
    // What the window's creation and its first activation do.
    Vorschau_laden(s.k);
    Vorschau_aktiviert(s.k);
    if (!w.simulation.empty()) {
        HScroll1_geaendert(s.k, 200);
        if (w.simulation == "fast")
            Vorschau_schnell(s.k);
        else
            Vorschau_langsam(s.k);
    }
    Vorschau_zurueck(s.k);
    // The writer's result becomes the command's exit code.
    return Zeichnung_schreiben(s, bild.get(), s.vorschauprotokoll, ausgabe);
}

int Vorschau_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Vorschauwahl w;
    std::vector<std::string> dateien;
    const Vorschauwahl::Optionen optionen = w.Optionen_lesen();
    if (const std::string falsch = Argumente_lesen(rest, {optionen[0], optionen[1]}, dateien); !falsch.empty())
        return Aufruffehler(falsch);
    // For example "preview a.sto" alone, or with a third name, is a usage error.
    if (dateien.size() != 2)
        return Aufruffehler("preview verlangt DATEI.sto AUSGABE");
    const std::string& datei = dateien[0];
    const std::string& ausgabe = dateien[1];
    if (const std::string t = Ziel_kollidiert(ausgabe, {datei}); !t.empty())
        return Aufruffehler(t);
    return Vorschau_zeichnen(aufruf, w, ausgabe, [&datei](Sitzung& s) {
        // Returning false makes `Vorschau_zeichnen` end with 1 before any preview step, so no
        // output is written.
        if (!s.Oeffnen(datei)) {
            s.Abbruch("Die Datei " + datei + " konnte nicht geöffnet werden; es wurde nichts gezeichnet.");
            return false;
        }
        // The menu item "Daten schneiden Vorschau".
        Daten_schneiden_Vorschau(s.k);
        return true;
    });
}
