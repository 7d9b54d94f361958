#pragma once
#include "base/zustand/konturtabelle.h"
#include "contour/konturoperationen.h"

#include <optional>
#include <string>
#include <utility>

struct Kontext;

// Whole-contour geometry of one side: place, rotate, mirror, scale. Each takes
// a table and plain values and gives back the changed table, or the reason
// it was refused (then nothing may change). Lengths in µm. Row 0 is the
// offset row that places the contour, the last row the end row; the rows
// between are the contour. A table without contour rows comes back as it was.

struct Geometrieergebnis {
    std::optional<Konturtabelle> Tabelle;  // none when refused
    std::string Ablehnung;                 // the refusal as the user reads it
};

// A result no cut file could hold (or read back) is refused with this text.
extern const char* const Ausserhalb_des_Zahlenbereichs;

// The offset row set to (x, y).
Geometrieergebnis Kontur_platzieren(const Konturtabelle& t, double x, double y);

// A point turned about the origin by w degrees: its polar angle cut to
// 0.001 degree, the result rounded down to whole micrometres.
std::pair<double, double> Punkt_drehen(double w, double x, double y);
// The centre of a rotation, given relative to the offset row, in the work
// area: rounded down to whole micrometres.
std::pair<double, double> Drehpunkt(const Konturtabelle& t, double cx, double cy);
// Turned by w degrees about the centre (cx, cy) relative to the offset row;
// the contour is then shifted so that it starts at 0 in X and Y, and the
// offset row takes up that shift, so the centre stays where it was (never
// below 0). Needs at least one contour row.
Geometrieergebnis Kontur_drehen(const Konturtabelle& t, double cx, double cy, double w);

// Left to right within the contour's extent (0 to its largest X).
Konturtabelle Kontur_spiegeln(const Konturtabelle& t);

// Scaled by fx and fy percent, each contour value first cut to whole µm.
Geometrieergebnis Kontur_skalieren(const Konturtabelle& t, double fx, double fy);

// The largest value of the contour rows in the column, starting from 0.
double Groesster_Wert(const Konturtabelle& t, Spalte spalte);

// The result for the current side: a refusal is shown as an error, changing
// nothing; else the table is replaced and the job counts as changed. Whether
// it was taken.
bool Ergebnis_uebernehmen(Kontext& k, Geometrieergebnis e);
