#include "contour/dxf_lesen.h"

#include "contour/hpgl_import.h"
#include "contour/zeichnung_import.h"

#include "support/pruefstand.h"
#include "zeichnungen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Gruppen = std::vector<std::pair<int, std::string>>;

std::string Text(const Gruppen& g)
{
    std::string s;
    for (const auto& [code, wert] : g)
        s += std::to_string(code) + "\n" + wert + "\n";
    return s;
}

// A drawing with a header (units when given), blocks and entities.
std::string Dxf(const Gruppen& entitaeten, int einheit = -1, const Gruppen& bloecke = {})
{
    Gruppen g;
    if (einheit >= 0)
        g.insert(g.end(), {{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, std::to_string(einheit)}, {0, "ENDSEC"}});
    g.insert(g.end(), {{0, "SECTION"}, {2, "BLOCKS"}});
    g.insert(g.end(), bloecke.begin(), bloecke.end());
    g.insert(g.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
    g.insert(g.end(), entitaeten.begin(), entitaeten.end());
    g.insert(g.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    return Text(g);
}

Gruppen Linie(double x0, double y0, double x1, double y1, const std::string& ebene = "0")
{
    return {{0, "LINE"}, {8, ebene},           {10, std::to_string(x0)}, {20, std::to_string(y0)},
            {30, "0"},   {11, std::to_string(x1)}, {21, std::to_string(y1)}, {31, "0"}};
}

Gruppen operator+(Gruppen a, const Gruppen& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Punkte Zeilen(const std::string& dxf, const std::string& ebene = {}, double tol = 0.02)
{
    return Zeilen_aus(DXF_lesen(dxf, ebene), tol);
}

double Radius(const std::pair<double, double>& p, double cx, double cy)
{
    return std::hypot(p.first - cx, p.second - cy);
}

} // namespace

TEST(DxfLesen, EinheitenAusInsunits)
{
    const std::pair<int, double> faelle[] = {{-1, 1}, {0, 1}, {1, 25.4}, {2, 304.8}, {4, 1}, {5, 10}, {6, 1000}};
    for (const auto& [einheit, mm] : faelle) {
        SCOPED_TRACE(einheit);
        const Punkte p = Zeilen(Dxf(Linie(1, 2, 3, 2), einheit));
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0], (std::pair{std::round(1000 * mm), std::round(2000 * mm)}));
        EXPECT_EQ(p[1], (std::pair{std::round(3000 * mm), std::round(2000 * mm)}));
    }
}

