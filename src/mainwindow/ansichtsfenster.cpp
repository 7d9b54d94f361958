/*
 * The view window is a rectangle in picture units that stays unset, meaning the whole picture,
 * until a command first fixes it through Festes_Fenster. Zoom commands derive a new window from
 * Sichtbares_Fenster, clamp its top with Ansicht_oben_begrenzen, redraw, and then
 * Rollbalken_anpassen mirrors the window onto the scroll bars. Scroll bar changes flow back
 * through Links_aus_Rollbalken and Oben_aus_Rollbalken. The vertical bar's value is the window's
 * bottom edge, so the top is that value minus the height. Side and plane selection set the check
 * flags that Bild_zeichnen reads to choose which contours to draw.
 */
#include "mainwindow/ansichtsfenster.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/konturzustand_aendern.h"
#include "mainwindow/bildsteuerung.h"

#include <algorithm>
#include <cmath>

namespace {

using Fenster = Ansichtzustand::Fenster;

// The window to change: from now on it keeps its numbers, whatever the
// picture's size does.
Fenster& Festes_Fenster(Ansichtzustand& a)
{
    // Until now the window followed the picture's size; copying what is visible freezes it, so the
    // change starts from what the user sees.
    if (!a.Ansichtsfenster_gesetzt) {
        a.Ansichtsfenster = Sichtbares_Fenster(a);
        a.Ansichtsfenster_gesetzt = true;
    }
    return a.Ansichtsfenster;
}

// The current side's table, when it holds the row `zeile` (or any contour
// row for zeile 0).
const Konturtabelle* Aktuelle_Tabelle(const Kontext& k, int zeile)
{
    const Konturzustand& c = k.z.Kontur;
    if (!c.Seite_gewaehlt())
        return nullptr;
    const Konturtabelle& t = c.Tabelle[c.Seitennr()];
    // Row 0 is the offset row and the last row the end row, so contour rows run 1 .. Zeilen()-2;
    // for example, Zeilen() 5 gives letzte 3. Fewer than three rows hold no contour.
    const int letzte = t.Zeilen() - 2;
    if (letzte < 1 || zeile > letzte || zeile < 0)
        return nullptr;
    return &t;
}

// Clamped to the int range before the cast, because converting an out-of-range double to int is
// undefined; 3e9 becomes 2147483647.
int Ganz(double v) { return static_cast<int>(std::clamp(zahl::Runden_gerade(v), -2147483648.0, 2147483647.0)); }

// Sets a scroll bar's value within its range; true when it changed.
bool Wert_setzen(Ansichtzustand::Rollbalken& r, int wert, int maximum)
{
    // A negative maximum (an empty picture) still gives the range 0..0, so std::clamp gets lo <=
    // hi.
    wert = std::clamp(wert, 0, std::max(maximum, 0));
    if (wert == r.wert)
        return false;
    r.wert = wert;
    return true;
}

void Links_aus_Rollbalken(Kontext& k)
{
    Festes_Fenster(k.z.Ansicht).links = k.z.Ansicht.Rollbalken_waagrecht.wert;
    Bild_zeichnen(k);
}

void Oben_aus_Rollbalken(Kontext& k)
{
    Fenster& f = Festes_Fenster(k.z.Ansicht);
    // Example: value 800 and height 300 put the top at 500.
    f.oben = k.z.Ansicht.Rollbalken_senkrecht.wert - f.hoehe;
    Bild_zeichnen(k);
}

} // namespace

Fenster Sichtbares_Fenster(const Ansichtzustand& a)
{
    if (a.Ansichtsfenster_gesetzt)
        return a.Ansichtsfenster;
    return {0, 0, static_cast<double>(a.Bildbreite), static_cast<double>(a.Bildhoehe)};
}

void Ansicht_gesamt(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    // Set explicitly rather than reset, so the next zoom starts from the whole picture even if the
    // picture size changes.
    a.Ansichtsfenster = {0, 0, static_cast<double>(a.Bildbreite), static_cast<double>(a.Bildhoehe)};
    a.Ansichtsfenster_gesetzt = true;
    a.Rollbalken_waagrecht.sichtbar = a.Rollbalken_senkrecht.sichtbar = false;
    Bild_zeichnen(k);
}

