/*
 * Each function writes straight into the contour state, checking nothing beyond whether a side is
 * chosen.
 */
#include "contour/konturzustand_aendern.h"

#include <utility>

void Seite_setzen(Konturzustand& c, Konturseite seite) { c.Aktuelle_Seite = seite; }

void Aktuellen_Punkt_setzen(Konturzustand& c, int zeile)
{
    if (c.Seite_gewaehlt())
        c.Aktueller_Punkt[c.Seitennr()] = static_cast<int16_t>(zeile);
}

void Als_geaendert_markieren(Konturzustand& c) { c.Daten_geaendert = true; }

void Tabellen_einsetzen(Konturzustand& c, Konturtabelle (&tabellen)[2])
{
    // The tables are moved, so the caller's array is left moved-from.
    for (int s = 0; s < 2; ++s)
        c.Tabelle[s] = std::move(tabellen[s]);
}
