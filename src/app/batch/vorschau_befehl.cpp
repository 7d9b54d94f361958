#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/ui/bildflaeche.h"
#include "preview/vorschaufenster.h"

#include <memory>

namespace {

struct Vorschauwahl {
    std::string datei, ausgabe;
    Bedienung::Groesse bildschirm{1920, 1080};
    std::string simulation;  // "", "fast" or "slow"
};

constexpr const char* Verlangt = "preview verlangt DATEI.sto AUSGABE";

} // namespace

int Vorschau_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Vorschauwahl w;
    size_t n = 0;
    for (size_t j = 0; j < rest.size(); ++j) {
        const std::string& a = rest[j];
        if (a == "--screen") {
            const auto g = j + 1 < rest.size() ? Groesse_lesen(rest[++j]) : std::nullopt;
            if (!g)
                return Aufruffehler("--screen verlangt BREITExHÖHE in Pixeln");
            w.bildschirm = *g;
        } else if (a == "--simulate") {
            if (j + 1 >= rest.size() || (rest[j + 1] != "fast" && rest[j + 1] != "slow"))
                return Aufruffehler("--simulate verlangt fast oder slow");
            w.simulation = rest[++j];
        } else if (a.rfind("--", 0) == 0) {
            return Aufruffehler("unbekannte Option " + a);
        } else if (n++ == 0) {
            w.datei = a;
        } else if (n == 2) {
            w.ausgabe = a;
        } else {
            return Aufruffehler(Verlangt);
        }
    }
    if (n != 2)
        return Aufruffehler(Verlangt);
    if (const std::string t = Ziel_kollidiert(w.ausgabe, {w.datei}); !t.empty())
        return Aufruffehler(t);

    std::unique_ptr<Bildflaeche> bild;
    if (!Bild_bereitstellen(w.ausgabe, bild))
        return 1;
    Sitzung s(aufruf, nullptr, bild.get());
    s.bed.bildschirm = w.bildschirm;
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    if (!s.Oeffnen(w.datei))
        return s.Abbruch("Die Datei " + w.datei + " konnte nicht geöffnet werden; es wurde nichts gezeichnet.");

    // What the menu item, the window's opening and its first activation do.
    s.vorschauprotokoll.Leeren();
    Daten_schneiden_Vorschau(s.k);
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
    return Zeichnung_schreiben(s, bild.get(), s.vorschauprotokoll, w.ausgabe);
}
