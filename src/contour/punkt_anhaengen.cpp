#include "base/kontext.h"
#include "contour/konturoperationen.h"

bool Punkt_anhaengen(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    Konturtabelle& t = c.Tabelle[c.Aktuelle_Seite];
    if (t.Zeilen() >= Konturtabelle::Max_Zeilen)
        return false;
    t.Zeile_anhaengen(c.HPGL_X, c.HPGL_Y, 0);
    c.Daten_geaendert = true;
    k.z.Ansicht.Seite_geladen(c.Aktuelle_Seite);
    return true;
}
