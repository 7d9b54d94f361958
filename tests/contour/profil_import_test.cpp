/*
 * Tests importing airfoil coordinate files into one side of the contour table. Naca builds
 * reference sections from the four-digit formula, and Selig and Lednicer write them in those two
 * text layouts. Profil_importieren reads such a file from the test bench's directory, scales it by
 * chord, twist and thickness from Profilvorgaben, and fills the side with micrometre rows between
 * an offset row and an end row. Results are checked against the formula and against an HPGL import
 * of the same shape. For bad files and settings, the tests check the error message and that the
 * tables stay unchanged.
 */
#include "contour/profil_import.h"

#include "base/zahlen.h"
#include "contour/hpgl_import.h"

#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A NACA four-digit section from its defining formula (camber m, its place
// p, thickness t as fractions), n + 1 stations per surface with cosine
// spacing, both surfaces from the leading to the trailing edge.
struct Flaechen {
    // Upper (o) and lower (u) surface points as fractions of the chord, with index 0 at the
    // leading edge.
    std::vector<double> ox, oy, ux, uy;
};

Flaechen Naca(int ziffern, int n, bool geschlossen)
{
    // For 2412: m = 0.02, p = 0.4 and t = 0.12. For 12, read as 0012, m = 0, so there is no
    // camber.
    const double m = (ziffern / 1000) / 100.0;
    const double p = (ziffern / 100 % 10) / 10.0;
    const double t = (ziffern % 100) / 100.0;
    // The last thickness coefficient is -0.1036 for the closed trailing edge and -0.1015 for the
    // open one. In the closed form the last thickness is also forced to exactly 0, so both
    // surfaces end at one point.
    const double a4 = geschlossen ? -0.1036 : -0.1015;
    Flaechen f;
    for (int i = 0; i <= n; ++i) {
        // Cosine spacing crowds stations at both edges, with x running from 0 at i = 0 to 1 at i =
        // n.
        const double x = (1 - std::cos(std::numbers::pi * i / n)) / 2;
        double yt = 5 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x + a4 * x * x * x * x);
        if (geschlossen && i == n)
            yt = 0;
        double yc = 0, dy = 0;
        // The camber line is made of two parabolas meeting at x = p. dy is its slope, and the
        // thickness is laid off perpendicular to the camber line at the slope's angle.
        if (m > 0 && x < p) {
            yc = m / (p * p) * (2 * p * x - x * x);
            dy = 2 * m / (p * p) * (p - x);
        } else if (m > 0) {
            yc = m / ((1 - p) * (1 - p)) * ((1 - 2 * p) + 2 * p * x - x * x);
            dy = 2 * m / ((1 - p) * (1 - p)) * (p - x);
        }
        const double th = std::atan(dy);
        f.ox.push_back(x - yt * std::sin(th));
        f.oy.push_back(yc + yt * std::cos(th));
        f.ux.push_back(x + yt * std::sin(th));
        f.uy.push_back(yc - yt * std::cos(th));
    }
    return f;
}

// One coordinate line: a leading space, then the two numbers as zahl::Text writes them, separated
// by two spaces.
void Zeile_schreiben(std::string& s, double x, double y)
{
    s += ' ';
    s += zahl::Text(x);
    s += "  ";
    s += zahl::Text(y);
    s += '\n';
}

// Selig layout: a name line, then one run from the trailing edge over the upper surface to the
// nose and back along the lower surface. The lower run starts at index 1, so the shared nose point
// appears once.
std::string Selig(const Flaechen& f)
{
    std::string s = "NACA Selig\n";
    for (size_t i = f.ox.size(); i-- > 0;)
        Zeile_schreiben(s, f.ox[i], f.oy[i]);
    for (size_t i = 1; i < f.ux.size(); ++i)
        Zeile_schreiben(s, f.ux[i], f.uy[i]);
    return s;
}

