/*
 * Turns mouse and key events of the contour view into changes of the view and contour state. A
 * move tracks the cross-hair and position display and draws the inverting rubber-band figures. A
 * press records the start and may grab the current point. A release zooms, switches side on the
 * right button, or finishes what the current edit mode needs, then redraws. F6 to F8 step and grab
 * the current point, and the entry fields' keys pass through Eingabe_Taste, where Enter applies
 * the mode. Rows 1 to n-2 are the points these functions pick.
 */
#include "mainwindow/punktwahl.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/konturzustand_aendern.h"
#include "contour/punktbearbeitung.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/objekt_bearbeiten.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Enter = 13;

const Konturtabelle* Aktuelle_Tabelle(const Kontext& k) { return k.z.Kontur.Aktuelle_Tabelle(); }

// Only these two states mean a point is held; after a missed press the state is Keiner, which
// blocks both dragging and placing.
bool Punkt_gegriffen(const Ansichtzustand& a)
{
    return a.Punkt_Zustand == Punktgriff::Mittelpunkt || a.Punkt_Zustand == Punktgriff::Endpunkt;
}

int Aktueller_Punkt(const Kontext& k) { return k.z.Kontur.Aktueller_Punkt[k.z.Kontur.Seitennr()]; }

// Absolute millimetres of row r, the offset row added.
double Zeile_mm_X(const Konturtabelle& t, int r) { return (t.X[0] + t.X[r]) / 1000; }
double Zeile_mm_Y(const Konturtabelle& t, int r) { return (t.Y[0] + t.Y[r]) / 1000; }

Farbe Schwarz() { return Palettenfarbe(0); }

// All four sides are drawn in inverting mode, so drawing the same rectangle a second time erases
// it. Zoomrahmen_zeichnen relies on that.
void Rahmenlinien(Zeichenflaeche& b, double x1, double y1, double x2, double y2)
{
    b.Linie(x1, y1, x2, y1, Schwarz(), Stiftmodus::Invertieren, Linienart::Gepunktet);
    b.Linie(x2, y1, x2, y2, Schwarz(), Stiftmodus::Invertieren, Linienart::Gepunktet);
    b.Linie(x2, y2, x1, y2, Schwarz(), Stiftmodus::Invertieren, Linienart::Gepunktet);
    b.Linie(x1, y2, x1, y1, Schwarz(), Stiftmodus::Invertieren, Linienart::Gepunktet);
}

// Draws the lines from one or two stored neighbours to the mouse. They are inverting like the
// rectangle, so a second call at the same place wipes them.
void Gummilinien(Kontext& k, bool zwei, double x, double y)
{
    const Ansichtzustand& a = k.z.Ansicht;
    k.bild.Linie(a.Nachbar_X, a.Nachbar_Y, x, y, Schwarz(), Stiftmodus::Invertieren, Linienart::Strich_Punkt_Punkt);
    if (zwei)
        k.bild.Linie(a.Nachbar2_X, a.Nachbar2_Y, x, y, Schwarz(), Stiftmodus::Invertieren,
                     Linienart::Strich_Punkt_Punkt);
}

// Steps the current point and centres it; `neu` gets the current point and
// the row count.
void Punkt_weiterschalten(Kontext& k, int (*neu)(int c, int n))
{
    k.z.Ansicht.Eingabemodus_beenden();
    if (!k.z.Ansicht.Eine_Seite_aktiv())
        return;
    const Konturtabelle* t = Aktuelle_Tabelle(k);
    // Fewer than 3 rows leaves no row between the offset row and the last row to step to.
    if (t == nullptr || t->Zeilen() < 3)
        return;
    Aktuellen_Punkt_setzen(k.z.Kontur, neu(Aktueller_Punkt(k), t->Zeilen()));
    Punkt_zentrieren(k);
}

} // namespace

