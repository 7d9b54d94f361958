#include "base/kontext.h"
#include "contour/konturoperationen.h"

bool Punkt_anhaengen(Kontext& k, double x, double y)
{
    Konturzustand& c = k.z.Kontur;
    Konturtabelle& t = c.Tabelle[c.Seitennr()];
    if (t.Zeilen() >= Konturtabelle::Max_Zeilen)
        return false;
    t.Zeile_anhaengen(x, y, 0);
    c.Daten_geaendert = true;
    k.z.Ansicht.Seite_geladen(c.Seitennr());
    return true;
}

void Import_abschliessen(Kontext& k, int seite)
{
    Konturzustand& c = k.z.Kontur;
    Konturtabelle& t = c.Tabelle[seite];
    const int n = t.Zeilen();
    if (n - 2 > 1)
        t.Objekt_L[n - 2] = 1;
    // A current point past the new contour would let later edits run past
    // the table.
    int16_t& punkt = c.Aktueller_Punkt[seite];
    if (punkt < 1 || punkt > n - 2)
        punkt = 0;
    k.anz.Bild_zeichnen();
}