// Lednicer layout: a name, then the two point counts each written with a trailing point, then a
// blank line. Each surface follows from nose to trailing edge, the two separated by a blank line,
// so the nose appears in both.
std::string Lednicer(const Flaechen& f)
{
    std::string s = "NACA Lednicer\n";
    s += "  ";
    s += zahl::Text(static_cast<double>(f.ox.size()));
    s += ".  ";
    s += zahl::Text(static_cast<double>(f.ux.size()));
    s += ".\n\n";
    for (size_t i = 0; i < f.ox.size(); ++i)
        Zeile_schreiben(s, f.ox[i], f.oy[i]);
    s += '\n';
    for (size_t i = 0; i < f.ux.size(); ++i)
        Zeile_schreiben(s, f.ux[i], f.uy[i]);
    return s;
}

// The cutting order: trailing edge, upper surface, leading edge once, lower
// surface back to the trailing edge (a closed one is the first point again).
std::vector<std::pair<double, double>> Schnittfolge(const Flaechen& f)
{
    // The same order as the Selig file, so the expected rows follow the file.
    std::vector<std::pair<double, double>> p;
    for (size_t i = f.ox.size(); i-- > 0;)
        p.emplace_back(f.ox[i], f.oy[i]);
    for (size_t i = 1; i < f.ux.size(); ++i)
        p.emplace_back(f.ux[i], f.uy[i]);
    return p;
}

// Writes the content as profil.dat in the bench's directory, checks the import's return value
// against erwartet, and returns the texts p.bed collected.
std::vector<std::string> Importieren(Pruefstand& p, const std::string& inhalt, int seite, const Profilvorgaben& v,
                                     bool erwartet = true)
{
    p.Schreiben("profil.dat", inhalt);
    EXPECT_EQ(Profil_importieren(p.k, seite, p.Pfad("profil.dat"), v), erwartet);
    return p.bed.Texte();
}

// A side with two pairing points, as a loaded job has it.
void Gepaart_laden(Pruefstand& p, int seite)
{
    // The offset row, two rows with pairing mark 1, and the end row; then the view state is told
    // the side is loaded.
    Konturtabelle& t = p.z.Kontur.Tabelle[seite];
    t.Zeile_anhaengen(0, 0, 0);
    t.Zeile_anhaengen(1, 2, 1);
    t.Zeile_anhaengen(3, 4, 1);
    t.Zeile_anhaengen(0, 0, 0);
    p.z.Ansicht.Seite_geladen(seite);
}

} // namespace

TEST(Profilimport, NacaProfileInBeidenFormenWieDieFormel)
{
    struct Fall {
        int naca;
        bool geschlossen;
        Profilvorgaben v;
    };
    // Vorgaben are chord in mm, twist in degrees and thickness in percent, going by how the
    // expected values below use them; {} takes the defaults.
    const Fall faelle[] = {
        {12, false, {}},           {2412, true, {}},          {4415, false, {350, 0, 100}},
        {6409, true, {120, 3, 100}}, {2412, false, {200, -2.5, 80}}, {12, true, {1500, 0, 125}},
    };
    for (const Fall& f : faelle) {
        // 80 gives 81 stations per surface and 161 rows in cutting order.
        const Flaechen fl = Naca(f.naca, 80, f.geschlossen);
        const auto folge = Schnittfolge(fl);
        // The formula in micrometres: thickness about the chord line, then
        // turned about the leading edge, positive lifting the trailing edge.
        const double w = f.v.Verwindung_Grad * std::numbers::pi / 180;
        std::vector<double> ex, ey;
        for (const auto& [x, y] : folge) {
            const double xs = x * f.v.Sehne_mm * 1000, ys = y * f.v.Dicke_Prozent / 100 * f.v.Sehne_mm * 1000;
            ex.push_back(xs * std::cos(w) - ys * std::sin(w));
            ey.push_back(xs * std::sin(w) + ys * std::cos(w));
        }
        // The imported contour is shifted so its smallest X and Y are 0, so the expected values
        // subtract the same minima.
        const double mx = *std::min_element(ex.begin(), ex.end()), my = *std::min_element(ey.begin(), ey.end());
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(testing::Message() << "NACA " << f.naca << (form ? " Lednicer" : " Selig"));
            Pruefstand p;
            EXPECT_TRUE(Importieren(p, form ? Lednicer(fl) : Selig(fl), 1, f.v).empty());
            const Konturtabelle& t = p.z.Kontur.Tabelle[1];
            // One row per point, plus the offset row before and the end row after.
            ASSERT_EQ(t.Zeilen(), static_cast<int>(folge.size()) + 2);
            for (size_t i = 0; i < folge.size(); ++i) {
                const int r = static_cast<int>(i) + 1;
                EXPECT_EQ(t.X[r], std::round(t.X[r])) << r;
                EXPECT_NEAR(t.X[r], ex[i] - mx, 1.0) << r;
                EXPECT_NEAR(t.Y[r], ey[i] - my, 1.0) << r;
                // Only the last contour row carries pairing mark 1.
                EXPECT_EQ(t.Objekt_L[r], r == t.Zeilen() - 2 ? 1 : 0) << r;
            }
            // A closed trailing edge keeps the contour closed.
            const int letzte = t.Zeilen() - 2;
            // Compares the first and last contour rows.
            EXPECT_EQ(t.X[1] == t.X[letzte] && t.Y[1] == t.Y[letzte], f.geschlossen);
        }
    }
}

