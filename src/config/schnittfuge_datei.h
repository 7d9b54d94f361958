#pragma once
// The kerf widths live in a file of their own in the configuration folder,
// so the three configuration files keep their format exactly. Lines
// "Name=Wert" with a decimal point, ended by carriage return and line feed:
//
//   Schnittfuge_links=0.8
//   Schnittfuge_rechts=1.2
//   Offene_Kontur=links
//
// Widths in mm, 0 = off; Offene_Kontur is "links" or "rechts" of the cutting
// direction. Blank lines, lines starting with ";" or "[" and unknown names
// are passed over; a missing file or a missing name keeps the default.

struct Kontext;

inline constexpr const char* Schnittfuge_Datei = "Kelvaro_Schnittfuge.INI";

// At start-up. A missing file is the normal case and says nothing; a value
// that is no number from 0 on, or a side other than links/rechts, is shown
// and keeps its default, so the cut never runs with a kerf nobody set.
void Schnittfuge_lesen(Kontext& k);

// When the material dialog's change is confirmed. With the defaults and no
// file yet, nothing is written: the folder stays as it was for everyone who
// does not use the kerf. A failed write is shown; the values stay in memory.
void Schnittfuge_schreiben(Kontext& k);
