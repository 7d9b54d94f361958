#pragma once
#include <string>

struct Kontext;

// Whole-contour commands of the current side: move, rotate, mirror, scale.
// They run the edit modes and entry fields of the contour view; the geometry
// itself is the contour layer's (contour/konturgeometrie.h).

// An entry field's text as the commands read it: its leading number ("," as
// separator); nothing usable (empty, a lone "-", a number too large) counts
// as 0.
double Feldwert(const std::string& text);

// F11 "Objekt verschieben" (Bearbeitung::Verschieben): the fields hold the placement in mm.
void Objekt_verschieben(Kontext& k);
// Enter in Bearbeitung::Verschieben: the fields become the offset row.
void Objekt_Ursprung_setzen(Kontext& k);
// Left release in Bearbeitung::Verschieben: the contour's origin goes to the released point.
void Objekt_Ursprung_aus_Maus(Kontext& k);

// F12 "Objekt drehen" (Bearbeitung::Drehen): centre fields relative to the offset row,
// angle field in degrees.
void Objekt_drehen(Kontext& k);
void Drehkreuz_aus_Eingabe(Kontext& k);
void Drehpunkt_aus_Maus(Kontext& k);
// Enter in Bearbeitung::Drehen.
void Drehung_ausfuehren(Kontext& k);

// "Objekt spiegeln": left to right within the contour's extent.
void Objekt_spiegeln(Kontext& k);

// "Opjekt skalieren" (Bearbeitung::Skalieren): percentages in the fields, the new size
// previewed in the position display.
void Objekt_skalieren(Kontext& k);
// The check box "X = Y skalieren" was clicked.
void Gleich_skalieren_umschalten(Kontext& k, bool an);
// An entry field's text changed (the preview in Bearbeitung::Skalieren).
void Eingabe_geaendert(Kontext& k);
// Enter in Bearbeitung::Skalieren.
void Skalierung_ausfuehren(Kontext& k);
