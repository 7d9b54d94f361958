#include "preview/szene.h"

#include "base/kontext.h"
#include "base/zahlen.h"

#include <algorithm>
#include <string>

namespace {

constexpr Farbe Weiss{255, 255, 255};
constexpr Farbe Schwarz{0, 0, 0};
constexpr Farbe Grau{150, 150, 150};
constexpr Farbe Dunkelgrau{100, 100, 100};
// The drawing area's normal text size.
constexpr double Textgroesse = 10;
// Ruler steps drawn at most: beyond this a 50 mm step is far below a pixel,
// and a block typed hundreds of metres wide would take forever to draw.
constexpr double Hoechstens_Schritte = 10000;

} // namespace

Vorschaugeometrie Vorschaugeometrie_berechnen(const Gemeinsamer_Zustand& z, bool* gueltig)
{
    const Materialdaten& m = z.Konfig.Material;
    Vorschaugeometrie g;
    g.W = z.Vorschau.W;
    g.H = z.Vorschau.H;
    g.xL = 0.14 * g.W;
    g.yL = 0.72 * g.H;
    g.xR = 0.097 * g.W;
    g.yR = 0.54 * g.H;
    g.k = 0.00134375 * g.W;
    const bool ok = m.Blockbreite > 0 && m.Blockhoehe > 0;
    if (gueltig != nullptr)
        *gueltig = ok;
    g.M = ok ? std::min(600 / m.Blockbreite, 250 / m.Blockhoehe) : 1;
    g.B = m.Blockbreite * g.k * g.M;
    g.T = m.Blockhoehe * g.k * 0.96 * g.M;
    g.d = 50 * g.k * g.M;
    g.n = m.Blockbreite / 50;
    return g;
}

void Szene_zeichnen(Kontext& k)
{
    bool gueltig = true;
    const Vorschaugeometrie g = Vorschaugeometrie_berechnen(k.z, &gueltig);
    Vorschauzustand& v = k.z.Vorschau;
    v.Vorschau_Massstab = g.M;
    v.Szene_unmoeglich = !gueltig;
    Zeichenflaeche& f = k.vorschaubild;
    // The scene is the whole picture: one drawn for other block data must go.
    f.Ebene_waehlen(Zeichenebene::Bild);
    f.Loeschen();
    if (!gueltig) {
        // No scale exists for such a block; the simulation still runs, at scale 1.
        f.Text(g.W / 3, 0.3 * g.H, Textgroesse, Schwarz,
               "Der Styroblock lässt sich nicht zeichnen: Höhe und Breite müssen größer als 0 mm sein.");
        return;
    }
    const Materialdaten& m = k.z.Konfig.Material;
    auto linie = [&f](double x1, double y1, double x2, double y2, Farbe farbe) {
        f.Linie(x1, y1, x2, y2, farbe, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    };
    const double xL = g.xL, yL = g.yL, xR = g.xR, yR = g.yR, B = g.B, T = g.T, d = g.d;
    const double n = std::min(g.n, Hoechstens_Schritte);
    // The block stands 15 twips above the floor lines.
    const double yL_ = yL - 15, yR_ = yR - 15;

    // The block's twelve edges.
    linie(xL, yL_, xL + B, yL_, Weiss);
    linie(xL, yL_ - T, xL + B, yL_ - T, Weiss);
    linie(xL, yL_, xR, yR_, Weiss);
    linie(xL + B, yL_, xR + B, yR_, Weiss);
    linie(xL, yL_ - T, xR, yR_ - T, Weiss);
    linie(xL + B, yL_ - T, xR + B, yR_ - T, Weiss);
    linie(xR, yR_, xR + B, yR_, Weiss);
    linie(xR, yR_ - T, xR + B, yR_ - T, Weiss);
    linie(xL, yL_, xL, yL_ - T, Weiss);
    linie(xL + B, yL_, xL + B, yL_ - T, Weiss);
    linie(xR, yR_, xR, yR_ - T, Weiss);
    linie(xR + B, yR_, xR + B, yR_ - T, Weiss);

    linie(xL, yL, xL, yL + 100, Schwarz);
    // Long ticks every 100 mm, short ones at the odd 50 mm marks.
    for (double t = 0; t <= n; ++t)
        linie(xL + d * t, yL, xL + d * t, yL + (static_cast<long long>(t) % 2 == 0 ? 100 : 60), Schwarz);
    for (double t = 0; t <= n; ++t)
        linie(xL + d * t, yL, xR + d * t, yR, Grau);
    for (double t = 0; t <= n - 1; ++t)
        linie(xR + d * (t + 1), yR, xR + d * (t + 1), yR - T, Grau);
    for (double t = 0; t <= n - 1; ++t)
        linie(xL + d * (t + 1), yL, xL + d * (t + 1), yL - T, Dunkelgrau);
    linie(xL, yL, xL + d * g.n, yL, Schwarz);
    linie(xR, yR, xR + d * g.n, yR, Grau);

    // Labels only where they fit: a tall block on a narrow screen would put
    // them into the block.
    if (m.Blockbreite <= 2000 && m.Blockhoehe <= 1255 && !(m.Blockhoehe > 800 && g.W < 12100)) {
        const bool gross = m.Blockbreite > 1000 || m.Blockhoehe > 800;
        const double bis = gross ? n / 2 : n;
        long long wert = 0;
        double x = xL;
        std::string beschriftung;
        for (double t = 0; t <= bis; ++t) {
            // A blank before and after the number.
            beschriftung.assign(1, ' ');
            beschriftung += zahl::Ganzzahl_Text(wert);
            beschriftung += ' ';
            f.Text(x - 100, 0.738 * g.H, Textgroesse, Schwarz, beschriftung);
            wert += gross ? 100 : 50;
            x += gross ? 2 * d : d;
        }
    }

    // The front face and the top edges again, over the grid.
    linie(xL, yL_, xL + B, yL_, Weiss);
    linie(xL, yL_ - T, xL + B, yL_ - T, Weiss);
    linie(xL, yL_, xL, yL_ - T, Weiss);
    linie(xL + B, yL_, xL + B, yL_ - T, Weiss);
    linie(xL, yL_ - T, xR, yR_ - T, Weiss);
    linie(xL + B, yL_ - T, xR + B, yR_ - T, Weiss);

    // The marks at the carriages' origins.
    linie(xR, yR - 100, xR, yR + 100, Weiss);
    linie(xR - 50, yR, xR, yR, Weiss);
    linie(xL, yL - 100, xL, yL + 100, Weiss);
    linie(xL - 50, yL, xL, yL, Weiss);
    linie(xR, yR, xL, yL, Weiss);
}
