#pragma once
#include "base/achsen.h"

#include <cstdint>
#include <string>
#include <vector>

// The readings of a stopwatch (xTimer): counter at its start and at its last
// stop, and what one reading costs, in ms.
struct xTimer_Stand {
    uint64_t Startzaehler = 0;
    uint64_t Haltzaehler = 0;
    double Korrektur = 0;
};

// How the last cut or simulation ended, for whoever reports it (the batch
// tool's exit status).
enum class Auftragsende {
    Gelaufen,    // ran to its end
    Abgelehnt,   // refused before anything moved; the reason has been shown
    Angehalten,  // stopped as asked: the stop key or button, a signal, --stop-after
    Gestoert,    // ended by a fault: the limit switch, a move beyond the travel,
                 // the board, a wire not confirmed off
};

struct Bewegungszustand {
    Achswerte<double> Schrittzaehler;   // signed step position per axis
    // The machine's real counters while the preview simulates: its passes
    // count their simulated steps, which the carriages never took.
    Achswerte<double> Schrittzaehler_Sicherung;
    double Vorschub = 0;                // mm/min of the next moves
    double Geschwindigkeitsfaktor = 1;  // 0.5 .. 2.0
    bool Vorschau_aktiv = false;        // moves go to the preview, not the port
    Achswerte<double> Schrittzahl;      // absolute steps of the current move
    Achswerte<int16_t> Richtungsbit;    // logical direction output, 0/1
    Achswerte<double> Taktrate;         // rate number at the current feed
    bool Endschalter_ausgeloest = false;
    // The limit switch ended the running job or jog: it ends as after a stop,
    // with its own message. Cleared when the next job or outermost move begins.
    bool Endschalter_Halt = false;
    // The readings of the timer all step loops share.
    xTimer_Stand Zeitgeber;
    // Counts the moves started, so a running move can tell that another one
    // ran nested inside its event handling.
    uint64_t Bewegungsnummer = 0;
    bool Parallel_fahren = true;        // both carriages together, else one at a time

    // Carriage lists of the last cut preparation, in micrometres; index 0
    // left carriage, 1 right carriage.
    std::vector<double> XL2PosStep[2];
    std::vector<double> YL2PosStep[2];

    long Startzeit = 0;                 // Bedienung::Sekundenzaehler at the start
    std::string Schneidezeit_Text;      // "hh:mm:ss"
    // Set while a cut or simulation runs; nested commands check it.
    bool Auftrag_laeuft = false;
    // Moves under way, one nested in another's event handling counted too.
    int Fahrten = 0;

    // The stop key, the stop button or a signal: every step loop ends its
    // move at the next cycle and the job ends where it stands. Cleared when
    // the next job or outermost move begins.
    bool Stopp_angefordert = false;
    // For the batch tool: the stop is requested as soon as the move to this
    // row of the carriage lists has ended; -1 never.
    int Stopp_nach_Zeile = -1;
    // Where the last job stopped: the row it was driving to and the number of
    // rows; Angehalten false when it ran to its end.
    bool Angehalten = false;
    int Angehalten_Zeile = 0, Angehalten_Zeilen = 0;
    // A stop that has more to say than where it stood (a GRBL board's alarm
    // or refusal, the carriages' place it reported): the message and its
    // title; Angehalten_Warnung when the wire may still heat.
    std::string Angehalten_Text, Angehalten_Titel;
    bool Angehalten_Warnung = false;
    // Set with the stop by whoever ended the job for a fault rather than on
    // request.
    bool Angehalten_Stoerung = false;
    Auftragsende Letztes_Auftragsende = Auftragsende::Gelaufen;

    // Progress of the running job, for the status bar: contour row and
    // share of the path, the remaining time as text, and when the display
    // was last brought up to date (counter of the steady clock).
    bool Fortschritt_sichtbar = false;
    int Fortschritt_Zeile = 0, Fortschritt_Zeilen = 0;
    double Fortschritt_Anteil = 0;
    std::string Restzeit_Text;
    uint64_t Fortschritt_Start = 0, Fortschritt_gezeigt = 0;
    double Geschaetzte_Sekunden = 0;    // the cut-time estimate of the preparation
    // A job run step by step from its cut program knows its remaining time:
    // the seconds of the steps after the running one, that step's own
    // seconds and when it began (steady clock), all at speed factor 1.
    // Without (the GRBL stream) the time passed is extrapolated.
    bool Restzeit_aus_Programm = false;
    double Restzeit_danach = 0, Schritt_Sekunden = 0;
    uint64_t Schritt_Beginn = 0;
};
