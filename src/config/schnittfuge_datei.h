#pragma once
// The kerf widths live in a file of their own in the configuration folder,
// so the three configuration files keep their format exactly. Lines
// "Name=Wert" with a decimal point, ended by carriage return and line feed:
//
//   Schnittfuge_links=0.8
//   Schnittfuge_rechts=1.2
//   Offene_Kontur=links
//   Fugenmodell=Geschwindigkeit
//   Messpunkte=40:1.6;80:1.1;160:0.8
//   Vorheizen=5
//   Vorschubregel=genau
//   Drahtdehnung_max=2
//
// Widths in mm, 0 = off; Offene_Kontur is "links" or "rechts" of the cutting
// direction. Fugenmodell "fest" takes the two widths, "Geschwindigkeit" the
// kerf fitted to the measured pairs of speed (mm/min) and width (mm).
// Vorheizen in seconds, Vorschubregel "wie_bisher" or "genau", the wire
// length change the preflight check lets pass in mm. Blank lines, lines
// starting with ";" or "[" and unknown names are passed over; a missing file
// or a missing name keeps the default.
#include "config/fugenmodell.h"

#include <optional>
#include <vector>
#include <string>

struct Kontext;
struct Gemeinsamer_Zustand;


inline constexpr const char* Schnittfuge_Datei = "Kelvaro_Schnittfuge.INI";

// At start-up. A missing file is the normal case and says nothing; a value
// that is no number from 0 on, or a side other than links/rechts, is shown
// and keeps its default, so the cut never runs with a kerf nobody set.
// Measured points that cannot be read or give no usable model are shown
// too; the speed model then stays chosen but refuses every job
// (Fugenmodell_fehler) until the points are mended.
void Schnittfuge_lesen(Kontext& k);

// When the material dialog's change is confirmed. With the defaults and no
// file yet, nothing is written: the folder stays as it was for everyone who
// does not use the kerf. A failed write is shown; the values stay in memory.
void Schnittfuge_schreiben(Kontext& k);

// "Fugenbreiten eintragen": measured points that give a model become the
// speed model in force, and the kerf file is written with them. A refused
// model is shown and changes nothing; false then.
bool Messpunkte_eintragen(Kontext& k, const std::vector<Messpunkt>& punkte);

// With the speed model chosen: why no job may run with it ("In PFAD ist
// Messpunkte unbrauchbar: ..."), nothing when it can be used or the fixed
// kerf is chosen.
std::optional<std::string> Fugenmodell_fehler(const Gemeinsamer_Zustand& z);
// The fitted curve of the speed model in force; nothing with the fixed kerf
// or a refused model.
std::optional<Fugenkurve> Fugenkurve_in_Kraft(const Gemeinsamer_Zustand& z);
