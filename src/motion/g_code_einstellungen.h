#pragma once
// The settings of the LinuxCNC and GRBL programs live in a file of their own
// in the configuration folder, so the three configuration files keep their
// format exactly. Lines "Name=Wert" with a decimal point:
//
//   Drahtleistung=1000
//   Bahntoleranz=0.05
//   Vorschubart=G94
//
// Vorschubart=G93 writes the cutting moves in inverse time (each F the
// inverse of the move's duration in minutes, as the port's step timing
// runs it), which keeps the two faces in step on any controller that
// knows G93.
//
// Blank lines, lines starting with ";" or "[" and unknown names are passed
// over; a missing file or a missing name keeps the default.
#include "motion/g_code_dialekt.h"

#include <optional>

struct Kontext;

inline constexpr const char* G_Code_Einstellungsdatei = "Kelvaro_GCode.INI";

// The settings for an export. A file that cannot be read, a value that is
// no number or is negative, or a Vorschubart other than G94 and G93, is
// shown and gives nothing: a wrong wire power must not slip into a program
// unnoticed.
std::optional<G_Code_Einstellungen> G_Code_Einstellungen_lesen(Kontext& k);
