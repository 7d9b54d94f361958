/*
 * Tests the SVG reader through a few helpers that wrap a fragment in a complete document and turn
 * the result into rows of points. Each test walks a table of cases under SCOPED_TRACE, so a
 * failure names its input. The points come out with y turned upward and are scaled by 1000, so one
 * millimetre is 1000. The cases cover document size and units, path commands, shapes and
 * transforms, layer choice, error reports with their line, and an import that must match the same
 * square read from DXF.
 */
#include "contour/svg_lesen.h"

#include "contour/zeichnung_import.h"

#include "support/pruefstand.h"
#include "zeichnungen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Left open after the namespaces and ending in a space, so each caller adds its own size
// attributes and closes the svg tag itself.
const std::string Kopf = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                         "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" ";

// A document in which one user unit is one millimetre.
std::string In_mm(const std::string& inhalt)
{
    return Kopf + "width=\"1000mm\" height=\"1000mm\" viewBox=\"0 0 1000 1000\">\n" + inhalt + "\n</svg>\n";
}

// An empty layer name reads every layer. The tolerance is passed on unchanged to the conversion
// into rows.
Punkte Zeilen(const std::string& svg, const std::string& ebene = {}, double tol = 0.02)
{
    return Zeilen_aus(SVG_lesen(svg, ebene), tol);
}

// ASSERT_EQ only leaves this helper, so the caller's loop moves on to the next case.
void Gleich_bis_1um(const Punkte& a, const Punkte& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].first, b[i].first, 1) << i;
        EXPECT_NEAR(a[i].second, b[i].second, 1) << i;
    }
}

} // namespace

TEST(SvgLesen, GroesseEinheitenUndViewBox)
{
    // A line 100 user units long along x; what it measures in mm.
    struct Fall {
        const char* kopf;
        double mm;
    };
    const Fall faelle[] = {
        {"width=\"100mm\" height=\"50mm\" viewBox=\"0 0 100 50\"", 100},
        {"width=\"10cm\" height=\"5cm\" viewBox=\"0 0 200 100\"", 50},
        {"width=\"4in\" height=\"4in\" viewBox=\"0 0 400 400\"", 25.4},
        {"width=\"72pt\" height=\"72pt\" viewBox=\"0 0 100 100\"", 25.4},
        {"width=\"96px\" height=\"96px\" viewBox=\"0 0 100 100\"", 25.4},
        {"width=\"96\" height=\"96\"", 100 * 25.4 / 96},
        {"", 100 * 25.4 / 96},
        {"viewBox=\"0 0 100 100\"", 100 * 25.4 / 96},
        {"width=\"100%\" height=\"100%\" viewBox=\"-50 -50 100 100\"", 100 * 25.4 / 96},
        {"width=\"200mm\" height=\"50mm\" viewBox=\"0 0 100 100\"", 50},
        {"width=\"200mm\" height=\"50mm\" viewBox=\"0 0 100 100\" preserveAspectRatio=\"none\"", 200},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kopf);
        const Punkte p = Zeilen(Kopf + f.kopf + "><line x1=\"0\" y1=\"20\" x2=\"100\" y2=\"20\"/></svg>");
        ASSERT_EQ(p.size(), 2u);
        // The width comes out in thousandths of a millimetre. For example, with 10cm over a
        // 200-unit viewBox, the 100-unit line is 50 mm, giving 50000.
        EXPECT_NEAR(p[1].first - p[0].first, f.mm * 1000, 1);
        // A line along x must keep y exactly, with no rounding drift.
        EXPECT_EQ(p[0].second, p[1].second);
    }
    // y points up: the drawing's lower point (larger SVG y) has the smaller y.
    const Punkte p = Zeilen(In_mm("<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"10\"/>"));
    // SVG y=10 lies lower on the page, so it becomes -10 mm, or -10000.
    EXPECT_EQ(p, (Punkte{{0, 0}, {0, -10000}}));
}

