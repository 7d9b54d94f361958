#pragma once
// Turning the two face contours into the two carriage lists of a cut job or a
// G-code export. The steps run in the order declared here; each works on the
// tables as the step before left them.
#include "base/zustand/konturtabelle.h"
#include "config/fugenmodell.h"
#include "motion/seitengeschwindigkeit.h"

#include <optional>
#include <string>
#include <vector>

struct Kontext;
struct Materialdaten;
struct Gemeinsamer_Zustand;

// Carriage lists: index 0 left carriage, 1 right carriage, micrometres.
using Schlittenlisten = std::vector<double>[2];

// Removes row r of two consecutive equal contour rows; the row that moves up
// is not compared again, so three equal rows leave two. The end row takes no
// part. Touches X, Y and Objekt_L only.
void Doppelte_Punkte_entfernen(Konturtabelle& t);

// Fills L_Laenge, L_G_Laenge and L_Prozentanteil afresh: segment lengths, and
// per pairing group the running length and its share of the group in percent
// (100 throughout a group of zero length).
void Laengen_berechnen(Konturtabelle& t);

// Number of pairing groups as Laengen_berechnen forms them; 0 without contour rows.
int Gruppen_zaehlen(const Konturtabelle& t);

enum class Angleichung { Gelungen, Links_zu_kurz, Rechts_zu_kurz };

// Gives both sides rows at the same percentages (rounded to four places) by
// inserting placeholder rows: empty cells except the percentage of the other
// side. Needs the length columns. When the merge runs past the last row of a
// side, both tables are left as they were and that side is reported.
Angleichung Seiten_angleichen(Konturtabelle& links, Konturtabelle& rechts);

// The larger of the two sides' cutting times in whole minutes: path length in
// whole micrometres per segment, at v_schneiden mm/min. v_schneiden must not be 0.
double Schneidezeit_schaetzen(const Konturtabelle& links, const Konturtabelle& rechts,
                              double v_schneiden);

// Fills X and Y of every placeholder run between its neighbouring rows by
// percentage, floored to whole micrometres. False when a run lies between
// equal percentages (the table may then be partly filled).
bool Platzhalter_interpolieren(Konturtabelle& t);

// Extends the straight wire through each pair of face points (offset rows
// added) to the two carriage planes, truncated to whole micrometres.
// Row 0 of every list is 0. m.Blocklaenge must not be 0.
void Schlittenpositionen_berechnen(const Konturtabelle& links, const Konturtabelle& rechts,
                                   const Materialdaten& m, Schlittenlisten& x, Schlittenlisten& y);

// Shifts X and Y of both carriages so that no driven row (1..n-2) is negative;
// row 0 then holds the shift, the end row stays as it is.
void Nullpunkt_verschieben(Schlittenlisten& x, Schlittenlisten& y);

// The whole preparation, from duplicate points to the shift to the origin, on
// the contour tables of the record: the merged tables replace them and the carriage lists are filled; with the
// preview active its field Bearbeitungszeit_Text shows the time estimate. Tables the merge
// cannot handle and machine data that would divide by zero are reported in a
// message box and change nothing: the result is then false. `zeitregel`
// times the moves for the face speeds of the speed-dependent kerf: the
// rule the machine will run them by (the feed rule in force when none is
// given; a G-code program that runs the lead carriage at the set feed gives
// Vorschubregel::Genau).
bool Schnitt_vorbereiten(Kontext& k, std::optional<Vorschubregel> zeitregel = std::nullopt);

// The prepared job: the faces merged and moved by the kerf (rows as the
// carriage lists), the carriage lists, the time estimate in minutes.
struct Vorbereiteter_Auftrag {
    Konturtabelle flaechen[2];
    Schlittenlisten x, y;
    double minuten = 0;
};
// Schnitt_vorbereiten without touching the record or saying anything: the
// refusal it would show, or nothing.
std::optional<std::string> Auftrag_vorbereiten(const Gemeinsamer_Zustand& z, Vorbereiteter_Auftrag& a,
                                               std::optional<Vorschubregel> zeitregel = std::nullopt);

// The job as drawn, without any kerf: both faces merged (rows as the
// carriage lists), the carriage lists, the time estimate in minutes, and the
// speed of the wire at each face on every contour move of its program.
struct Gezeichneter_Lauf {
    Konturtabelle flaechen[2];
    Schlittenlisten x, y;
    double minuten = 0;
    // Beyond the travel the job is not timed and has no speeds: the cut
    // refuses it anyway.
    bool im_verfahrweg = true;
    std::vector<Seitenstrecke> strecken;
};
// On copies of the record's tables; the refusal the cut would show, or
// nothing.
std::optional<std::string> Gezeichnet_vorbereiten(const Gemeinsamer_Zustand& z, Gezeichneter_Lauf& lauf,
                                                  std::optional<Vorschubregel> zeitregel = std::nullopt);

// The half-kerf (µm) of every row's segment on one face (0 left, 1 right)
// under the speed model, indexed by row, `zeilen` entries; rows without a
// contour move get 0.
std::vector<double> Halbe_Fugen(const std::vector<Seitenstrecke>& strecken, const Fugenkurve& kurve, int seite,
                                int zeilen);