TEST(Profilimport, PositiveVerwindungHebtDieHinterkante)
{
    // A flat section in which rows 1 to 4 are the trailing edge, the upper point, the nose and the
    // lower point. With a 100 mm chord and 10 degrees of twist about the nose, the trailing edge
    // rises by 100000·sin 10° ≈ 17365 um.
    const std::string datei = "flach\n1 0\n0.5 0.01\n0 0\n0.5 -0.01\n";
    Pruefstand p;
    Importieren(p, datei, 0, {100, 10, 100});
    const Konturtabelle& t = p.z.Kontur.Tabelle[0];
    // Row 1 the trailing edge, row 3 the nose: the trailing edge is higher.
    EXPECT_NEAR(t.Y[1] - t.Y[3], 100000 * std::sin(10 * std::numbers::pi / 180), 1);
}

TEST(Profilimport, FuelltDieSeiteWieEinePlotdateiGleicherForm)
{
    // Fractions of 200 mm that are whole plotter units (25 um).
    const std::string profil = "Probe\n1.0 0.0\n0.5 0.05\n0 0\n0.5 -0.025\n";
    // The same four points in 25 um plotter units: 200 mm is 8000 units, 0.05·200 mm = 10 mm is
    // 400 units, and -0.025 gives -200.
    const std::string plot = "IN;PU8000,0;PD4000,400;PD0,0;PD4000,-200;";
    for (int seite = 0; seite < 2; ++seite) {
        Pruefstand a, b;
        for (Pruefstand* p : {&a, &b}) {
            // The other side paired, its current point beyond the new contour.
            Gepaart_laden(*p, 1 - seite);
            // Current point 9 lies beyond the new four-point contour, so both imports must bring
            // it to the same place.
            p->z.Kontur.Aktueller_Punkt[seite] = 9;
        }
        a.Schreiben("x.plt", plot);
        // Datei_importieren takes its file from this entry in a.bed.
        a.bed.dateien.push_back({false, a.Pfad("x.plt")});
        Datei_importieren(a.k, seite);
        Importieren(b, profil, seite, {});
        // Both sides are compared, so the other side's pairing marks and current point must also
        // come out alike.
        for (int s = 0; s < 2; ++s) {
            const Konturtabelle &ta = a.z.Kontur.Tabelle[s], &tb = b.z.Kontur.Tabelle[s];
            EXPECT_EQ(ta.X, tb.X) << s;
            EXPECT_EQ(ta.Y, tb.Y) << s;
            EXPECT_EQ(ta.Objekt_L, tb.Objekt_L) << s;
            EXPECT_EQ(a.z.Kontur.Aktueller_Punkt[s], b.z.Kontur.Aktueller_Punkt[s]);
            EXPECT_EQ(a.z.Ansicht.Seite_aktiv[s], b.z.Ansicht.Seite_aktiv[s]);
        }
        const Ansichtzustand &va = a.z.Ansicht, &vb = b.z.Ansicht;
        EXPECT_EQ(std::tuple(va.Ebene_LR_aktiv, va.Ebene_Links_aktiv, va.Ebene_Rechts_aktiv, va.Ebene_Links_Haken,
                             va.Ebene_Rechts_Haken, va.Ebene_LR_Haken, va.Gewaehlte_Seite),
                  std::tuple(vb.Ebene_LR_aktiv, vb.Ebene_Links_aktiv, vb.Ebene_Rechts_aktiv, vb.Ebene_Links_Haken,
                             vb.Ebene_Rechts_Haken, vb.Ebene_LR_Haken, vb.Gewaehlte_Seite));
        EXPECT_EQ(a.z.Kontur.Aktuelle_Seite, b.z.Kontur.Aktuelle_Seite);
        EXPECT_TRUE(b.z.Kontur.Daten_geaendert);
        EXPECT_EQ(b.z.Kontur.Dateipfad, b.Pfad("profil.dat"));
        // The window title is a fixed program name followed by the imported path.
        std::string titel = "Kelvaro 2002 ";
        titel += b.Pfad("profil.dat");
        EXPECT_EQ(b.z.Ansicht.Fenstertitel, titel);
        EXPECT_EQ(a.anz.bilder, b.anz.bilder);
    }
}

