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
    const Befehlsoption wahl{"--dialect", [&](const std::string* wert) -> std::string {
                                 const auto gewaehlt = wert ? G_Code_Dialekt_namens(*wert) : std::nullopt;
                                 if (!gewaehlt)
                                     return "--dialect verlangt din, linuxcnc oder grbl";
                                 dialekt = *gewaehlt;
                                 return {};
                             }};
    if (const std::string falsch = Argumente_lesen(rest, {wahl}, dateien); !falsch.empty())
        return Aufruffehler(falsch);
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