TEST(DxfLesen, BoegenKreiseEllipsenUndWoelbungen)
{
    // ARC counterclockwise from 350 to 10 degrees (through 0).
    const Gruppen bogen = {{0, "ARC"}, {10, "5"}, {20, "5"}, {40, "10"}, {50, "350"}, {51, "10"}};
    Punkte p = Zeilen(Dxf(bogen));
    EXPECT_NEAR(p.front().first, 5000 + 10000 * std::cos(-10 * std::numbers::pi / 180), 1);
    EXPECT_LT(p.front().second, p.back().second);
    for (const auto& q : p)
        EXPECT_NEAR(Radius(q, 5000, 5000), 10000, 1);

    // A circle seen from below (extrusion 0,0,-1) has its centre's x turned.
    const Gruppen kreis = {{0, "CIRCLE"}, {10, "20"}, {20, "0"}, {40, "2"}, {210, "0"}, {220, "0"}, {230, "-1"}};
    p = Zeilen(Dxf(kreis));
    EXPECT_EQ(p.front(), p.back());
    for (const auto& q : p)
        EXPECT_NEAR(Radius(q, -20000, 0), 2000, 1);

    // A half ellipse, major axis along y, ratio 0.5.
    const Gruppen ellipse = {{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "8"},
                             {40, "0.5"},    {41, "0"}, {42, std::to_string(std::numbers::pi)}};
    p = Zeilen(Dxf(ellipse));
    EXPECT_EQ(p.front(), (std::pair{0.0, 8000.0}));
    EXPECT_EQ(p.back(), (std::pair{0.0, -8000.0}));
    for (const auto& q : p) {
        EXPECT_LE(q.first, 0); // minor axis turned counterclockwise from the major: x < 0 first
        EXPECT_NEAR(std::pow(q.first / 4000, 2) + std::pow(q.second / 8000, 2), 1, 1e-3);
    }

    // A closed LWPOLYLINE: a slot, bulge 1 = half circle counterclockwise.
    const Gruppen schlitz = {{0, "LWPOLYLINE"}, {90, "4"},  {70, "1"},  {10, "0"},  {20, "0"},  {10, "20"},
                             {20, "0"},         {42, "1"},  {10, "20"}, {20, "10"}, {10, "0"},  {20, "10"},
                             {42, "1"}};
    p = Zeilen(Dxf(schlitz));
    EXPECT_EQ(p.front(), (std::pair{0.0, 0.0}));
    EXPECT_EQ(p.back(), p.front());
    double rechts = 0, links = 0;
    for (const auto& q : p) {
        rechts = std::max(rechts, q.first);
        links = std::min(links, q.first);
    }
    EXPECT_EQ(rechts, 25000);
    EXPECT_EQ(links, -5000);

    // The same as an old POLYLINE with VERTEX entities, clockwise bulges.
    const Gruppen alt = {{0, "POLYLINE"}, {66, "1"},  {70, "1"},   {0, "VERTEX"}, {10, "0"},   {20, "0"},
                         {0, "VERTEX"},   {10, "20"}, {20, "0"},   {42, "-1"},    {0, "VERTEX"}, {10, "20"},
                         {20, "10"},      {0, "VERTEX"}, {10, "0"}, {20, "10"},   {42, "-1"},  {0, "SEQEND"}};
    p = Zeilen(Dxf(alt));
    EXPECT_EQ(p.back(), p.front());
    // Clockwise, both half circles bulge inwards: x stays within 0 ... 20.
    rechts = 0;
    links = 1e9;
    for (const auto& q : p) {
        rechts = std::max(rechts, q.first);
        links = std::min(links, q.first);
    }
    EXPECT_EQ(rechts, 20000);
    EXPECT_EQ(links, 0);
}