TEST(SvgLesen, PfadbefehleAbsolutUndRelativGleich)
{
    const std::pair<const char*, const char*> paare[] = {
        {"M10 10 L30 10 L30 30 L10 30 Z", "m10 10 l20 0 0 20 -20 0 z"},
        {"M10 10 H30 V30 H10 Z", "m10 10 h20 v20 h-20 z"},
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", "m0 0 c0 10 10 10 10 0 s10-10 10 0"},
        {"M0 0 Q5 10 10 0 T20 0", "m0 0 q5 10 10 0 t10 0"},
        {"M0 0 A10 5 30 1 0 20 0", "m0 0 a10 5 30 1 0 20 0"},
        {"M0,0 L1e1,0 L10,.5E1", "M0-0l10-0 0 5"},
        {"M0 0 A10 10 0 0110 10", "m0 0 a10 10 0 0 1 10 10"},
    };
    for (const auto& [abs, rel] : paare) {
        SCOPED_TRACE(abs);
        Gleich_bis_1um(Zeilen(In_mm(std::string("<path d=\"") + abs + "\"/>")),
                       Zeilen(In_mm(std::string("<path d=\"") + rel + "\"/>")));
    }
    // The quadratic and cubic curves match their formulas; the arc is a
    // half circle over the top (after turning y): sweep 1 runs with the
    // angle, which in SVG's downward y is clockwise on screen.
    Punkte p = Zeilen(In_mm("<path d=\"M0 0 A10 10 0 0 1 20 0\"/>"));
    // The half circle has its centre at (10, 0) mm, which is (10000, 0). After y is turned, each
    // point must lie 10000 from it and on or above the x axis.
    double oben = -1e9;
    for (const auto& [x, y] : p) {
        EXPECT_NEAR(std::hypot(x - 10000, y), 10000, 1);
        EXPECT_GE(y, 0);
        oben = std::max(oben, y);
    }
    // 20 of slack is allowed because the curve is broken into straight rows, and the top may fall
    // between two of them.
    EXPECT_NEAR(oben, 10000, 20);
    p = Zeilen(In_mm("<path d=\"M0 0 Q10 20 20 0\"/>"));
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        // Q from (0,0) with control (10,20) to (20,0) gives x = 20t and SVG y = 40t(1-t). Scaled
        // by 1000 with y turned, that is (20000t, -2(1-t)t*20000).
        EXPECT_LE(Abstand_zum_Zug(20000 * t, -2 * (1 - t) * t * 20000, p), 21);
    }
    // Two subpaths are two chains; Z closes exactly.
    p = Zeilen(In_mm("<path d=\"M0 0 h10 v10 z M50 50 h1\"/>"));
    // M starts a second chain, so (50, 50) is not joined to the square. z returns exactly to (0,0)
    // rather than near it.
    EXPECT_EQ(p, (Punkte{{0, 0}, {10000, 0}, {10000, -10000}, {0, 0}, {50000, -50000}, {51000, -50000}}));
}

