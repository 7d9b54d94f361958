/*
 * Maps millimetres to picture units (x = mm × Massstab + 50, y = Nullpunkt_Y − mm × Massstab),
 * sizes the picture from the window and the machine's travel, and draws either the contours or the
 * carriage path. Massstab_berechnen sets Massstab and Bildhoehe, which both drawing functions
 * read. Bild_zeichnen shows the view section, clears, places Nullpunkt_Y 100 units above the
 * bottom, fills the material block, and then draws each checked side through Seite_zeichnen and
 * Punkt_zeichnen. Schlittenbahn_zeichnen draws the two carriage position lists the same way, with
 * the block placed at the path's origin.
 */
#include "mainwindow/bildsteuerung.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "mainwindow/ansichtsfenster.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Indexes into the 16-entry palette of Palettenfarbe.
constexpr int Weiss = 15, Hellblau = 9, Hellgruen = 10, Helltuerkis = 11, Hellrot = 12, Schwarz = 0;
// A 16-bit picture: its size and the scroll ranges must fit.
constexpr double Groesstes_Bild = 32767;

int16_t Als_int16(double v)
{
    // Clamped before the cast, because an out-of-range conversion is undefined.
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

void Ausschnitt_zeigen(Kontext& k)
{
    const Ansichtzustand::Fenster f = Sichtbares_Fenster(k.z.Ansicht);
    k.bild.Ausschnitt_setzen(f.links, f.oben, f.breite, f.hoehe);
}

// Draws one side's contour rows 1 .. n-2; the end row never.
void Seite_zeichnen(Kontext& k, int seite, int farbe)
{
    const Konturtabelle& t = k.z.Kontur.Tabelle[seite];
    const Ansichtzustand& a = k.z.Ansicht;
    // Only the current side highlights its point; 0 matches no drawn row.
    const int16_t aktuell = k.z.Kontur.Aktuelle_Seite == Seite_von(seite) ? k.z.Kontur.Aktueller_Punkt[seite] : 0;
    double vorher_x = 0, vorher_y = 0;
    for (int i = 1; i <= t.Zeilen() - 2; ++i) {
        const double x = Zeichen_X(a, (t.X[i] + t.X[0]) / 1000);
        const double y = Zeichen_Y(a, (t.Y[i] + t.Y[0]) / 1000);
        // Row 1 draws a zero-length line to itself, so the path starts at row 1 rather than at the
        // picture's origin.
        if (i == 1) {
            vorher_x = x;
            vorher_y = y;
        }
        Punkt_zeichnen(k, vorher_x, vorher_y, x, y, i, farbe, aktuell,
                       zahl::Ganzzahl_Text(t.Objekt_L[i]));
        vorher_x = x;
        vorher_y = y;
    }
}

} // namespace

Farbe Palettenfarbe(int index)
{
    static constexpr Farbe Palette[16] = {
        {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    };
    // index & 15 keeps any int in 0..15; 17 gives 1.
    return Palette[index & 15];
}

double Zeichen_X(const Ansichtzustand& a, double mm) { return mm * a.Massstab + 50; }
double Zeichen_Y(const Ansichtzustand& a, double mm) { return a.Nullpunkt_Y - mm * a.Massstab; }
// Inverses of Zeichen_X and Zeichen_Y.
double Welt_X(const Ansichtzustand& a, double einheiten) { return (einheiten - 50) / a.Massstab; }
double Welt_Y(const Ansichtzustand& a, double einheiten) { return (a.Nullpunkt_Y - einheiten) / a.Massstab; }
// Floored to hundredths: 12.3456 gives 12.34, and -0.001 gives -0.01.
double Maus_mm_X(const Ansichtzustand& a, double x) { return std::floor(Welt_X(a, x) * 100) / 100; }
double Maus_mm_Y(const Ansichtzustand& a, double y) { return std::floor(Welt_Y(a, y) * 100) / 100; }

void Massstab_berechnen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    if (a.Minimiert)
        return;
    const Maschinendatensatz& m = k.z.Konfig.Maschine;
    const double breite = zahl::Runden_gerade(a.Fensterbreite);
    const double hoehe = zahl::Runden_gerade(a.Fensterhoehe);
    // Window size less a margin of 1100 (width) or 1000 (height), divided by the travel; width
    // 5100 with 1000 mm travel gives scale 4.
    const double aus_breite = zahl::Runden_gerade((breite - 1100) / m.Verfahrweg[Achse::XL]);
    const double aus_hoehe = zahl::Runden_gerade((hoehe - 1000) / m.Verfahrweg[Achse::YL]);
    // A tiny window or a travel of 0 would give no usable scale: draw at the
    // smallest one rather than not at all.
    const double massstab = std::min(aus_breite, aus_hoehe);
    // A NaN scale also fails the test and becomes 1.
    a.Massstab = massstab >= 1 ? massstab : 1;
    const auto bildmass = [&](double weg) {
        const double v = std::floor(weg * a.Massstab);
        // Floored, capped at Groesstes_Bild and kept non-negative: 1000 mm at scale 40 gives
        // 40000, capped to 32767.
        return v >= 0 ? std::min(v, Groesstes_Bild) : 0.0;
    };
    const double w = bildmass(m.Verfahrweg[Achse::XL]);
    const double h = bildmass(m.Verfahrweg[Achse::YL]);
    a.Bildbreite = Als_int16(w);
    a.Bildhoehe = Als_int16(h);
    a.Rollbalken_waagrecht_Max = a.Bildbreite;
    // Horizontal bar 600 units below the picture's height, vertical bar 620 units right of its
    // width.
    a.Rollbalken_waagrecht_Oben = Als_int16(h + 600);
    a.Rollbalken_waagrecht_Breite = a.Bildbreite;
    a.Rollbalken_senkrecht_Max = a.Bildhoehe;
    a.Rollbalken_senkrecht_Links = Als_int16(w + 620);
    a.Rollbalken_senkrecht_Hoehe = a.Bildhoehe;
    k.bild.Groesse_setzen(w, h);
}

