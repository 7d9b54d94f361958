#include "mainwindow/ansichtsfenster.h"

#include "mainwindow/bildsteuerung.h"
#include "ansichtsstand.h"

#include <gtest/gtest.h>

void PrintTo(const Ansichtzustand::Fenster& f, std::ostream* os)
{
    *os << "(" << f.links << ", " << f.oben << ", " << f.breite << ", " << f.hoehe << ")";
}

namespace {

using Fenster = Ansichtzustand::Fenster;

struct Zoom : Ansichtsstand {
    Fenster F() const { return Sichtbares_Fenster(a); }
    int Bilder() const
    {
        const std::string& t = protokoll.Text();
        int n = 0;
        for (size_t i = 0; (i = t.find("clear\n", i)) != std::string::npos; i += 6)
            ++n;
        return n;
    }
    void Kontur_laden()
    {
        Konturtabelle& t = p.z.Kontur.Tabelle[0];
        t.Alles_leeren();
        t.Zeile_anhaengen(10000, 0, 0);  // offset 10 mm
        t.Zeile_anhaengen(0, 0, 0);
        t.Zeile_anhaengen(100000, 20000, 0);
        t.Zeile_anhaengen(50000, 50000, 1);
        t.Zeile_anhaengen(0, 0, 0);
        a.Seite_geladen(0);
        p.z.Kontur.Aktuelle_Seite = Konturseite::Links;
        p.z.Kontur.Aktueller_Punkt[0] = 3;
    }
};

} // namespace

TEST_F(Zoom, PlusMinusUndGesamt)
{
    EXPECT_EQ(F(), (Fenster{0, 0, 27600, 13800}));
    Zoom_plus_Mitte(p.k);
    EXPECT_EQ(F(), (Fenster{6900, 3450, 13800, 6900}));
    EXPECT_TRUE(a.Rollbalken_waagrecht.sichtbar && a.Rollbalken_senkrecht.sichtbar);
    EXPECT_EQ(a.Rollbalken_waagrecht.wert, 6900);
    EXPECT_EQ(a.Rollbalken_senkrecht.wert, 10350);
    EXPECT_EQ(a.Rollbalken_waagrecht.grosse_aenderung, 6900);
    EXPECT_EQ(a.Rollbalken_waagrecht.kleine_aenderung, 690);

    // The window keeps its numbers when the main window is resized.
    a.Fensterbreite = 1000 * 15;
    Fenster_veraendert(p.k);
    EXPECT_EQ(F(), (Fenster{6900, 3450, 13800, 6900}));

    Ansicht_gesamt(p.k);
    EXPECT_EQ(F(), (Fenster{0, 0, static_cast<double>(a.Bildbreite), static_cast<double>(a.Bildhoehe)}));
    EXPECT_FALSE(a.Rollbalken_waagrecht.sichtbar || a.Rollbalken_senkrecht.sichtbar);
}

TEST_F(Zoom, MinusAmOberenRandSpringtNachUnten)
{
    a.Ansichtsfenster = {1000, 0, 8000, 4000};
    a.Ansichtsfenster_gesetzt = true;
    Zoom_minus_Mitte(p.k);
    // top -1000 lies above the picture: the window goes to its bottom.
    // The left edge stays at -1000: the horizontal scroll bar was at 0 and
    // stays there, so it moves nothing.
    EXPECT_EQ(F(), (Fenster{-1000, 7800, 12000, 6000}));
    // Too large to grow further: the whole work area.
    a.Ansichtsfenster = {0, 0, 20000, 10000};
    Zoom_minus_Mitte(p.k);
    EXPECT_EQ(F(), (Fenster{0, 0, 27600, 13800}));
    EXPECT_FALSE(a.Rollbalken_waagrecht.sichtbar);
}

TEST_F(Zoom, RahmenBehaeltDasSeitenverhaeltnis)
{
    protokoll.Leeren();
    Zoom_Rahmen(p.k, 100, 100, 110, 500);  // narrower than 30 units: ignored
    EXPECT_EQ(Bilder(), 0);
    EXPECT_EQ(F(), (Fenster{0, 0, 27600, 13800}));

    // Wide and flat: the width fits exactly, the height is larger.
    Zoom_Rahmen(p.k, 2860, 1000, 100, 1100);
    EXPECT_EQ(F(), (Fenster{100, 1000, 2760, 1380}));

    // Left of -50: the edge stops at -50, and the scroll bar moves it to 0.
    Zoom_Rahmen(p.k, -500, 1000, 1000, 1600);
    EXPECT_EQ(F().links, 0);
}