void Ansicht_oben_begrenzen(Ansichtzustand& a)
{
    Fenster& f = Festes_Fenster(a);
    // Example: Bildhoehe 1000 and hoehe 400 keep tops 0 .. 600; a top of 700 or -10 becomes 600.
    if (f.oben > a.Bildhoehe - f.hoehe || f.oben < 0)
        f.oben = a.Bildhoehe - f.hoehe;
}

void Zoom_plus_Mitte(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Fenster alt = Sichtbares_Fenster(a);
    // Halving below 100 would leave fewer than 50 units a side.
    if (alt.breite < 100 || alt.hoehe < 100)
        return;
    Fenster& f = Festes_Fenster(a);
    // Example: window 0, 0, 800 × 600 becomes 400 × 300 at 200, 150; the centre stays at 400, 300.
    f.breite = alt.breite / 2;
    f.hoehe = alt.hoehe / 2;
    f.links = alt.links + alt.breite / 4;
    f.oben = alt.oben + alt.hoehe / 4;
    Ansicht_oben_begrenzen(a);
    Bild_zeichnen(k);
    Rollbalken_anpassen(k);
}

void Zoom_minus_Mitte(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Fenster alt = Sichtbares_Fenster(a);
    // If 1.5 times the window exceeds the picture in either direction, the whole work area is
    // shown instead.
    if (a.Bildbreite < 1.5 * alt.breite || a.Bildhoehe < 1.5 * alt.hoehe) {
        Ansicht_gesamt(k);
        return;
    }
    Fenster& f = Festes_Fenster(a);
    f.breite = 1.5 * alt.breite;
    f.hoehe = 1.5 * alt.hoehe;
    // Moving back a quarter of the old size keeps the centre: left 200 and width 400 become left
    // 100 and width 600, centre 400.
    f.oben = alt.oben - alt.hoehe / 4;
    Ansicht_oben_begrenzen(a);
    f.links = alt.links - alt.breite / 4;
    Bild_zeichnen(k);
    Rollbalken_anpassen(k);
}

namespace {

// The window scaled by `faktor` about (x, y): what lay under the point
// before lies under it afterwards.
void Zoom_um_Punkt(Kontext& k, double faktor, double x, double y)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Fenster alt = Sichtbares_Fenster(a);
    Fenster& f = Festes_Fenster(a);
    f.breite = alt.breite * faktor;
    f.hoehe = alt.hoehe * faktor;
    // Keeps x at the same fraction of the window: left 0, width 800, x 400 and faktor 0.5 give
    // left 200 and width 400, with x still in the middle.
    f.links = x - (x - alt.links) * faktor;
    f.oben = y - (y - alt.oben) * faktor;
    Ansicht_oben_begrenzen(a);
    Bild_zeichnen(k);
    Rollbalken_anpassen(k);
}

} // namespace

void Zoom_plus_bei(Kontext& k, double x, double y)
{
    const Fenster alt = Sichtbares_Fenster(k.z.Ansicht);
    if (alt.breite < 100 || alt.hoehe < 100)
        return;
    Zoom_um_Punkt(k, 0.5, x, y);
}

void Zoom_minus_bei(Kontext& k, double x, double y)
{
    const Ansichtzustand& a = k.z.Ansicht;
    const Fenster alt = Sichtbares_Fenster(a);
    if (a.Bildbreite < 1.5 * alt.breite || a.Bildhoehe < 1.5 * alt.hoehe) {
        Ansicht_gesamt(k);
        return;
    }
    Zoom_um_Punkt(k, 1.5, x, y);
}