TEST(DxfLesen, SplinesNachKontrollpunktenOderStuetzpunkten)
{
    // A clamped cubic with weights all 1: Bézier from (0,0) to (30,0).
    const Gruppen spline = {{0, "SPLINE"}, {70, "8"},  {71, "3"},  {72, "8"},  {73, "4"},  {40, "0"},
                            {40, "0"},     {40, "0"},  {40, "0"},  {40, "1"},  {40, "1"},  {40, "1"},
                            {40, "1"},     {10, "0"},  {20, "0"},  {10, "10"}, {20, "20"}, {10, "20"},
                            {20, "20"},    {10, "30"}, {20, "0"}};
    Punkte p = Zeilen(Dxf(spline));
    EXPECT_EQ(p.front(), (std::pair{0.0, 0.0}));
    EXPECT_EQ(p.back(), (std::pair{30000.0, 0.0}));
    double hoch = 0;
    for (const auto& q : p)
        hoch = std::max(hoch, q.second);
    EXPECT_NEAR(hoch, 15000, 20); // the cubic's top: 3/4 of the control height

    // Fit points only: the curve passes through each of them.
    const Gruppen stuetz = {{0, "SPLINE"}, {71, "3"}, {74, "4"}, {11, "0"}, {21, "0"}, {11, "10"},
                            {21, "5"},     {11, "20"}, {21, "-5"}, {11, "30"}, {21, "0"}};
    const Zeichnung_Ergebnis e = DXF_lesen(Dxf(stuetz), "");
    ASSERT_FALSE(e.fehler);
    p = Zeichnung_in_Mikrometer(e.zeichnung, 0.001).punkte;
    for (const auto& [x, y] : Punkte{{10000, 5000}, {20000, -5000}}) {
        EXPECT_LE(Abstand_zum_Zug(x, y, p), 2) << x;
    }
    EXPECT_EQ(p.front(), (std::pair{0.0, 0.0}));
    EXPECT_EQ(p.back(), (std::pair{30000.0, 0.0}));

    // Three fit points: the natural cubic spline over the chord lengths,
    // symmetric here, whose middle point is the fit point and whose ends do
    // not bend (each end segment leaves straight towards its neighbour's
    // side of the arc, as CAD programs draw it).
    const Gruppen drei = {{0, "SPLINE"}, {71, "3"}, {11, "0"}, {21, "0"}, {11, "10"}, {21, "10"}, {11, "20"}, {21, "0"}};
    const Zeichnung_Ergebnis d = DXF_lesen(Dxf(drei), "");
    ASSERT_FALSE(d.fehler);
    ASSERT_EQ(d.zeichnung.zuege.size(), 1u);
    ASSERT_EQ(d.zeichnung.zuege[0].teile.size(), 2u);
    const Nurbs& links = std::get<Nurbs>(d.zeichnung.zuege[0].teile[0]);
    // Natural end: the second derivative at t = 0 vanishes, P0 - 2 P1 + P2 = 0.
    EXPECT_NEAR(links.pole[0].x - 2 * links.pole[1].x + links.pole[2].x, 0, 1e-9);
    EXPECT_NEAR(links.pole[0].y - 2 * links.pole[1].y + links.pole[2].y, 0, 1e-9);
    // At the middle point the tangent is horizontal.
    EXPECT_NEAR(links.pole[2].y, 10, 1e-9);

    // Fit points repeated, or too far apart for the arithmetic: a spline
    // that holds together, or a refusal in words, never a broken spline.
    const Gruppen doppelt = {{0, "SPLINE"}, {71, "3"}, {11, "0"}, {21, "0"}, {11, "0"}, {21, "0"},
                             {11, "10"},    {21, "5"}, {11, "10"}, {21, "5"}, {11, "20"}, {21, "0"}};
    p = Zeilen(Dxf(doppelt));
    EXPECT_EQ(p.back(), (std::pair{20000.0, 0.0}));
    EXPECT_LE(Abstand_zum_Zug(10000, 5000, p), 21);
    const Gruppen riesig = {{0, "SPLINE"}, {71, "3"}, {11, "0"}, {21, "0"}, {11, "1e308"}, {21, "0"},
                            {11, "-1e308"}, {21, "5"}};
    const Zeichnung_Ergebnis r = DXF_lesen(Dxf(riesig), "");
    ASSERT_FALSE(r.fehler);
    for (const Zug& z : r.zeichnung.zuege)
        for (const Kurve& k : z.teile)
            if (const auto* n = std::get_if<Nurbs>(&k)) {
                EXPECT_FALSE(Nurbs_pruefen(*n));
            }
    const Zeichnungspunkte rz = Zeichnung_in_Mikrometer(r.zeichnung, 0.02);
    ASSERT_TRUE(rz.fehler);
    EXPECT_NE(rz.fehler->find("über 1000 m"), std::string::npos);
}

TEST(DxfLesen, BloeckeMitMassstabDrehungUndEbenen)
{
    // Block "B": a 10 mm line from its base (5,5) on layer 0, and one on "Hilfe".
    const Gruppen block = Gruppen{{0, "BLOCK"}, {2, "B"}, {8, "0"}, {10, "5"}, {20, "5"}} + Linie(5, 5, 15, 5) +
                          Linie(5, 5, 5, 6, "Hilfe") + Gruppen{{0, "ENDBLK"}};
    // Inserted at (100,0), scale 2, turned 90 degrees, on layer "Teil".
    const Gruppen einfuegen = {{0, "INSERT"}, {8, "Teil"}, {2, "B"},  {10, "100"},
                               {20, "0"},     {41, "2"},   {42, "2"}, {50, "90"}};
    const std::string dxf = Dxf(einfuegen + Linie(0, 0, 1, 0, "Kontur"), -1, block);
    const Zeichnung_Ergebnis e = DXF_lesen(dxf, "");
    ASSERT_FALSE(e.fehler);
    EXPECT_EQ(e.zeichnung.ebenen, (std::vector<std::string>{"Teil", "Hilfe", "Kontur"}));
    Punkte p = Zeilen(dxf, "Teil");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], (std::pair{100000.0, 0.0}));
    EXPECT_EQ(p[1], (std::pair{100000.0, 20000.0}));
    p = Zeilen(dxf, "Kontur");
    EXPECT_EQ(p, (Punkte{{0, 0}, {1000, 0}}));
    // Nested twice, in inches: block "A" inserts "B" shifted by 1.
    const Gruppen zwei = block + Gruppen{{0, "BLOCK"}, {2, "A"}, {10, "0"}, {20, "0"}, {0, "INSERT"}, {2, "B"},
                                         {10, "1"},    {20, "0"}, {0, "ENDBLK"}};
    p = Zeilen(Dxf({{0, "INSERT"}, {2, "A"}, {10, "0"}, {20, "0"}}, 1, zwei), "0");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], (std::pair{1 * 25400.0, 0.0}));
    EXPECT_EQ(p[1], (std::pair{11 * 25400.0, 0.0}));
}

