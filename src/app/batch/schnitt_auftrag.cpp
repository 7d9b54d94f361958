#include "app/batch/schnitt_auftrag.h"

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

int Port_Auftrag_fahren(Sitzung& s, const std::string& spur, const Batch_Auftrag& auftrag)
{
    Signale_abfangen signale;
    Programmstart(s.k);
    if (!s.Start_in_Ordnung() || !s.Spur_oeffnen(spur))
        return 1;
    if (!auftrag.vorbereiten())
        return 1;
    // The trace holds what the cut writes, not the start-up's idle bytes.
    s.Spur_beginnen();
    s.bed.bei_ereignissen = [&s] {
        if (Signal_gekommen() != 0 || s.Spur_fehlerhaft())
            Stopp_anfordern(s.k);
    };
    if (Signal_gekommen() == 0)
        auftrag.fahren();
    s.bed.bei_ereignissen = nullptr;
    const bool spur_abgerissen = s.Spur_fehlerhaft();
    const bool spur_ok = s.Spur_schliessen();
    if (spur_abgerissen)
        s.Abbruch("Die Spur " + spur + " ließ sich nicht weiter schreiben; der Schnitt wurde deshalb angehalten.");
    if (Signal_gekommen() != 0)
        return s.Abbruch(Signal_Text(Signal_gekommen()));
    return spur_ok ? s.Auftragsergebnis() : 1;
}

int Grbl_Auftrag_fahren(Sitzung& s, const Maschinenverbindung& v, const std::string& protokoll,
                        const Batch_Auftrag& auftrag)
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
    if (auftrag.vorbereiten()) {
        // A log that cannot be written any more stops the job as a signal does.
        s.bed.bei_ereignissen = [&s, &log] {
            if (Signal_gekommen() != 0 || !log)
                Stopp_anfordern(s.k);
        };
        const bool geschnitten = Signal_gekommen() == 0 && auftrag.fahren();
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