void Zoom_Rahmen(Kontext& k, double x1, double y1, double x2, double y2)
{
    Ansichtzustand& a = k.z.Ansicht;
    const double dx = std::fabs(x1 - x2);
    const double dy = std::fabs(y1 - y2);
    // The negated form also rejects NaN distances.
    if (!(dx >= 30 && dy >= 30))
        return;
    const Fenster alt = Sichtbares_Fenster(a);
    // The smaller ratio makes the whole rectangle fit while the window keeps its aspect: an 800 ×
    // 600 window and a 200 × 100 rectangle give ratios 4 and 6, so faktor 4 and a 200 × 150
    // window.
    const double faktor = std::min(alt.breite / dx, alt.hoehe / dy);
    Fenster& f = Festes_Fenster(a);
    f.breite = alt.breite / faktor;
    f.hoehe = alt.hoehe / faktor;
    f.oben = std::min(y1, y2);
    Ansicht_oben_begrenzen(a);
    // The left edge goes no further left than -50 units.
    f.links = std::max(std::min(x1, x2), -50.0);
    Bild_zeichnen(k);
    Rollbalken_anpassen(k);
}

void Zoom_auf_Objekt(Kontext& k)
{
    k.z.Ansicht.Eingabemodus_beenden();
    const Ansichtzustand& a = k.z.Ansicht;
    if (!a.Eine_Seite_aktiv())
        return;
    const Konturtabelle* t = Aktuelle_Tabelle(k, 0);
    if (t == nullptr)
        return;
    // Bounding box of rows 1 .. Zeilen()-2 in millimetres (table values divided by 1000), relative
    // to the offset in row 0.
    double min_x = t->X[1] / 1000, max_x = min_x, min_y = t->Y[1] / 1000, max_y = min_y;
    for (int i = 2; i <= t->Zeilen() - 2; ++i) {
        min_x = std::min(min_x, t->X[i] / 1000);
        max_x = std::max(max_x, t->X[i] / 1000);
        min_y = std::min(min_y, t->Y[i] / 1000);
        max_y = std::max(max_y, t->Y[i] / 1000);
    }
    const double x0 = t->X[0] / 1000, y0 = t->Y[0] / 1000;
    // The box corners plus offset are turned into picture units as Zeichen_X and Zeichen_Y do,
    // widened by 100 units on each side; y is flipped, so the top edge comes from max_y.
    const double rechts = (x0 + max_x) * a.Massstab + 50 + 100;
    const double links = (x0 + min_x) * a.Massstab + 50 - 100;
    const double oben = a.Nullpunkt_Y - (y0 + max_y) * a.Massstab - 100;
    const double unten = a.Nullpunkt_Y - (y0 + min_y) * a.Massstab + 100;
    Zoom_Rahmen(k, links, oben, rechts, unten);
}

void Punkt_zentrieren(Kontext& k)
{
    k.z.Ansicht.Eingabemodus_beenden();
    Ansichtzustand& a = k.z.Ansicht;
    if (!a.Eine_Seite_aktiv())
        return;
    const Fenster alt = Sichtbares_Fenster(a);
    // 0 stands for no current point, and no table is looked up then.
    const int c = k.z.Kontur.Seite_gewaehlt()
                      ? k.z.Kontur.Aktueller_Punkt[k.z.Kontur.Seitennr()]
                      : 0;
    const Konturtabelle* t = c >= 1 ? Aktuelle_Tabelle(k, c) : nullptr;
    // Only a view zoomed in both directions is moved; the full view has nothing to centre.
    if (t != nullptr && alt.breite != a.Bildbreite && alt.hoehe != a.Bildhoehe) {
        Fenster& f = Festes_Fenster(a);
        // The point's picture position minus half the window, so the point lands in the middle;
        // the left edge is clamped at -50 as in Zoom_Rahmen.
        f.links = std::max(((t->X[0] + t->X[c]) / 1000 * a.Massstab + 50) - alt.breite / 2, -50.0);
        f.oben = (a.Nullpunkt_Y - (t->Y[0] + t->Y[c]) / 1000 * a.Massstab) - alt.hoehe / 2;
        Ansicht_oben_begrenzen(a);
    }
    Bild_zeichnen(k);
}

