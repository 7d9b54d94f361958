#pragma once
// The cut program: the ordered steps of a prepared job, built once from the
// carriage lists and the material and machine data. The port driver, the
// G-code writers, the soft-limit check and the time figures all read it, so
// the sequence of approach, travel height, plunge, contour, retract and
// return exists in one place only (Schnittprogramm_bauen).
#include "base/zustand/kalibrierschnitt.h"
#include "base/zustand/konfiguration.h"

#include <optional>
#include <string>
#include <vector>

struct Gemeinsamer_Zustand;
struct Maschinendatensatz;
struct Konfiguration;
struct Materialdaten;

// Where the four axes stand or go, micrometres from the job's origin.
struct Schnittlage {
    double XL = 0, YL = 0, XR = 0, YR = 0;
};

enum class Vorschubart { Positionieren, Schneiden };

// How the parallel-port driver measures a move. It moves relative to where
// it holds the axes to be (its Lage), not to the targets: the step counters
// hold whole steps, and the rows are measured from them so that rounding
// and lost steps do not add up. Each move says which axes it drives from
// that Lage and how the Lage is taken afterwards; the targets stay the
// planned absolute places the other back ends write.
enum class Portachsen {
    Alle,         // all four: target - Lage
    Nur_X,        // X target - Lage, Y stays where it is
    Nur_Y,        // Y target - Lage, X stays
    Hub_Y,        // Y up by the program's travel height, X stays
};
enum class Lage_danach {
    Zaehlerstand,       // where the counters say the axes are
    Zaehlerstand_ganz,  // the same cut down to whole micrometres (after each row)
    Gefahren,           // the Lage before plus the distance commanded
};

struct Schnittschritt {
    enum class Art { Fahrt, Draht, Meldung, Verweilen };
    // What a message announces: the G-code export writes the material stop
    // in its place; the others it leaves out.
    enum class Anlass { Am_Material, Ueber_Start, Draht_ein, Draht_aus };

    Art art = Art::Fahrt;
    // Fahrt
    Schnittlage ziel;
    double vorschub = 0;  // mm/min
    Vorschubart vorschubart = Vorschubart::Positionieren;
    int zeile = -1;  // the carriage-list row the move ends on; -1 approach, retract, return
    Portachsen portachsen = Portachsen::Alle;
    Lage_danach danach = Lage_danach::Zaehlerstand;
    // Draht
    bool an = false;
    // Meldung: the text as the message box shows it (lines split by '\r')
    std::string text;
    Anlass anlass = Anlass::Am_Material;
    // Verweilen
    double sekunden = 0;
    // The row the job counts as standing at once this step has run: a stop
    // after it is reported at this row, and `erreicht` says whether the
    // step has reached it (the batch tool's --stop-after).
    int stand = 0;
    bool erreicht = false;
};

// Where the export and the machines differ on purpose.
enum class Heizen {
    Am_ersten_Punkt,  // the port and the GRBL stream: over the first point, before the plunge
    Auf_Anfahrhoehe,  // the G-code export: at travel height above the block corner, before moving over
};

struct Schnittprogramm {
    std::vector<Schnittschritt> schritte;
    double anfahrhoehe = 0;  // µm above the block corner: the rise of the approach
    int letzte = 0;          // the last contour row driven
};

// The program of the prepared carriage lists (at least three rows each;
// fewer give an empty program).
Schnittprogramm Schnittprogramm_bauen(const Gemeinsamer_Zustand& z, Heizen heizen = Heizen::Am_ersten_Punkt);
// The same of carriage lists that are not (yet) the record's: the
// preparation times the drawn job before it offsets it.
Schnittprogramm Schnittprogramm_bauen(const std::vector<double> (&x)[2], const std::vector<double> (&y)[2],
                                      const Konfiguration& konfig, Heizen heizen = Heizen::Am_ersten_Punkt);

// What is wrong with a calibration cut in this block, or nothing: a speed
// outside 1 ... 32767 mm/min, no speed at all, a depth not above 0 or
// below the block, a spacing not above 0, slots beyond the block's width.
std::optional<std::string> Kalibrierschnitt_Fehler(const Kalibrierschnitt& k, const Materialdaten& material);

// The calibration cut's program, from the block's front lower corner as the
// job's origin: up to travel height, over the first slot, the wire on (and
// `vorheizen` seconds of pre-heat), then for the i-th speed the slot at
// X = (i + 1) * abstand, from the top surface down by `tiefe` and back up
// at that speed (both carriages together, row i + 1), between the slots at
// travel height at the positioning feed; the wire off, and home.
Schnittprogramm Kalibrierprogramm_bauen(const Kalibrierschnitt& k, const Materialdaten& material,
                                        const Maschinendatensatz& m, double vorheizen);

// The port driver's rules for a move (Portachsen, Lage_danach): the
// distances it drives from where it holds the axes to be (`lage`), and
// where it holds them afterwards, given where the counters then say they
// stand (`zaehlerstand`, µm).
Schnittlage Portweg(const Schnittschritt& s, const Schnittlage& lage, double anfahrhoehe);
Schnittlage Lage_nach(Lage_danach danach, const Schnittlage& lage, const Schnittlage& weg,
                      const Schnittlage& zaehlerstand);

// The seconds of each step as the port runs the program at speed factor 1
// (wire and messages take none): each move measured by the port's rules
// from step counters that count the steps the step rule gives, timed as its
// cycles times the period of the machine's output form. No output form
// moves nothing and takes no time.
// `regel` the port's feed rule in force.
std::vector<double> Schrittdauern(const Schnittprogramm& p, const Maschinendatensatz& m,
                                  Vorschubregel regel = Vorschubregel::Wie_bisher);
double Gesamtdauer(const std::vector<double>& dauern);

// The program as text, one step a line (kelvaro-batch program).
std::string Schnittprogramm_Text(const Schnittprogramm& p, const Maschinendatensatz& m,
                                 Vorschubregel regel = Vorschubregel::Wie_bisher);
