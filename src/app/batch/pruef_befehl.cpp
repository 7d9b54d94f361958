#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "motion/pruefbericht.h"

#include <iostream>

int Pruef_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    for (const std::string& a : rest)
        if (a.rfind("--", 0) == 0)
            return Aufruffehler("unbekannte Option " + a);
    if (rest.size() != 1)
        return Aufruffehler("check verlangt DATEI.sto");
    const std::string& datei = rest[0];

    Sitzung s(aufruf);
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    if (!s.Oeffnen(datei))
        return s.Abbruch("Die Datei " + datei + " konnte nicht geöffnet werden; es wurde nichts geprüft.");
    // The report of the job as opened: the preparation runs on copies, no
    // backup is written and nothing is said on the way; its refusals are
    // lines of the report.
    const Pruefbericht bericht = Pruefbericht_erstellen(s.z);
    std::cout << Pruefbericht_Text(bericht, '\n') << '\n';
    std::cout.flush();
    if (!std::cout)
        return 1;
    return bericht.schneidbar ? s.Ergebnis() : 1;
}
