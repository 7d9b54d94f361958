#include "app/kontext.h"
#include "contour/konturoperationen.h"
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/ebenen.h"
#include "mainwindow/eingabemodus.h"

void Seite_zuruecksetzen(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    const int s = c.Aktuelle_Seite;
    if (s == -1) {
        Ebenen_sperren(k);
        Eingabemodus_beenden(k);
        Bild_loeschen(k);
        c.Daten_geaendert = 0;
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