TEST(Profilimport, SchliessenderPunktBleibtNasenpunktNurEinmal)
{
    struct Fall {
        const char* datei;
        std::vector<double> x;
    };
    const Fall faelle[] = {
        {"Selig offen\n1 0.001\n0 0\n1 -0.001\n", {100000, 0, 100000}},
        {"Selig zu\n1 0\n0.5 0.1\n0 0\n0.5 -0.1\n1 0\n", {100000, 50000, 0, 50000, 100000}},
        {"Lednicer zu\r\n3. 3.\r\n\r\n0 0\r\n0.5 0.1\r\n1 0\r\n\r\n0 0\r\n0.5 -0.1\r\n1 0\r\n",
         {100000, 50000, 0, 50000, 100000}},
        {"Lednicer offen\n3 2\n\n0 0\n0.5 0.1\n1 0.01\n\n0 0\n1 -0.01\n\n\n", {100000, 50000, 0, 100000}},
        {"ohne Leerzeile\n3 2\n0 0\n0.5 0.1\n1 0.01\n0 0\n1 -0.01\n", {100000, 50000, 0, 100000}},
    };
    for (const Fall& f : faelle) {
        // Profil_lesen only parses the text. Profil_in_Mikrometer with a 100 mm chord then gives
        // the cutting order: trailing edge, upper points, the nose once, lower points. A closing
        // point equal to the first is kept, and the Lednicer counts are read even without blank
        // lines.
        const Profil_Ergebnis e = Profil_lesen(f.datei);
        ASSERT_FALSE(e.fehler) << f.datei << e.fehler->text;
        Profilvorgaben v;
        v.Sehne_mm = 100;
        std::vector<double> x;
        for (const auto& [px, py] : Profil_in_Mikrometer(e.profil, v))
            x.push_back(px);
        EXPECT_EQ(x, f.x) << f.datei;
    }
}