void Rollbalken_anpassen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Fenster f = Sichtbares_Fenster(a);
    a.Rollbalken_waagrecht.sichtbar = true;
    // The horizontal value is the window's left edge, floored at 0. The large step is half the
    // window and the small step a tenth of that, at least 1. A value changed by clamping resets
    // the window from the bar, so the two agree.
    const bool h_neu = Wert_setzen(a.Rollbalken_waagrecht, std::max(0, Ganz(f.links)), a.Rollbalken_waagrecht_Max);
    a.Rollbalken_waagrecht.grosse_aenderung = Ganz(f.breite / 2);
    a.Rollbalken_waagrecht.kleine_aenderung = std::max(1, Ganz(a.Rollbalken_waagrecht.grosse_aenderung / 10.0));
    if (h_neu)
        Links_aus_Rollbalken(k);
    a.Rollbalken_senkrecht.sichtbar = true;
    const bool v_neu =
        Wert_setzen(a.Rollbalken_senkrecht, std::max(0, Ganz(f.oben + f.hoehe)), a.Rollbalken_senkrecht_Max);
    a.Rollbalken_senkrecht.grosse_aenderung = Ganz(f.hoehe / 2);
    a.Rollbalken_senkrecht.kleine_aenderung = std::max(1, Ganz(a.Rollbalken_senkrecht.grosse_aenderung / 10.0));
    if (v_neu)
        Oben_aus_Rollbalken(k);
}

void HScroll_geaendert(Kontext& k, int wert)
{
    if (Wert_setzen(k.z.Ansicht.Rollbalken_waagrecht, wert, k.z.Ansicht.Rollbalken_waagrecht_Max))
        Links_aus_Rollbalken(k);
}

void VScroll_geaendert(Kontext& k, int wert)
{
    if (Wert_setzen(k.z.Ansicht.Rollbalken_senkrecht, wert, k.z.Ansicht.Rollbalken_senkrecht_Max))
        Oben_aus_Rollbalken(k);
}

void Fenster_veraendert(Kontext& k)
{
    // The scale and picture size must match the new window before the redraw.
    Massstab_berechnen(k);
    Bild_zeichnen(k);
}

void Fenster_aktiviert(Kontext& k)
{
    Massstab_berechnen(k);
    // Hides the scroll bars; the next zoom shows them again.
    k.z.Ansicht.Rollbalken_waagrecht.sichtbar = k.z.Ansicht.Rollbalken_senkrecht.sichtbar = false;
}

void Seite_waehlen(Kontext& k, int seite)
{
    Ansichtzustand& a = k.z.Ansicht;
    Seite_setzen(k.z.Kontur, Seite_von(seite));
    a.Gewaehlte_Seite = static_cast<int16_t>(seite);
    (seite == 1 ? a.Ebene_Links_Haken : a.Ebene_Rechts_Haken) = false;
    (seite == 1 ? a.Ebene_Rechts_Haken : a.Ebene_Links_Haken) = !a.Ebene_LR_Haken;
    // Just before this, the chosen side's plane check is cleared and the other side's is set to
    // the opposite of the both-sides check. Bild_zeichnen reads these flags.
    Bild_zeichnen(k);
}

namespace {

void Ebene_allein(Kontext& k, int seite)
{
    Ansichtzustand& a = k.z.Ansicht;
    // Only the chosen plane checked and both-sides off; Seite_waehlen then sets the flags again
    // for this side with LR false.
    a.Ebene_Rechts_Haken = seite == 1;
    a.Ebene_Links_Haken = seite == 0;
    a.Ebene_LR_Haken = false;
    Seite_waehlen(k, seite);
    Bild_zeichnen(k);
}

} // namespace

void Ebene_Rechts_waehlen(Kontext& k) { Ebene_allein(k, 1); }

void Ebene_Links_waehlen(Kontext& k) { Ebene_allein(k, 0); }

void Ebene_Links_und_Rechts_waehlen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Ebene_LR_Haken = true;
    // With only LR checked, Bild_zeichnen draws both tables.
    a.Ebene_Rechts_Haken = a.Ebene_Links_Haken = false;
    Bild_zeichnen(k);
}
