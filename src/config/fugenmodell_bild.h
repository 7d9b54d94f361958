#pragma once
// The small plot of the kerf model in the material dialog: the measured
// points and the fitted curve, kerf over speed, drawn on the program's own
// drawing surface so the window shows it and tests read what was drawn.
#include "base/zustand/konfiguration.h"
#include "config/fugenmodell.h"

#include <optional>
#include <vector>

class Zeichenflaeche;

// Draws into the area 0..breite x 0..hoehe (drawing units): speed to the
// right from 0, kerf upwards from 0, the curve held flat beyond the measured
// speeds as the model holds it.
void Fugenmodell_zeichnen(Zeichenflaeche& f, const std::vector<Messpunkt>& punkte,
                          const std::optional<Fugenkurve>& kurve, double breite, double hoehe);
