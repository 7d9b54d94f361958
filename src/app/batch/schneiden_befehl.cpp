#include "app/batch/befehle.h"

#include "app/batch/grbl_befehl.h"
#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "app/signale.h"
#include "base/zahlen.h"
#include "contour/sicherungsdatei.h"
#include "motion/schneiden.h"

namespace {

// The cut on the simulated port, its writes traced. SIGTERM, SIGINT and
// SIGHUP, and a trace that cannot be written any more, stop it as the stop
// key does: the wire off and the drivers asleep first, then the stop message
// and exit status 1.
int Port_schneiden_befehl(Sitzung& s, const std::string& datei, const std::string& spur, int stopp_nach)
{
    Signale_abfangen signale;
    Programmstart(s.k);
    if (!s.Start_in_Ordnung() || !s.Spur_oeffnen(spur))
        return 1;
    if (!s.Oeffnen(datei))
        return s.Abbruch("Die Datei " + datei + " konnte nicht geöffnet werden; es wurde nicht geschnitten.");
    // As if the stop key were pressed once the move to that row ended.
    Stopp_nach_Zeile_vormerken(s.z.Bewegung, stopp_nach);
    // The trace holds what the cut writes, not the start-up's idle bytes.
    s.Spur_beginnen();
    s.bed.bei_ereignissen = [&s] {
        if (Signal_gekommen() != 0 || s.Spur_fehlerhaft())
            Stopp_anfordern(s.k);
    };
    if (Signal_gekommen() == 0)
        Daten_schneiden(s.k);
    s.bed.bei_ereignissen = nullptr;
    const bool spur_abgerissen = s.Spur_fehlerhaft();
    const bool spur_ok = s.Spur_schliessen();
    if (spur_abgerissen)
        s.Abbruch("Die Spur " + spur + " ließ sich nicht weiter schreiben; der Schnitt wurde deshalb angehalten.");
    if (Signal_gekommen() != 0)
        return s.Abbruch(Signal_Text(Signal_gekommen()));
    return spur_ok ? s.Auftragsergebnis() : 1;
}


} // namespace

int Schneiden_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Sitzung s(aufruf);
    std::vector<std::string> dateien;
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
    if (const std::string t = Ziel_kollidiert(dateien[1], {dateien[0]}, Sicherungsname(dateien[0])); !t.empty())
        return Aufruffehler(t);
    if (aufruf.grbl)
        return Grbl_schneiden_befehl(s, *aufruf.grbl, dateien[0], dateien[1], stopp_nach);
    return Port_schneiden_befehl(s, dateien[0], dateien[1], stopp_nach);
}