void Maus_bewegt(Kontext& k, int taste, float x, float y)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Maus_X = x;
    a.Maus_Y = y;
    a.Maustaste = static_cast<int16_t>(taste);
    // The cross-hair and the display never go below 0 mm.
    if (a.Maus_X < 50)
        a.Maus_X = 50;
    a.Fadenkreuz_X = a.Maus_X;
    a.X_Pos_Text = zahl::Dialogtext(Maus_mm_X(a, a.Maus_X));
    if (a.Maus_Y > a.Nullpunkt_Y)
        a.Maus_Y = a.Nullpunkt_Y;
    a.Fadenkreuz_Y = a.Maus_Y;
    a.Y_Pos_Text = zahl::Dialogtext(Maus_mm_Y(a, a.Maus_Y));
    // With the left button held and no mode open, the drag paints the rectangle that the release
    // uses to zoom or to pick a point.
    if (a.Bearbeitungsmodus == Bearbeitung::Keine && taste == 1)
        Zoomrahmen_zeichnen(k);
    if (a.Bearbeitungsmodus == Bearbeitung::Punkt_verschieben && Punkt_gegriffen(a) && taste == 1) {
        // While a grabbed point is dragged, the fields follow the display text. The release then
        // places the point there through Punkt_Position_setzen.
        a.Eingabe[0] = a.X_Pos_Text;
        a.Eingabe[1] = a.Y_Pos_Text;
        Gummiband_zeichnen(k, a.Punkt_Zustand == Punktgriff::Mittelpunkt);
    }
    if (a.Bearbeitungsmodus == Bearbeitung::Drehen && taste == 1)
        a.Drehkreuz_an_Maus();
}

void Maus_gedrueckt(Kontext& k, int, float x, float y)
{
    Ansichtzustand& a = k.z.Ansicht;
    // The press point also seeds the previous mouse position that the rubber-band figures erase
    // from.
    a.Druck_X = a.Maus_X_alt = x;
    a.Druck_Y = a.Maus_Y_alt = y;
    if (a.Bearbeitungsmodus == Bearbeitung::Punkt_verschieben)
        Punkt_greifen(k);
}

void Maus_losgelassen(Kontext& k, int taste, float x, float y)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Los_X = a.Maus_X = x;
    a.Los_Y = a.Maus_Y = y;
    a.Maustaste = static_cast<int16_t>(taste);
    if (a.Zoomzeiger) {
        // A plain click zooms about the centre; the rectangle below it then
        // falls under the smallest size and changes nothing.
        if (a.Los_X == a.Druck_X && a.Los_Y == a.Druck_Y)
            Zoom_plus_Mitte(k);
        Zoom_Rahmen(k, a.Druck_X, a.Druck_Y, a.Los_X, a.Los_Y);
        // The zoom pointer lasts for one release only.
        a.Zoomzeiger = false;
    }
    // The right button switches to the other side when that side holds data. It leaves every edit
    // mode and returns here, so no left-button action follows.
    if (taste == 2) {
        const int s = k.z.Kontur.Seitennr();
        int neu = -1;
        if (s == 1 && a.Seite_aktiv[0])
            neu = 0;
        else if (s == 0 && a.Seite_aktiv[1])
            neu = 1;
        if (neu >= 0) {
            Seite_waehlen(k, neu);
            a.Bearbeitungsmodus = Bearbeitung::Keine;
            a.Punkt_Zustand = Punktgriff::Keiner;
            a.Eingabemodus_beenden();
            Bild_zeichnen(k);
            return;
        }
    }
    if (taste == 1 && a.Bearbeitungsmodus == Bearbeitung::Keine)
        Punkt_im_Rahmen_waehlen(k);
    if (taste == 1 && a.Bearbeitungsmodus == Bearbeitung::Drehen)
        Drehpunkt_aus_Maus(k);
    if (taste == 1 && a.Bearbeitungsmodus == Bearbeitung::Verschieben)
        Objekt_Ursprung_aus_Maus(k);
    if (taste == 1 && a.Bearbeitungsmodus == Bearbeitung::Punkt_verschieben && Punkt_gegriffen(a))
        Punkt_Position_setzen(k);
    // Every release not taken by the side switch ends with a full redraw.
    Bild_zeichnen(k);
}

