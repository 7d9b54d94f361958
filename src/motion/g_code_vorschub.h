#pragma once
// The F of each move in the programs for LinuxCNC and GRBL. The two
// controllers measure a feed along different paths: GRBL along the
// four-axis path X Y Z A, LinuxCNC with X Y U V along X Y alone (U V only
// when X Y stand still). The cut program's feed is meant for the carriage
// that travels farther, so each move gets the F that makes that carriage
// run at it on the controller it is written for; or, in inverse time
// (G93), the inverse of the move's duration, which keeps both faces in
// step on any controller. The ".din" program keeps the program's feeds.
#include "motion/g_code_dialekt.h"
#include "motion/schnittprogramm.h"

#include <string>
#include <vector>

struct Maschinendatensatz;

// The F of every step of the program (steps that are no move get the
// program's feed, unused). Positions go in as the writers write them, to a
// tenth of a micrometre; the program starts at the job's origin. In inverse
// time every cutting move takes the duration the port's step timing gives
// it under the feed rule in force (Schrittdauern), a positioning move stays
// per minute.
std::vector<G_Code_Vorschub> G_Code_Vorschuebe(const Schnittprogramm& p, const Maschinendatensatz& m,
                                               G_Code_Dialekt dialekt, Vorschubbezug bezug,
                                               Vorschubregel regel = Vorschubregel::Wie_bisher);

// Writes a program's moves with their feeds, and the switch between G94 and
// G93 before the first move that needs the other one. Starts in G94, the
// controllers' own default.
class G_Code_Fahrten {
public:
    // The writer's dialect and feed mode decide the feeds.
    G_Code_Fahrten(const Schnittprogramm& p, const Maschinendatensatz& m, const G_Code_Schreiber& schreiber,
                   Vorschubregel regel = Vorschubregel::Wie_bisher);
    // The lines of step i, a move.
    void Fahrt(std::string& programm, size_t i);
    // Back to G94 after the last move, when it left G93 in force.
    void Abschluss(std::string& programm);

private:
    const Schnittprogramm& p_;
    const G_Code_Schreiber& schreiber_;
    std::vector<G_Code_Vorschub> vorschuebe_;
    Vorschubbezug stand_ = Vorschubbezug::Pro_Minute;
};
