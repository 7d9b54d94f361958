/*
 * Runs the program command: it opens a job file, repeats the checks a cut would make in the same
 * order, and writes the resulting cut program as text to the output file.
 */
#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/dateien.h"
#include "motion/maschinendaten_pruefen.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittprogramm.h"
#include "motion/verfahrweg_pruefen.h"

int Programm_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    // The command takes no options, so any argument starting with -- is an unknown option.
    for (const std::string& a : rest)
        if (a.rfind("--", 0) == 0)
            return Aufruffehler("unbekannte Option " + a);
    if (rest.size() != 2)
        return Aufruffehler("program verlangt DATEI.sto AUSGABE");
    const std::string& datei = rest[0];
    const std::string& ausgabe = rest[1];
    // This is checked before the session starts, so an output that names the input is never opened
    // for writing.
    if (const std::string t = Ziel_kollidiert(ausgabe, {datei}); !t.empty())
        return Aufruffehler(t);

    Sitzung s(aufruf);
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    if (!s.Oeffnen(datei))
        return s.Abbruch("Die Datei " + datei + " konnte nicht geöffnet werden; es wurde kein Programm geschrieben.");
    // The checks of a cut, in its order, without its backup: the program is
    // that of the job the cut would run, or none.
    const Konturzustand& c = s.z.Kontur;
    // Each of the two tables needs more than one row; otherwise the job is missing a side.
    if (c.Tabelle[0].Zeilen() <= 1 || c.Tabelle[1].Zeilen() <= 1)
        return s.Abbruch("Eine Seite Wurde nicht Importiert");
    if (const auto fehler = Maschinendaten_fehler(s.z))
        return s.Abbruch(*fehler);
    if (!Schnitt_vorbereiten(s.k))
        return 1;
    if (const auto fehler = Verfahrweg_fehler(s.z))
        return s.Abbruch(*fehler);
    const Schnittprogramm programm = Schnittprogramm_bauen(s.z);
    if (const auto fehler = Dateiinhalt_schreiben(ausgabe, Schnittprogramm_Text(programm, s.z.Konfig.Maschine, s.z.Konfig.Fuge.Regel))) {
        Fehler_melden(s.k, *fehler);
        return 1;
    }
    return s.Ergebnis();
}
