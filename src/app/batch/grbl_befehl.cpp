#include "app/batch/grbl_befehl.h"

#include "app/signale.h"
#include "app/batch/sitzung.h"
#include "motion/grbl_anschluss.h"
#include "app/programmstart.h"
#include "config/verbindung_datei.h"
#include "motion/schneiden.h"
#include "platform/seriell/serielle_leitung.h"

#include <QCoreApplication>

#include <fstream>
#include <memory>

int Grbl_schneiden_befehl(Sitzung& s, const Maschinenverbindung& v, const std::string& datei,
                          const std::string& protokoll, int stopp_nach)
{
    // The serial port's notifiers want an application object, even though
    // the line is only ever waited on.
    int argc = 1;
    char name[] = "kelvaro-batch";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> anwendung;
    if (QCoreApplication::instance() == nullptr)
        anwendung = std::make_unique<QCoreApplication>(argc, argv);
    // From here on the terminating signals stop the job rather than the tool.
    Signale_abfangen signale;
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    std::ofstream log(protokoll, std::ios::binary | std::ios::trunc);
    if (!log)
        return s.Abbruch("Das Protokoll " + protokoll + " lässt sich nicht schreiben; es wurde nicht geschnitten.");
    Grbl_Anschluss anschluss(Grbl_Leitung_oeffnen);
    // Flushed line by line: a run that is killed keeps what it did.
    anschluss.Protokoll_setzen([&log](const std::string& zeile) { log << zeile << '\n' << std::flush; });
    std::string fehler;
    if (!anschluss.Verbinden(s.k, v, fehler)) {
        anschluss.Trennen(s.k);
        return s.Abbruch("Die GRBL-Steuerung an " + Verbindung_Text(v) + " antwortet nicht: " + fehler +
                         " Es wurde nicht geschnitten.");
    }
    int ergebnis = 1;
    if (!s.Oeffnen(datei)) {
        s.Abbruch("Die Datei " + datei + " konnte nicht geöffnet werden; es wurde nicht geschnitten.");
    } else {
        Stopp_nach_Zeile_vormerken(s.z.Bewegung, stopp_nach);
        // A log that cannot be written any more stops the job as a signal does.
        s.bed.bei_ereignissen = [&s, &log] {
            if (Signal_gekommen() != 0 || !log)
                Stopp_anfordern(s.k);
        };
        const bool geschnitten = Signal_gekommen() == 0 && Daten_schneiden(s.k);
        s.bed.bei_ereignissen = nullptr;
        // The stop of --stop-after ends like the port's cut; an alarm, a
        // refused line, a lost board, a stop by a signal or a wire the board
        // did not confirm off is a failure.
        ergebnis = !geschnitten || Signal_gekommen() != 0 ? 1 : s.Auftragsergebnis();
    }
    Programmende(s.k);
    anschluss.Trennen(s.k);
    if (!log.flush())
        return s.Abbruch("Das Protokoll " + protokoll + " wurde nicht vollständig geschrieben.");
    if (Signal_gekommen() != 0)
        return s.Abbruch(Signal_Text(Signal_gekommen()));
    return ergebnis;
}
