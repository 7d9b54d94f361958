#pragma once
#include <optional>
#include <string>

struct Gemeinsamer_Zustand;
struct Kontext;
struct Maschinendatensatz;
struct Schnittprogramm;

// The soft limits of a cut: every position the prepared job drives the
// carriages to (block corner, travel height, each contour row) must lie
// within each axis's travel, from the start position 0 to Verfahrweg. The
// refusal names each axis that would leave it, how far and its travel;
// nothing when the job fits.
std::optional<std::string> Verfahrweg_fehler(const Gemeinsamer_Zustand& z);
// The same for any program not (yet) the record's (a calibration cut).
std::optional<std::string> Verfahrweg_fehler(const Schnittprogramm& p, const Maschinendatensatz& m);

// Shows the refusal, if there is one; true when the job may run.
bool Verfahrweg_pruefen(Kontext& k);