void Punkt_zeichnen(Kontext& k, double vorher_x, double vorher_y, double x, double y, int zeile, int farbe,
                    int16_t aktueller_punkt, std::string_view marke)
{
    Zeichenflaeche& b = k.bild;
    // A red square marks row 1 and a blue one row 2, showing where the path starts and which way
    // it runs; the current point's turquoise square is drawn over them.
    if (zeile == 1)
        b.Rechteck_fuellen(x - 10, y - 10, x + 10, y + 10, Palettenfarbe(Hellrot));
    if (zeile == 2)
        b.Rechteck_fuellen(x - 10, y - 10, x + 10, y + 10, Palettenfarbe(Hellblau));
    if (zeile == aktueller_punkt)
        b.Rechteck_fuellen(x - 10, y - 10, x + 10, y + 10, Palettenfarbe(Helltuerkis));
    if (k.z.Ansicht.Stuetzstellen_Anzeige) {
        // Support point frames with their pairing label, only when Stuetzstellen_Anzeige is on.
        b.Rechteck_rahmen(x + 20, y + 20, x - 20, y - 20, Palettenfarbe(Hellblau));
        if (!marke.empty())
            b.Text(x - 20, y - 20, 11, Palettenfarbe(Schwarz), marke);
    }
    b.Linie(vorher_x, vorher_y, x, y, Palettenfarbe(farbe), Stiftmodus::Kopieren, Linienart::Durchgezogen);
}

void Bild_zeichnen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    Ausschnitt_zeigen(k);
    k.bild.Loeschen();
    // The world origin lies 100 units above the picture's bottom.
    a.Nullpunkt_Y = Als_int16(a.Bildhoehe - 100.0);
    if (a.Material_Anzeigen) {
        const Materialdaten& m = k.z.Konfig.Material;
        // The block is drawn from the world origin, its size in millimetres times the scale.
        k.bild.Rechteck_fuellen(50, a.Nullpunkt_Y, m.Blockbreite * a.Massstab + 50,
                                a.Nullpunkt_Y - m.Blockhoehe * a.Massstab, Palettenfarbe(Weiss));
    }
    // The left side is drawn in green, the right in red.
    if ((a.Ebene_Links_Haken || a.Ebene_LR_Haken) && k.z.Kontur.Tabelle[0].Zeilen() >= 1)
        Seite_zeichnen(k, 0, Hellgruen);
    if (a.Ebene_Rechts_Haken || a.Ebene_LR_Haken) {
        if (k.z.Kontur.Tabelle[1].Zeilen() == 0)
            return;
        Seite_zeichnen(k, 1, Hellrot);
    }
    // While a rotation is entered, the cross follows the mouse on a redraw.
    if (a.Bearbeitungsmodus == Bearbeitung::Drehen)
        a.Drehkreuz_an_Maus();
}

void Schlittenbahn_zeichnen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Bewegungszustand& b = k.z.Bewegung;
    Ausschnitt_zeigen(k);
    k.bild.Loeschen();
    a.Nullpunkt_Y = Als_int16(a.Bildhoehe - 100.0);
    // As with a contour table, rows 1 .. size-2 are drawn; with fewer than three entries there is
    // nothing to draw.
    const long m = static_cast<long>(b.XL2PosStep[0].size()) - 2;
    if (m <= 0)
        return;
    // The block's origin is taken from row 0 of side 1's lists, in millimetres.
    a.Bahn_Ursprung_X = b.XL2PosStep[1][0] / 1000;
    a.Bahn_Ursprung_Y = b.YL2PosStep[1][0] / 1000;
    const Materialdaten& mat = k.z.Konfig.Material;
    k.bild.Rechteck_fuellen(a.Bahn_Ursprung_X * a.Massstab + 50, a.Nullpunkt_Y - a.Bahn_Ursprung_Y * a.Massstab,
                            (a.Bahn_Ursprung_X + mat.Blockbreite) * a.Massstab + 50,
                            a.Nullpunkt_Y - (a.Bahn_Ursprung_Y + mat.Blockhoehe) * a.Massstab,
                            Palettenfarbe(Weiss));
    for (int seite = 0; seite < 2; ++seite) {
        const std::vector<double>& x2 = b.XL2PosStep[seite];
        const std::vector<double>& y2 = b.YL2PosStep[seite];
        double vorher_x = 0, vorher_y = 0;
        // The carriage lists carry no pairing marks: their boxes stay without text.
        for (long i = 1; i <= m && i < static_cast<long>(std::min(x2.size(), y2.size())); ++i) {
            // Positions are used as they stand, with no row-0 offset added as Seite_zeichnen adds
            // one.
            const double x = x2[i] * a.Massstab / 1000 + 50;
            const double y = a.Nullpunkt_Y - y2[i] * a.Massstab / 1000;
            if (i == 1) {
                vorher_x = x;
                vorher_y = y;
            }
            Punkt_zeichnen(k, vorher_x, vorher_y, x, y, static_cast<int>(i),
                           seite == 0 ? Hellgruen : Hellrot, 0, {});
            vorher_x = x;
            vorher_y = y;
        }
    }
}
