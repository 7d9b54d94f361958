#pragma once
#include <string>
#include <vector>

// `preview DATEI.sto AUSGABE [--screen BxH] [--simulate fast|slow]`: the job
// opened as "&Öffnen" does, then "Daten schneiden Vorschau" on a screen of
// that size, optionally a simulation, then "Zurück". A ".png" gets the
// drawing area as shown at the end, any other name the record of what the
// preview drew.
int Vorschau_befehl(const std::string& verzeichnis, const std::vector<std::string>& rest);
