#include "base/kontext.h"
#include "contour/konturoperationen.h"

void Seite_zuruecksetzen(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    const int s = c.Seitennr();
    if (s == -1) {
        k.z.Ansicht.Seiten_gesperrt();
        k.z.Ansicht.Eingabemodus_beenden();
        k.anz.Bild_loeschen();
        c.Daten_geaendert = false;
        c.Tabelle[0].Alles_leeren();
        c.Tabelle[1].Alles_leeren();
        return;
    }
    if (s != 0 && s != 1)
        return;
    c.Tabelle[s].Punkte_leeren();
    // Pairing against a replaced contour means nothing: the other side keeps
    // only the mark of its last point.
    Konturtabelle& andere = c.Tabelle[1 - s];
    const int n = andere.Zeilen();
    if (n > 1) {
        for (int r = 1; r <= n - 2; ++r)
            andere.Objekt_L[r] = 0;
        andere.Objekt_L[n - 2] = 1;
    }
    c.Tabelle[s].Laengen_leeren();
}