TEST(DxfLesen, FehlerhafteDateienNennenDieZeile)
{
    const Gruppen selbst = {{0, "BLOCK"}, {2, "S"}, {10, "0"}, {20, "0"}, {0, "INSERT"}, {2, "S"}, {0, "ENDBLK"}};
    struct Fall {
        std::string datei;
        int zeile;
        const char* text;
    };
    // Without a header the entities start at line 11, after the blocks.
    const Fall faelle[] = {
        {"AutoCAD Binary DXF\r\n\x1a", 1, "binäre DXF"},
        {Dxf({{0, "LINE"}, {10, "nan"}, {20, "0"}, {11, "1"}, {21, "1"}}), 14, "nicht endlich"},
        {Dxf({{0, "LINE"}, {10, "0"}, {20, "-inf"}, {11, "1"}, {21, "1"}}), 16, "nicht endlich"},
        {Dxf({{0, "LINE"}, {10, "0"}, {20, "zwei"}, {11, "1"}, {21, "1"}}), 16, "\"zwei\" ist keine Zahl"},
        {"0\nSECTION\nx\nENTITIES\n", 3, "kein Gruppencode"},
        {"0\nSECTION\n2\n", 3, "ohne Wert"},
        {Dxf({{0, "INSERT"}, {2, "S"}}, -1, selbst), 14, "enthält sich selbst"},
        {Dxf({{0, "INSERT"}, {2, "X"}}), 12, "\"X\" fehlt"},
        {Dxf({{0, "SPLINE"}, {71, "2"}, {72, "5"}, {73, "3"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"},
              {40, "1"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"}, {10, "2"}, {20, "0"}}),
         12, "Knoten passen nicht"},
        {Dxf({{0, "SPLINE"}, {71, "2"}, {72, "7"}, {73, "3"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"},
              {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"}, {10, "2"}, {20, "0"}}),
         12, "7 Knoten angekündigt, 6 gefunden"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const Zeichnung_Ergebnis e = DXF_lesen(f.datei, "");
        ASSERT_TRUE(e.fehler);
        EXPECT_EQ(e.fehler->zeile, f.zeile);
        EXPECT_NE(e.fehler->text.find(f.text), std::string::npos) << e.fehler->text;
        EXPECT_TRUE(e.zeichnung.zuege.empty());
    }
}

TEST(DxfImport, FuelltDieSeiteWieEinePlotdateiGleicherForm)
{
    // The square of the plot file in 2.5 mm, drawn as two lines and an
    // open LWPOLYLINE, the pieces out of order and one reversed.
    const std::string plot = "IN;PU0,0;PD100,0;PD100,100;PD0,100;PD0,0;";
    const Gruppen teile = Linie(2.5, 0, 2.5, 2.5) + Linie(0, 0, 2.5, 0) +
                          Gruppen{{0, "LWPOLYLINE"}, {90, "3"}, {70, "0"}, {10, "0"}, {20, "0"}, {10, "0"},
                                  {20, "2.5"},       {10, "2.5"}, {20, "2.5"}};
    for (int seite = 0; seite < 2; ++seite) {
        Pruefstand a, b;
        a.Schreiben("x.plt", plot);
        a.bed.dateien.push_back({false, a.Pfad("x.plt")});
        Datei_importieren(a.k, seite);
        b.Schreiben("x.dxf", Dxf(teile));
        ASSERT_TRUE(Zeichnung_importieren(b.k, seite, b.Pfad("x.dxf"), {}));
        EXPECT_TRUE(b.bed.Texte().empty());
        const Konturtabelle &ta = a.z.Kontur.Tabelle[seite], &tb = b.z.Kontur.Tabelle[seite];
        // The chain starts with the first line and keeps its direction.
        EXPECT_EQ(tb.X, (std::vector<double>{0, 2500, 2500, 0, 0, 2500, 0}));
        EXPECT_EQ(tb.Y, (std::vector<double>{0, 0, 2500, 2500, 0, 0, 0}));
        EXPECT_EQ(ta.Objekt_L, tb.Objekt_L);
        EXPECT_EQ(a.z.Ansicht.Seite_aktiv[seite], b.z.Ansicht.Seite_aktiv[seite]);
        EXPECT_EQ(a.z.Kontur.Aktuelle_Seite, b.z.Kontur.Aktuelle_Seite);
        EXPECT_EQ(b.z.Kontur.Dateipfad, b.Pfad("x.dxf"));
        EXPECT_TRUE(b.z.Kontur.Daten_geaendert);
        EXPECT_EQ(a.anz.bilder, b.anz.bilder);
    }
}

TEST(DxfImport, SchlechteDateiLaesstDieSeiteWieEineGescheitertePlotdatei)
{
    struct Fall {
        std::string datei;
        std::vector<std::string> teile;
        Zeichnungsvorgaben v;
    };
    const Fall faelle[] = {
        {Dxf({{0, "LINE"}, {10, "nan"}}), {"Zeile 14: die Zahl ist nicht endlich"}, {}},
        {Dxf({{0, "TEXT"}, {1, "Hallo"}}), {"nichts, was sich schneiden ließe"}, {}},
        {Dxf(Linie(0, 0, 1, 1, "A")), {"Ebene \"B\" liegt nichts", "\"A\""}, {0.02, "B"}},
        {"", {"nichts, was sich schneiden ließe"}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.teile[0]);
        Pruefstand p;
        // The side held a contour; the other one is paired.
        for (int s = 0; s < 2; ++s) {
            Konturtabelle& t = p.z.Kontur.Tabelle[s];
            t.Zeile_anhaengen(0, 0, 0);
            t.Zeile_anhaengen(1, 2, 1);
            t.Zeile_anhaengen(3, 4, 2);
            t.Zeile_anhaengen(5, 4, 2);
            t.Zeile_anhaengen(0, 0, 0);
            p.z.Ansicht.Seite_geladen(s);
        }
        p.Schreiben("z.dxf", f.datei);
        EXPECT_FALSE(Zeichnung_importieren(p.k, 0, p.Pfad("z.dxf"), f.v));
        const std::vector<std::string> texte = p.bed.Texte();
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_NE(texte[0].find("Die Zeichnung " + p.Pfad("z.dxf") + " wurde nicht übernommen."), std::string::npos);
        for (const std::string& t : f.teile)
            EXPECT_NE(texte[0].find(t), std::string::npos) << texte[0];
        EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 0);
        EXPECT_FALSE(p.z.Ansicht.Seite_aktiv[0]);
        EXPECT_EQ(p.z.Kontur.Tabelle[1].Objekt_L, (std::vector<int32_t>{0, 0, 0, 1, 0}));
        EXPECT_EQ(p.z.Kontur.Aktuelle_Seite, Konturseite::Links);
    }
    // A tolerance outside its range is a wrong value, not a bad file.
    Pruefstand p;
    p.Schreiben("z.dxf", Dxf(Linie(0, 0, 1, 1)));
    EXPECT_FALSE(Zeichnung_importieren(p.k, 1, p.Pfad("z.dxf"), {2, ""}));
    EXPECT_EQ(p.bed.Texte().size(), 1u);
    EXPECT_EQ(p.anz.bilder, 0);
}
