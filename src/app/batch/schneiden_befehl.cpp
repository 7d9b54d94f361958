/*
 * Runs the cut command: it reads an optional stop row and checks that the trace or log does not
 * overwrite the job or its backup. It then hands opening and cutting to the port runner or the
 * GRBL runner as a Batch_Auftrag.
 */
#include "app/batch/befehle.h"

#include "app/batch/schnitt_auftrag.h"
#include "app/batch/sitzung.h"
#include "base/zahlen.h"
#include "contour/sicherungsdatei.h"
#include "motion/schneiden.h"

int Schneiden_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Sitzung s(aufruf);
    std::vector<std::string> dateien;
    // This stays -1 unless --stop-after gives a row of 0 or more.
    int stopp_nach = -1;
    const Befehlsoption stopp{"--stop-after", [&](const std::string* wert) -> std::string {
                                  const auto zeile = wert ? zahl::Streng_Ganzzahl(*wert) : std::nullopt;
                                  if (!zeile || *zeile < 0)
                                      return "--stop-after verlangt eine Zeilennummer ab 0";
                                  stopp_nach = *zeile;
                                  return {};
                              }};
    if (const std::string falsch = Argumente_lesen(rest, {stopp}, dateien); !falsch.empty())
        return Aufruffehler(falsch);
    if (dateien.size() != 2)
        return Aufruffehler("cut verlangt DATEI.sto SPUR");
    // The job file's backup name is checked as well, since the message treats that backup as one
    // this run writes.
    if (const std::string t = Ziel_kollidiert(dateien[1], {dateien[0]}, Sicherungsname(dateien[0])); !t.empty())
        return Aufruffehler(t);
    const std::string& datei = dateien[0];
    // Opening happens inside the runner, after its start-up and trace or log setup, so a job that
    // cannot be opened is reported and refused there.
    const Batch_Auftrag auftrag{[&] {
                                    if (!s.Oeffnen(datei)) {
                                        s.Abbruch("Die Datei " + datei +
                                                  " konnte nicht geöffnet werden; es wurde nicht geschnitten.");
                                        return false;
                                    }
                                    // As if the stop key were pressed once the move to that row ended.
                                    Stopp_nach_Zeile_vormerken(s.z.Bewegung, stopp_nach);
                                    return true;
                                },
                                [&] { return Daten_schneiden(s.k); }};
    if (aufruf.grbl)
        return Grbl_Auftrag_fahren(s, *aufruf.grbl, dateien[1], auftrag);
    return Port_Auftrag_fahren(s, dateien[1], auftrag);
}