void Zoom_mit_Maus(Kontext& k)
{
    k.z.Ansicht.Zoomzeiger = true;
}

void Zoomrahmen_zeichnen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    // The old rectangle is drawn again, which erases it, only when the mouse has moved since the
    // last call.
    if (a.Maus_X != a.Maus_X_alt || a.Maus_Y != a.Maus_Y_alt)
        Rahmenlinien(k.bild, a.Druck_X, a.Druck_Y, a.Maus_X_alt, a.Maus_Y_alt);
    Rahmenlinien(k.bild, a.Druck_X, a.Druck_Y, a.Maus_X, a.Maus_Y);
    a.Maus_X_alt = a.Maus_X;
    a.Maus_Y_alt = a.Maus_Y;
}

void Gummiband_zeichnen(Kontext& k, bool zwei_nachbarn)
{
    Ansichtzustand& a = k.z.Ansicht;
    if (a.Maus_X != a.Maus_X_alt || a.Maus_Y != a.Maus_Y_alt)
        Gummilinien(k, zwei_nachbarn, a.Maus_X_alt, a.Maus_Y_alt);
    Gummilinien(k, zwei_nachbarn, a.Maus_X, a.Maus_Y);
    a.Maus_X_alt = a.Maus_X;
    a.Maus_Y_alt = a.Maus_Y;
}

void Punkt_im_Rahmen_waehlen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    if (!a.Eine_Seite_aktiv())
        return;
    const Konturtabelle* t = Aktuelle_Tabelle(k);
    if (t == nullptr)
        return;
    const double x1 = Maus_mm_X(a, a.Druck_X), x2 = Maus_mm_X(a, a.Los_X);
    const double y1 = Maus_mm_Y(a, a.Druck_Y), y2 = Maus_mm_Y(a, a.Los_Y);
    const double x_min = std::min(x1, x2), x_max = std::max(x1, x2);
    const double y_min = std::min(y1, y2), y_max = std::max(y1, y2);
    // Only rows 1 to n-2 are searched, in row order, so among several points inside the rectangle
    // the lowest row number wins.
    for (int i = 1; i <= t->Zeilen() - 2; ++i) {
        const double x = Zeile_mm_X(*t, i), y = Zeile_mm_Y(*t, i);
        if (x > x_min && x < x_max && y > y_min && y < y_max) {
            Aktuellen_Punkt_setzen(k.z.Kontur, i);
            a.Punkt_Zustand = Punktgriff::Mittelpunkt;
            return;
        }
    }
}

void Punkt_vor(Kontext& k)
{
    // After the last pickable row n-2 comes 1 again: with n = 6, c = 4 gives 1 and c = 2 gives 3.
    Punkt_weiterschalten(k, [](int c, int n) { return c > n - 3 ? 1 : c + 1; });
}

void Punkt_zurueck(Kontext& k)
{
    // Before row 1 comes n-2: with n = 6, c = 1 gives 4.
    Punkt_weiterschalten(k, [](int c, int n) { return c > 1 ? c - 1 : n - 2; });
}

void Punkt_verschieben(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    if (!a.Eine_Seite_aktiv())
        return;
    // The job is marked changed as soon as the mode opens, before any point moves.
    Als_geaendert_markieren(k.z.Kontur);
    a.Koordinaten_sichtbar = true;
    a.Bearbeitungsmodus = Bearbeitung::Punkt_verschieben;
    const Konturtabelle* t = Aktuelle_Tabelle(k);
    // With no table, c is 0, so the range check fails before t is used.
    const int c = t != nullptr ? Aktueller_Punkt(k) : 0;
    if (c > 0 && c <= t->Zeilen() - 2) {
        a.Eingabe[0] = zahl::Dialogtext(Zeile_mm_X(*t, c));
        a.Eingabe[1] = zahl::Dialogtext(Zeile_mm_Y(*t, c));
        a.Eingabefokus_X = true;
    }
    Bild_zeichnen(k);
}