TEST(SvgLesen, FormenGruppenTransformationenUndUse)
{
    struct Fall {
        const char* inhalt;
        Punkte erwartet;
    };
    const Fall faelle[] = {
        {"<g transform=\"translate(10,5) scale(2)\"><line x1=\"0\" y1=\"0\" x2=\"5\" y2=\"0\"/></g>",
         {{10000, -5000}, {20000, -5000}}},
        {"<g transform=\"matrix(0 1 -1 0 0 0)\"><line x1=\"1\" y1=\"0\" x2=\"2\" y2=\"0\"/></g>",
         {{0, -1000}, {0, -2000}}},
        {"<g transform=\"rotate(90 10 10)\"><line x1=\"10\" y1=\"10\" x2=\"20\" y2=\"10\"/></g>",
         {{10000, -10000}, {10000, -20000}}},
        {"<g transform=\"skewX(45)\"><line x1=\"0\" y1=\"10\" x2=\"0\" y2=\"20\"/></g>",
         {{10000, -10000}, {20000, -20000}}},
        {"<g transform=\"skewY(45)\"><line x1=\"10\" y1=\"0\" x2=\"20\" y2=\"0\"/></g>",
         {{10000, -10000}, {20000, -20000}}},
        {"<g transform=\"translate(1)\"><g transform=\"translate(0 2)\"><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\" "
         "transform=\"scale(3,1)\"/></g></g>",
         {{1000, -2000}, {4000, -2000}}},
        {"<defs><line id=\"l\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/></defs><use xlink:href=\"#l\" x=\"5\" y=\"6\"/>"
         "<use href=\"#l\" transform=\"translate(0 10)\"/>",
         {{5000, -6000}, {6000, -6000}, {0, -10000}, {1000, -10000}}},
        {"<symbol id=\"s\"><line x1=\"0\" y1=\"0\" x2=\"2\" y2=\"0\"/></symbol><use href=\"#s\" x=\"1\"/>",
         {{1000, 0}, {3000, 0}}},
        {"<polyline points=\"0,0 10,0 10,10\"/><polygon points=\"20 0 30 0 30 10\"/>",
         {{0, 0}, {10000, 0}, {10000, -10000}, {20000, 0}, {30000, 0}, {30000, -10000}, {20000, 0}}},
        {"<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>",
         {{1000, -2000}, {4000, -2000}, {4000, -6000}, {1000, -6000}, {1000, -2000}}},
        {"<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\" style=\"display:none\"/><g display=\"none\"><line x1=\"0\" "
         "y1=\"0\" x2=\"2\" y2=\"0\"/></g><text>x</text><line x1=\"0\" y1=\"0\" x2=\"3\" y2=\"0\"/>",
         {{0, 0}, {3000, 0}}},
        // A unit in an attribute counts in CSS pixels of the user space.
        {"<line x1=\"0\" y1=\"0\" x2=\"10mm\" y2=\"0\"/>", {{0, 0}, {37795, 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        Gleich_bis_1um(Zeilen(In_mm(f.inhalt)), f.erwartet);
    }
    // Rounded rectangle, circle and ellipse stay within the tolerance.
    Punkte p = Zeilen(In_mm("<rect x=\"0\" y=\"0\" width=\"20\" height=\"10\" rx=\"3\"/>"));
    // With rounded corners the chain starts after the top-left corner, at x = rx.
    EXPECT_EQ(p.front(), (std::pair{3000.0, 0.0}));
    EXPECT_EQ(p.back(), p.front());
    for (const auto& [x, y] : p) {
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 20000);
        EXPECT_LE(y, 0);
        EXPECT_GE(y, -10000);
    }
    p = Zeilen(In_mm("<circle cx=\"10\" cy=\"10\" r=\"5\"/><ellipse cx=\"50\" cy=\"0\" rx=\"8\" ry=\"4\"/>"));
    // The circle starts at its rightmost point (cx + r, cy), which is (15, 10) before y is turned.
    EXPECT_EQ(p.front(), (std::pair{15000.0, -10000.0}));
    for (const auto& [x, y] : p) {
        // Only the circle lies left of x = 30 mm, so x alone tells which shape a point belongs to.
        if (x < 30000)
            EXPECT_NEAR(std::hypot(x - 10000, y + 10000), 5000, 1);
        else
            EXPECT_NEAR(std::pow((x - 50000) / 8000, 2) + std::pow(y / 4000, 2), 1, 1e-3);
    }
}

TEST(SvgLesen, EbenenNachIdOderInkscapeLabel)
{
    const std::string svg =
        In_mm("<g inkscape:groupmode=\"layer\" id=\"layer1\" inkscape:label=\"Teil\">"
              "<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/></g>"
              "<g inkscape:groupmode=\"layer\" id=\"layer2\" inkscape:label=\"Hilfe\">"
              "<g id=\"innen\"><line x1=\"0\" y1=\"0\" x2=\"2\" y2=\"0\"/></g></g>"
              "<g inkscape:groupmode=\"layer\" id=\"layer3\" inkscape:label=\"Leer\"/>");
    const Zeichnung_Ergebnis e = SVG_lesen(svg, "");
    ASSERT_FALSE(e.fehler);
    // Layers are listed by their label, and a layer with nothing in it is left out. Asked for by
    // name, such a layer yields no chains, as checked for Leer.
    EXPECT_EQ(e.zeichnung.ebenen, (std::vector<std::string>{"Teil", "Hilfe"}));
    EXPECT_EQ(Zeilen(svg, "Teil"), (Punkte{{0, 0}, {1000, 0}}));
    // A layer can also be picked by its id, or by the id of a group inside it.
    EXPECT_EQ(Zeilen(svg, "layer2"), (Punkte{{0, 0}, {2000, 0}}));
    EXPECT_EQ(Zeilen(svg, "innen"), (Punkte{{0, 0}, {2000, 0}}));
    EXPECT_TRUE(SVG_lesen(svg, "Leer").zeichnung.zuege.empty());
    // Without Inkscape layers every group with an id is one.
    const Zeichnung_Ergebnis g =
        SVG_lesen(In_mm("<g id=\"a\"><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/></g><g id=\"b\"/>"), "");
    EXPECT_EQ(g.zeichnung.ebenen, (std::vector<std::string>{"a"}));
}

TEST(SvgLesen, FehlerhafteDateienNennenZeileUndElement)
{
    struct Fall {
        std::string datei;
        int zeile;
        const char* text;
    };
    const Fall faelle[] = {
        {"kein xml", 1, "kein gültiges XML"},
        {"<svg><g></svg>", 1, "kein gültiges XML"},
        {"<html/>", 1, "keine SVG-Zeichnung"},
        {In_mm("<path id=\"p\" d=\"M0 0 L10 10 X 5\"/>"), 3, "Element <path id=\"p\">: im Pfad steht an Stelle 13"},
        {In_mm("<path d=\"L0 0\"/>"), 3, "beginnt nicht mit M"},
        {In_mm("<path d=\"M0 0 L10\"/>"), 3, "fehlt eine Koordinate nach L"},
        {In_mm("<path d=\"M0 0 A5 5 0 2 0 10 0\"/>"), 3, "keine Bogen-Flagge"},
        {In_mm("\n<path d=\"M0 0 L1e999 0\"/>"), 4, "nicht endlich"},
        {In_mm("<line x1=\"nan\" x2=\"1\"/>"), 3, "nicht endlich"},
        {In_mm("<line x1=\"abc\" x2=\"1\"/>"), 3, "keine Länge"},
        {In_mm("<g id=\"g\"><use href=\"#g\"/></g>"), 3, "Rekursion"},
        {In_mm("<g id=\"a\"><use href=\"#b\"/></g><g id=\"b\"><use href=\"#a\"/></g>"), 3, "Rekursion"},
        {In_mm("<use href=\"#fehlt\"/>"), 3, "fehlt in der Datei"},
        {In_mm("<g transform=\"turn(3)\"/>"), 3, "Transformation"},
        {In_mm("<rect width=\"50%\" height=\"3\"/>"), 3, "Prozentangaben"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const Zeichnung_Ergebnis e = SVG_lesen(f.datei, "");
        ASSERT_TRUE(e.fehler);
        EXPECT_EQ(e.fehler->zeile, f.zeile);
        EXPECT_NE(e.fehler->text.find(f.text), std::string::npos) << e.fehler->text;
    }
}

TEST(SvgImport, FuelltDieSeiteWieDieGleicheDxf)
{
    // The same square as a DXF (y up) and an SVG (y down, so drawn mirrored
    // in its coordinates): the same rows after the shift.
    const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n70\n1\n10\n0\n20\n0\n10\n5\n20\n0\n10\n5\n20\n5\n"
                            "10\n0\n20\n5\n0\nENDSEC\n0\nEOF\n";
    // The same square as the DXF: SVG y=5 lies at the bottom, so after y is turned the path traces
    // the same corners.
    const std::string svg = In_mm("<path d=\"M0 5 h5 v-5 h-5 z\"/>");
    Pruefstand a, b;
    a.Schreiben("q.dxf", dxf);
    // The upper-case extension is also read as SVG.
    b.Schreiben("q.SVG", svg);
    ASSERT_TRUE(Zeichnung_importieren(a.k, 1, a.Pfad("q.dxf"), {}));
    ASSERT_TRUE(Zeichnung_importieren(b.k, 1, b.Pfad("q.SVG"), {}));
    EXPECT_EQ(a.z.Kontur.Tabelle[1].X, b.z.Kontur.Tabelle[1].X);
    EXPECT_EQ(a.z.Kontur.Tabelle[1].Y, b.z.Kontur.Tabelle[1].Y);
    EXPECT_EQ(a.z.Kontur.Tabelle[1].Objekt_L, b.z.Kontur.Tabelle[1].Objekt_L);
}
