#include "contour/punktbearbeitung.h"

#include "base/kontext.h"
#include "contour/konturoperationen.h"

#include <algorithm>

const char* const Eine_Seite_fehlt = "Eine Seite Wurde nicht Importiert";

namespace {


// The current side, when it is one.
int Seite(const Kontext& k) { return k.z.Kontur.Seite_gewaehlt() ? k.z.Kontur.Seitennr() : -1; }

// The pairing commands need both sides loaded.
bool Beide_Seiten_da(Kontext& k)
{
    k.z.Ansicht.Eingabemodus_beenden();
    if (k.z.Ansicht.Beide_Seiten_aktiv())
        return true;
    k.bed.Fehlerhinweis(Eine_Seite_fehlt);
    return false;
}

// Side s's current point for pairing: none (silently) or its last point (with
// the message) refuse; true when it can take part.
bool Zuordnungspunkt(Kontext& k, int s, const char* endpunkt_meldung)
{
    const int p = k.z.Kontur.Aktueller_Punkt[s];
    const int letzter = k.z.Kontur.Tabelle[s].Zeilen() - 2;
    if (p <= 0 || p > letzter)
        return false;
    if (p == letzter) {
        k.bed.Hinweis(endpunkt_meldung);
        return false;
    }
    return true;
}

// Delete and insert begin alike: the edit mode ends; with nothing loaded the
// rotation frame is hidden and nothing else happens. The side to edit, or -1.
int Punktbearbeitung_beginnen(Kontext& k)
{
    k.z.Ansicht.Eingabemodus_beenden();
    if (!k.z.Ansicht.Eine_Seite_aktiv()) {
        k.z.Ansicht.Drehen_zeigen(false);
        return -1;
    }
    const int s = Seite(k);
    if (s >= 0)
        k.z.Kontur.Daten_geaendert = true;
    return s;
}

// The start point and direction commands begin alike, once a side is loaded:
// the data count as changed before anything is checked.
int Objektbearbeitung_beginnen(Kontext& k)
{
    k.z.Kontur.Daten_geaendert = true;
    k.z.Ansicht.Eingabemodus_beenden();
    return Seite(k);
}

} // namespace

void Zuordnung_plus(Kontext& k)
{
    if (!Beide_Seiten_da(k))
        return;
    const char* const endpunkt = "Endpunkte können nicht Zugeordnet werden";
    if (Zuordnungspunkt(k, 0, endpunkt) && Zuordnungspunkt(k, 1, endpunkt)) {
        for (int s = 0; s < 2; ++s) {
            Konturtabelle& t = k.z.Kontur.Tabelle[s];
            for (int r = k.z.Kontur.Aktueller_Punkt[s]; r <= t.Zeilen() - 2; ++r)
                ++t.Objekt_L[r];
        }
        // The job changed: without this the program would end without asking.
        k.z.Kontur.Daten_geaendert = true;
    }
    k.anz.Bild_zeichnen();
}

void Zuordnung_minus(Kontext& k)
{
    if (!Beide_Seiten_da(k))
        return;
    int32_t marke[2];
    for (int s = 0; s < 2; ++s) {
        if (!Zuordnungspunkt(k, s, "Endpunkte können nicht entfernt werden")) {
            k.anz.Bild_zeichnen();
            return;
        }
        marke[s] = k.z.Kontur.Tabelle[s].Objekt_L[k.z.Kontur.Aktueller_Punkt[s]];
        if (marke[s] == 1) {
            k.bed.Hinweis("Startpunkt kann nicht entfernt werden aus zuordnund");
            k.anz.Bild_zeichnen();
            return;
        }
    }
    if (marke[0] != marke[1]) {
        k.bed.Hinweis("Die Strecken haben nicht die gleiche zuordnung");
        k.anz.Bild_zeichnen();
        return;
    }
    for (int s = 0; s < 2; ++s) {
        Konturtabelle& t = k.z.Kontur.Tabelle[s];
        for (int r = 1; r <= t.Zeilen() - 2; ++r)
            if (t.Objekt_L[r] >= marke[s])
                t.Objekt_L[r] = std::max(t.Objekt_L[r] - 1, 0);
    }
    k.z.Kontur.Daten_geaendert = true;
    k.anz.Bild_zeichnen();
}

