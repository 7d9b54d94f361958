#include "app/batch/grbl_befehl.h"

#include "app/batch/sitzung.h"
#include "app/grbl_anschluss.h"
#include "app/programmstart.h"
#include "config/verbindung_datei.h"
#include "motion/schneiden.h"
#include "platform/seriell/serielle_leitung.h"

#include <QCoreApplication>

#include <csignal>
#include <fstream>
#include <memory>

namespace {

volatile std::sig_atomic_t signal_gekommen = 0;

extern "C" void Signal_merken(int) { signal_gekommen = 1; }

// The signals' handlers for as long as the job runs.
struct Signale_abfangen {
    Signale_abfangen()
    {
        signal_gekommen = 0;
        vorher_term = std::signal(SIGTERM, Signal_merken);
        vorher_int = std::signal(SIGINT, Signal_merken);
        vorher_hup = std::signal(SIGHUP, Signal_merken);
    }
    ~Signale_abfangen()
    {
        std::signal(SIGTERM, vorher_term);
        std::signal(SIGINT, vorher_int);
        std::signal(SIGHUP, vorher_hup);
    }
    Signale_abfangen(const Signale_abfangen&) = delete;
    Signale_abfangen& operator=(const Signale_abfangen&) = delete;
    void (*vorher_term)(int);
    void (*vorher_int)(int);
    void (*vorher_hup)(int);
};

} // namespace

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
    std::ofstream log(protokoll, std::ios::binary | std::ios::trunc);
    if (!log)
        return s.Abbruch("Das Protokoll " + protokoll + " lässt sich nicht schreiben; es wurde nicht geschnitten.");
    Programmstart(s.k);
    Grbl_Anschluss anschluss([](const Maschinenverbindung& w, std::string& fehler) {
        return Serielle_Leitung_oeffnen(w.Geraet, w.Baud, Verbindung_Text(w), fehler);
    });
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
        s.z.Bewegung.Stopp_nach_Zeile = stopp_nach;
        Signale_abfangen signale;
        s.bed.bei_ereignissen = [&s] {
            if (signal_gekommen != 0)
                Stopp_anfordern(s.k);
        };
        const bool geschnitten = Daten_schneiden(s.k);
        s.bed.bei_ereignissen = nullptr;
        // The stop of --stop-after ends like the port's cut; an alarm, a
        // refused line, a lost board, a stop by a signal or a wire the board
        // did not confirm off is a failure.
        const Bewegungszustand& b = s.z.Bewegung;
        const bool gestoert = b.Angehalten && (b.Angehalten_Titel != "Schneiden abgebrochen" ||
                                               b.Angehalten_Warnung || signal_gekommen != 0);
        ergebnis = !geschnitten || gestoert ? 1 : s.Ergebnis();
    }
    Programmende(s.k);
    anschluss.Trennen(s.k);
    if (!log.flush())
        return s.Abbruch("Das Protokoll " + protokoll + " wurde nicht vollständig geschrieben.");
    return ergebnis;
}
