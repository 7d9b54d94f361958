#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "contour/sicherungsdatei.h"
#include "motion/g_code.h"

int G_Code_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Sitzung s(aufruf);
    std::vector<std::string> dateien;
    // The option, not the target's extension, names the dialect: without
    // it a target "x.ngc" still gives "x.din", as it always did.
    G_Code_Dialekt dialekt = G_Code_Dialekt::Din;
    for (size_t j = 0; j < rest.size(); ++j) {
        if (rest[j] == "--dialect") {
            const auto gewaehlt = j + 1 < rest.size() ? G_Code_Dialekt_namens(rest[++j]) : std::nullopt;
            if (!gewaehlt)
                return Aufruffehler("--dialect verlangt din, linuxcnc oder grbl");
            dialekt = *gewaehlt;
        } else if (rest[j].rfind("--", 0) == 0) {
            return Aufruffehler("unbekannte Option " + rest[j]);
        } else {
            dateien.push_back(rest[j]);
        }
    }
    if (dateien.size() != 2)
        return Aufruffehler("gcode verlangt DATEI.sto ZIEL.din");
    if (const std::string t =
            Ziel_kollidiert(G_Code_Dateiname(dateien[1], dialekt), {dateien[0]}, Sicherungsname(dateien[0]));
        !t.empty())
        return Aufruffehler(t);
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    if (!s.Oeffnen(dateien[0]))
        return s.Abbruch("Die Datei " + dateien[0] + " konnte nicht geöffnet werden; es wurde kein G-Code geschrieben.");
    // The save dialog answered with the target, so its name is completed
    // as the window's dialog would have it.
    s.bed.dateien = {dateien[1]};
    const bool geschrieben = G_Code_Speichern(s.k, dialekt);
    return geschrieben ? s.Ergebnis() : 1;
}
