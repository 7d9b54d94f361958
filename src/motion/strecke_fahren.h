#pragma once
#include "base/achsen.h"
#include "base/schrittplan.h"
#include "base/schrittsenke.h"
#include "base/zustand/konfiguration.h"
#include "motion/schrittzaehlung.h"

struct Gemeinsamer_Zustand;
struct Maschinendatensatz;
struct Kontext;

// One straight move of all four axes by relative distances in micrometres,
// started and ended together. Returns when the move is done, or at once when
// the limit switch ends it; callers read the step counters to learn where the
// axes are. Machine data that would divide by zero are refused with a message
// and nothing moves; so is a move whose target leaves an axis's travel, which
// in a job ends the job as a stop does, with the reason in Angehalten_Text.
void Strecke_fahren(Kontext& k, double dXL, double dYL, double dXR, double dYR);

// Rate numbers of all four axes at the current feed, and the lead axis: the
// larger axis of the carriage with the longer path in steps; ties go to the
// right carriage and to the Y axis.
Achse Leitachse_waehlen(Gemeinsamer_Zustand& z);

// Spreads the step counts of the current move over the lead axis's cycles.
Schrittplan Interpolation_vorbereiten(const Gemeinsamer_Zustand& z, Achse leitachse);

// The same rules on plain values, for figures computed ahead of a move: the
// rate numbers at a feed (mm/min, at least 0.01), the lead axis of absolute
// step counts, and the plan of those counts.
Achswerte<double> Taktraten(const Maschinendatensatz& m, double vorschub);
Achse Leitachse(const Achswerte<double>& schrittzahl);
Schrittplan Schrittplan_berechnen(const Achswerte<double>& schrittzahl, const Achswerte<double>& taktrate,
                                  Achse leitachse);
// Under Vorschubregel::Genau: the cycle length that moves the lead carriage
// (the one with the longer path, in mm of the distances commanded) at exactly
// `vorschub` mm/min over the plan's cycles. The step rule otherwise.
void Vorschubregel_anwenden(Schrittplan& plan, Vorschubregel regel, const Maschinendatensatz& m,
                            const Achswerte<double>& schrittzahl, double vorschub);

// The real output: direction/step pulses or unipolar phases, by the machine's
// output form; any other form moves nothing and counts nothing.
class Portsenke final : public Schrittsenke {
public:
    void Schritte(Kontext& k, const Schrittplan& plan) override;
};

// Hands the plan to the preview's sink while the preview is active, else to
// the port's.
void Schritte_ausgeben(Kontext& k, const Schrittplan& plan);