TEST_F(Zoom, RollbalkenBewegenDasFenster)
{
    Zoom_plus_Mitte(p.k);
    VScroll_geaendert(p.k, a.Rollbalken_senkrecht_Max);
    EXPECT_EQ(F().oben, 13800 - 6900);  // the bottom of the picture
    HScroll_geaendert(p.k, 100000);     // beyond the maximum: clamped
    EXPECT_EQ(a.Rollbalken_waagrecht.wert, 27600);
    EXPECT_EQ(F().links, 27600);
}

TEST_F(Zoom, ObjektUndPunktZentrieren)
{
    protokoll.Leeren();
    Zoom_auf_Objekt(p.k);  // nothing loaded: nothing happens
    Punkt_zentrieren(p.k);
    EXPECT_EQ(Bilder(), 0);

    Kontur_laden();
    // Unzoomed, centring only redraws.
    Punkt_zentrieren(p.k);
    EXPECT_EQ(Bilder(), 1);
    EXPECT_EQ(F(), (Fenster{0, 0, 27600, 13800}));

    // Contour from (10, 0) to (110, 50) mm: 510 .. 5110 units across,
    // 13700 - 2300 .. 13700 in height, 100 around it.
    Zoom_auf_Objekt(p.k);
    const Fenster f = F();
    EXPECT_EQ(f.links, 410);
    EXPECT_EQ(f.breite, 27600 / std::min(27600.0 / 4800, 13800.0 / 2500));
    // Point 3 at (60, 50) mm moves to the middle.
    Punkt_zentrieren(p.k);
    EXPECT_EQ(F().links, 60 * 46 + 50 - f.breite / 2);
    EXPECT_EQ(F().oben, 13700 - 50 * 46 - f.hoehe / 2);
}

TEST_F(Zoom, EbenenUndSeitenwahl)
{
    a.Beide_Seiten_geladen();
    Ebene_Links_waehlen(p.k);
    EXPECT_TRUE(a.Ebene_Links_Haken);
    EXPECT_FALSE(a.Ebene_Rechts_Haken || a.Ebene_LR_Haken);
    EXPECT_EQ(p.z.Kontur.Aktuelle_Seite, Konturseite::Links);
    EXPECT_EQ(a.Gewaehlte_Seite, 0);

    Ebene_Links_und_Rechts_waehlen(p.k);
    EXPECT_TRUE(a.Ebene_LR_Haken);
    EXPECT_EQ(p.z.Kontur.Aktuelle_Seite, Konturseite::Links);  // the current side stays
    Seite_waehlen(p.k, 1);
    EXPECT_EQ(p.z.Kontur.Aktuelle_Seite, Konturseite::Rechts);
    EXPECT_FALSE(a.Ebene_Rechts_Haken);  // both planes stay shown
    EXPECT_TRUE(a.Ebene_LR_Haken);

    Ebene_Rechts_waehlen(p.k);
    EXPECT_TRUE(a.Ebene_Rechts_Haken);
    EXPECT_FALSE(a.Ebene_Links_Haken || a.Ebene_LR_Haken);
    Seite_waehlen(p.k, 0);
    EXPECT_TRUE(a.Ebene_Links_Haken);
    EXPECT_FALSE(a.Ebene_Rechts_Haken);
}

// The wheel zooms by the menu's steps (half, one and a half), about the
// point under the pointer: that point keeps its place in the window.
TEST_F(Zoom, RadUmDenZeiger)
{
    const Fenster ganz = F();
    // A quarter across, three quarters down.
    const double x = ganz.links + ganz.breite / 4, y = ganz.oben + ganz.hoehe * 3 / 4;
    Zoom_plus_bei(p.k, x, y);
    const Fenster rein = F();
    EXPECT_EQ(rein.breite, ganz.breite / 2);
    EXPECT_EQ(rein.hoehe, ganz.hoehe / 2);
    // The scroll bars hold whole units: within one of the exact place.
    EXPECT_NEAR(x - rein.links, rein.breite * 0.25, 1);
    EXPECT_NEAR(y - rein.oben, rein.hoehe * 0.75, 1);
    EXPECT_TRUE(a.Rollbalken_waagrecht.sichtbar);

    Zoom_plus_bei(p.k, x, y);
    Zoom_minus_bei(p.k, x, y);
    EXPECT_EQ(F().breite, rein.breite / 2 * 1.5);
    EXPECT_NEAR(x - F().links, F().breite * 0.25, 1);
    // Out past the picture: the whole work area, as "Zoom Minus" does.
    for (int i = 0; i < 4; ++i)
        Zoom_minus_bei(p.k, x, y);
    EXPECT_EQ(F(), ganz);
    EXPECT_FALSE(a.Rollbalken_waagrecht.sichtbar);
    // In to the smallest window and no further.
    for (int i = 0; i < 20; ++i)
        Zoom_plus_bei(p.k, x, y);
    EXPECT_GE(F().breite, 50);
}