void Punkt_loeschen(Kontext& k)
{
    const int s = Punktbearbeitung_beginnen(k);
    if (s < 0)
        return;
    Konturtabelle& t = k.z.Kontur.Tabelle[s];
    int16_t& p = k.z.Kontur.Aktueller_Punkt[s];
    // A current point left over from a longer contour names no row.
    if (p > 0 && p <= t.Zeilen() - 2) {
        t.Zeile_entfernen(p);
        --p;
        // Its last point gone, the side holds no contour any more.
        if (t.Zeilen() - 2 < 1)
            k.z.Ansicht.Seite_geleert(s);
    }
    k.anz.Bild_zeichnen();
}

void Punkt_einfuegen(Kontext& k)
{
    const int s = Punktbearbeitung_beginnen(k);
    if (s < 0)
        return;
    Konturtabelle& t = k.z.Kontur.Tabelle[s];
    const int p = k.z.Kontur.Aktueller_Punkt[s];
    // Without a current point the new row would go before the offset row.
    if (p >= 1 && p <= t.Zeilen() - 2) {
        double x = 0, y = 0;
        int32_t marke = 0;
        if (p > 1) {
            x = t.X[p - 1] + (t.X[p] - t.X[p - 1]) / 2;
            y = t.Y[p - 1] + (t.Y[p] - t.Y[p - 1]) / 2;
            marke = t.Objekt_L[p - 1];
        }
        if (t.Zeilen() < Konturtabelle::Max_Zeilen)
            t.Zeile_einfuegen(p, x, y, marke);
    }
    k.anz.Bild_zeichnen();
}

void Objekt_anfang_aendern(Kontext& k)
{
    if (!k.z.Ansicht.Eine_Seite_aktiv())
        return;
    const int s = Objektbearbeitung_beginnen(k);
    if (s >= 0) {
        Konturtabelle& t = k.z.Kontur.Tabelle[s];
        const int n = t.Zeilen();
        const int p = k.z.Kontur.Aktueller_Punkt[s];
        // Closed contours of two points or more only (a single point would be
        // replaced by the end row), with a current point among them; the
        // marks stay at their row numbers.
        if (n >= 4 && p >= 1 && p <= n - 2 && t.X[n - 2] == t.X[1] && t.Y[n - 2] == t.Y[1]) {
            t.X.insert(t.X.begin() + (n - 1), t.X[2]);
            t.Y.insert(t.Y.begin() + (n - 1), t.Y[2]);
            t.Y.erase(t.Y.begin() + 1);
            t.X.erase(t.X.begin() + 1);
        }
    }
    k.anz.Bild_zeichnen();
}

void Schneiderichtung_aendern(Kontext& k)
{
    if (!k.z.Ansicht.Eine_Seite_aktiv())
        return;
    const int s = Objektbearbeitung_beginnen(k);
    if (s >= 0) {
        Konturtabelle& t = k.z.Kontur.Tabelle[s];
        const int n = t.Zeilen();
        if (n >= 3) {
            std::reverse(t.X.begin() + 1, t.X.begin() + (n - 1));
            std::reverse(t.Y.begin() + 1, t.Y.begin() + (n - 1));
        }
    }
    k.anz.Bild_zeichnen();
}

bool Punkt_Position_aendern(Kontext& k, double x_mm, double y_mm)
{
    Konturzustand& c = k.z.Kontur;
    Konturtabelle* t = c.Aktuelle_Tabelle();
    const int p = t != nullptr ? c.Aktueller_Punkt[c.Seitennr()] : 0;
    // Without a current point, or with a number too large, nothing changes.
    if (p < 1 || p > t->Zeilen() - 2)
        return false;
    t->X[p] = x_mm * 1000 - t->X[0];
    t->Y[p] = y_mm * 1000 - t->Y[0];
    c.Daten_geaendert = true;
    return true;
}