TEST(Profilimport, FehlerhafteDateienNennenDieZeileUndAendernNichts)
{
    // Two surface points plus Profil_Hoechste_Punktzahl more make one point too many. The error
    // falls on the line of the first point past the limit, which is Profil_Hoechste_Punktzahl + 2
    // counting the name line.
    std::string zu_viele = "viele\n1 0.01\n0 0\n";
    for (int i = 0; i < Profil_Hoechste_Punktzahl; ++i)
        zu_viele += "0.5 -0.01\n";
    struct Fall {
        std::string datei;
        int zeile;
        const char* text;
    };
    const Fall faelle[] = {
        {"", 1, "endet vor der ersten Koordinate"},
        {"nur ein Name\n\n\n", 2, "endet vor der ersten Koordinate"},
        {"Name\n1 0\nxx yy\n", 3, "keine Koordinaten"},
        {"Name\n1 0\n0.5 0.1 7\n", 3, "keine Koordinaten"},
        {"Name\n1 0\n0,5 0,1\n", 3, "keine Koordinaten"},
        {"Name\n0 0\n0.5 0.1\n1 0\n", 4, "nur einer Profilseite"},
        {"Name\n1 0\n0.5 0.1\n0 0\n", 4, "nur einer Profilseite"},
        {"Name\n2 0\n\n0 0\n1 0\n", 5, "nur einer Profilseite"},
        {"Name\n2. 2.\n\n0 0\n1 0.1\n", 5, "nur einer Profilseite"},
        {"Name\n0. 2.\n\n0 0\n1 0.1\n\n0 0\n1 -0.1\n", 2, "Punktzahlen 0 und 2 passen nicht"},
        {"Name\n3. 2.\n\n0 0\n1 0.1\n\n0 0\n1 -0.1\n", 2, "Punktzahlen 3 und 2 passen nicht"},
        {"Name\n2. 2.\n\n0 0\n1 0.1\n\n0 0\n1 -0.1\n\n0.5 0\n", 2, "weitere Abschnitte"},
        {"Name\n1 0\n1.02 0.1\n0 0\n0.5 -0.1\n", 3, "x = 1.02 liegt außerhalb"},
        {"Name\n1 0\n0.5 0.1\n-0.0101 0\n0.5 -0.1\n", 4, "x = -0.0101 liegt außerhalb"},
        {"Name\n1 0\n0.5 25e+300\n0 0\n0.5 -0.1\n", 3, "y = 2.5E+301 liegt außerhalb von -1 bis 1"},
        {"Name\n1 0\n0.5 nan\n0 0\n0.5 -0.1\n", 3, "keine endliche Zahl"},
        {"Name\n1 0\n0.5 0.1\n0 0\n0.5 -inf\n", 5, "keine endliche Zahl"},
        {"Name\n1 0\n0.5 1e999\n0 0\n0.5 -0.1\n", 3, "keine endliche Zahl"},
        {zu_viele, Profil_Hoechste_Punktzahl + 2, "mehr als 32765 Punkte"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        Pruefstand p;
        Gepaart_laden(p, 0);
        Konturtabelle& links = p.z.Kontur.Tabelle[0];
        const Konturtabelle vorher = links;
        const std::vector<std::string> texte = Importieren(p, f.datei, 0, {}, false);
        ASSERT_EQ(texte.size(), 1u);
        // The message must contain "\rZeile N: " with the 1-based line number.
        std::string zeile = "\rZeile ";
        zeile += zahl::Ganzzahl_Text(f.zeile);
        zeile += ": ";
        EXPECT_NE(texte[0].find(zeile), std::string::npos) << texte[0];
        EXPECT_NE(texte[0].find(f.text), std::string::npos) << texte[0];
        EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
        // A failed import leaves the loaded left side, the empty right side, the changed flag and
        // the drawing count as they were.
        EXPECT_EQ(links.X, vorher.X);
        EXPECT_EQ(links.Objekt_L, vorher.Objekt_L);
        EXPECT_EQ(p.z.Kontur.Tabelle[1].Zeilen(), 0);
        EXPECT_FALSE(p.z.Kontur.Daten_geaendert);
        EXPECT_EQ(p.anz.bilder, 0);
    }
}

TEST(Profilimport, FalscheVorgabenUndFehlendeDateiAendernNichts)
{
    const std::string datei = "ok\n1 0\n0 0\n1 -0.01\n";
    // The chord must be a positive number and the thickness not 0; twists of 46 and -45.5 degrees
    // are refused.
    const std::pair<Profilvorgaben, const char*> faelle[] = {
        {{0, 0, 100}, "Profiltiefe"}, {{-5, 0, 100}, "Profiltiefe"}, {{NAN, 0, 100}, "Profiltiefe"},
        {{200, 0, 0}, "Dicke"},       {{200, 46, 100}, "Verwindung"}, {{200, -45.5, 100}, "Verwindung"},
    };
    for (const auto& [v, text] : faelle) {
        Pruefstand p;
        const auto texte = Importieren(p, datei, 1, v, false);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_NE(texte[0].find(text), std::string::npos) << texte[0];
        EXPECT_EQ(p.z.Kontur.Tabelle[1].Zeilen(), 0);
    }
    Pruefstand p;
    // A missing file also fails with exactly one message and adds no rows.
    EXPECT_FALSE(Profil_importieren(p.k, 0, p.Pfad("fehlt.dat"), {}));
    EXPECT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 0);
}