void Punkt_greifen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    if (!a.Eine_Seite_aktiv())
        return;
    // The grab is cleared first, so a press that misses the point leaves nothing grabbed.
    a.Punkt_Zustand = Punktgriff::Keiner;
    const Konturtabelle* t = Aktuelle_Tabelle(k);
    if (t == nullptr)
        return;
    const int c = Aktueller_Punkt(k);
    const int n = t->Zeilen();
    if (c < 1 || c > n - 2)
        return;
    const double mx = Maus_mm_X(a, a.Druck_X), my = Maus_mm_Y(a, a.Druck_Y);
    const double px = Zeile_mm_X(*t, c), py = Zeile_mm_Y(*t, c);
    // The press must fall inside a square reaching 0.5 mm from the point on each axis, with the
    // bounds excluded.
    if (!(px - 0.5 < mx && mx < px + 0.5 && py - 0.5 < my && my < py + 0.5))
        return;
    // An inner point gets both neighbours for the rubber band. Row 1 uses row 2 as its only
    // neighbour, and the remaining case (row n-2) uses the row before it.
    int nachbar = 0, nachbar2 = -1;
    if (1 < c && c < n - 2) {
        a.Punkt_Zustand = Punktgriff::Mittelpunkt;
        nachbar = c - 1;
        nachbar2 = c + 1;
    } else if (c == 1) {
        a.Punkt_Zustand = Punktgriff::Endpunkt;
        nachbar = 2;
    } else {
        a.Punkt_Zustand = Punktgriff::Endpunkt;
        nachbar = c - 1;
    }
    // Neighbours are kept in drawing units so each move can draw the lines without converting
    // again.
    a.Nachbar_X = static_cast<float>(Zeichen_X(a, Zeile_mm_X(*t, nachbar)));
    a.Nachbar_Y = static_cast<float>(Zeichen_Y(a, Zeile_mm_Y(*t, nachbar)));
    if (nachbar2 >= 0) {
        a.Nachbar2_X = static_cast<float>(Zeichen_X(a, Zeile_mm_X(*t, nachbar2)));
        a.Nachbar2_Y = static_cast<float>(Zeichen_Y(a, Zeile_mm_Y(*t, nachbar2)));
    }
}

void Punkt_Position_setzen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    // A field without a number, or no current point: Enter changes nothing.
    const auto x = zahl::Komma_Nachsichtig(a.Eingabe[0]);
    const auto y = zahl::Komma_Nachsichtig(a.Eingabe[1]);
    // Punkt_Position_aendern decides whether there is a point to move; only a change it accepts
    // ends the mode and redraws.
    if (!x || !y || !Punkt_Position_aendern(k, *x, *y))
        return;
    a.Eingabemodus_beenden();
    Bild_zeichnen(k);
}

int Eingabe_Taste(Kontext& k, int, int taste)
{
    // Enter runs the action of whichever mode is open; with no mode it does nothing beyond the
    // filtering below.
    if (taste == Enter) {
        switch (k.z.Ansicht.Bearbeitungsmodus) {
        case Bearbeitung::Drehen: Drehung_ausfuehren(k); break;
        case Bearbeitung::Verschieben: Objekt_Ursprung_setzen(k); break;
        case Bearbeitung::Punkt_verschieben: Punkt_Position_setzen(k); break;
        case Bearbeitung::Skalieren: Skalierung_ausfuehren(k); break;
        case Bearbeitung::Keine: break;
        }
    }
    // Every key, Enter included, comes back through the program's digit filter. The caller drops
    // the key on 0 and inserts a replacement when the code differs.
    return zahl::Zifferntaste_filtern(taste);
}

void Eingabe_verlassen(Kontext& k, int feld)
{
    // A field left empty becomes "0" when it loses the focus, so Enter and the previews never read
    // an empty text from it.
    std::string& text = k.z.Ansicht.Eingabe[feld];
    if (text.empty())
        text.assign(1, '0');
}
