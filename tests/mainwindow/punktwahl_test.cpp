/*
 * Tests point selection and pointer handling on the contour view: the coordinate readout,
 * selection by a dragged frame, stepping with F7 and F8, moving a point by fields or by dragging,
 * the grab tolerance, the right button's side switch and zooming by mouse. Zeigen converts mm to
 * drawing units with scale 46 and origin (50, 13700), so presses can be aimed at exact world
 * points. Rows 1 to 5 are the selectable points; row 0 and row 6 are the offset and end rows.
 */
#include "mainwindow/punktwahl.h"

#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/bildsteuerung.h"
#include "ansichtsstand.h"

#include <gtest/gtest.h>

namespace {

// Scale 46 on a 1920 x 1080 window; the world origin at (50, 13700). The
// left side holds five points at (10, 10), (20, 10), (20, 20), (10, 20) and
// (15, 15) mm, the right side nothing.
struct Zeigen : Ansichtsstand {
    Konturtabelle& t = p.z.Kontur.Tabelle[0];

    void SetUp() override
    {
        Ansichtsstand::SetUp();
        t.Zeile_anhaengen(0, 0, 0);
        for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {20, 20}, {10, 20}, {15, 15}})
            t.Zeile_anhaengen(x * 1000.0, y * 1000.0, 0);
        t.Zeile_anhaengen(0, 0, 0);
        a.Seite_geladen(0);
        p.z.Kontur.Aktuelle_Seite = Konturseite::Links;
    }
    // Drawing units of a world point in mm.
    static float X(double mm) { return static_cast<float>(mm * 46 + 50); }
    static float Y(double mm) { return static_cast<float>(13700 - mm * 46); }
    // The current point of the left side, the side SetUp makes current.
    int16_t& Punkt() { return p.z.Kontur.Aktueller_Punkt[0]; }
};

} // namespace

TEST_F(Zeigen, MausanzeigeNieUnterNull)
{
    // The readout uses a decimal comma: 12.5 and 3.25 mm show as "12,5" and "3,25".
    Maus_bewegt(p.k, 0, X(12.5), Y(3.25));
    EXPECT_EQ(a.X_Pos_Text, "12,5");
    EXPECT_EQ(a.Y_Pos_Text, "3,25");
    // x 10 lies left of the origin 50 and y 20000 below 13700. Both readouts clamp to "0", and the
    // crosshair is held at the origin.
    Maus_bewegt(p.k, 0, 10, 20000);
    EXPECT_EQ(a.X_Pos_Text, "0");
    EXPECT_EQ(a.Y_Pos_Text, "0");
    EXPECT_EQ(a.Fadenkreuz_X, 50);
    EXPECT_EQ(a.Fadenkreuz_Y, 13700);
}

TEST_F(Zeigen, RahmenWaehltDenErstenPunktDarin)
{
    // Around points 3 and 5: the lower row number wins.
    Maus_gedrueckt(p.k, 1, X(12), Y(22));
    // The frame from (12, 22) to (22, 13) mm holds points 3 at (20, 20) and 5 at (15, 15). Point 3
    // has two neighbours, hence Mittelpunkt.
    Maus_bewegt(p.k, 1, X(22), Y(13));
    Maus_losgelassen(p.k, 1, X(22), Y(13));
    EXPECT_EQ(Punkt(), 3);
    EXPECT_EQ(a.Punkt_Zustand, Punktgriff::Mittelpunkt);
    // A click selects nothing.
    Maus_gedrueckt(p.k, 1, X(10), Y(10));
    // A release on the press spot, even right on point 1, leaves the selection as it was.
    Maus_losgelassen(p.k, 1, X(10), Y(10));
    EXPECT_EQ(Punkt(), 3);
}

TEST_F(Zeigen, RubberbandWirdMitDemZweitenZeichnenGeloescht)
{
    Maus_gedrueckt(p.k, 1, 100, 200);
    protokoll.Leeren();
    // Each rectangle is four dotted inverting lines, and drawing the same rectangle again inverts
    // it back. So the second move draws the degenerate rectangle again to erase it before drawing
    // the one from (100, 200) to (300, 400): twelve lines in all.
    Maus_bewegt(p.k, 1, 100, 200);  // not moved: drawn once
    Maus_bewegt(p.k, 1, 300, 400);  // the old one erased, the new one drawn
    EXPECT_EQ(protokoll.Text(),
              "line 100 200 100 200 000000 invert dot\nline 100 200 100 200 000000 invert dot\n"
              "line 100 200 100 200 000000 invert dot\nline 100 200 100 200 000000 invert dot\n"
              "line 100 200 100 200 000000 invert dot\nline 100 200 100 200 000000 invert dot\n"
              "line 100 200 100 200 000000 invert dot\nline 100 200 100 200 000000 invert dot\n"
              "line 100 200 300 200 000000 invert dot\nline 300 200 300 400 000000 invert dot\n"
              "line 300 400 100 400 000000 invert dot\nline 100 400 100 200 000000 invert dot\n");
}

TEST_F(Zeigen, F7UndF8LaufenUm)
{
    struct Fall {
        int16_t vorher;
        bool vor;
        int16_t nachher;
    };
    // F8 from the last point 5 wraps to 1 and from 0 goes to 1. F7 from 1 or 0 wraps to 5.
    for (const Fall& f : {Fall{5, true, 1}, Fall{0, true, 1}, Fall{2, true, 3}, Fall{1, false, 5},
                          Fall{0, false, 5}, Fall{3, false, 2}}) {
        Punkt() = f.vorher;
        f.vor ? Punkt_vor(p.k) : Punkt_zurueck(p.k);
        EXPECT_EQ(Punkt(), f.nachher) << f.vorher << (f.vor ? " F8" : " F7");
    }
}

TEST_F(Zeigen, PunktVerschiebenMitFeldernUndMaus)
{
    Punkt() = 2;
    p.z.Kontur.Daten_geaendert = false;
    // Entering the mode already sets Daten_geaendert, before anything is moved.
    Punkt_verschieben(p.k);
    EXPECT_EQ(a.Bearbeitungsmodus, Bearbeitung::Punkt_verschieben);
    EXPECT_TRUE(a.Koordinaten_sichtbar && p.z.Kontur.Daten_geaendert);
    EXPECT_EQ(a.Eingabe[0], "20");
    EXPECT_EQ(a.Eingabe[1], "10");
    // Enter with the fields unchanged leaves the point; the key is filtered.
    EXPECT_EQ(Eingabe_Taste(p.k, 0, 13), 0);
    EXPECT_EQ(t.X[2], 20000);
    EXPECT_EQ(a.Bearbeitungsmodus, Bearbeitung::Keine);
    EXPECT_FALSE(a.Koordinaten_sichtbar);

    Punkt_verschieben(p.k);
    a.Eingabe[0] = "-3,5";
    a.Eingabe[1] = "";
    // Leaving the empty Y field fills in "0". "-3,5" is read as -3500 µm, so a negative X from the
    // field is stored, while a drag below zero is clamped.
    Eingabe_verlassen(p.k, 1);
    EXPECT_EQ(a.Eingabe[1], "0");
    Eingabe_Taste(p.k, 0, 13);
    EXPECT_EQ(t.X[2], -3500);
    EXPECT_EQ(t.Y[2], 0);

    // Grab point 4 within 0.49 mm, drag it below the zero line: it stops at 0 mm.
    Punkt() = 4;
    Punkt_verschieben(p.k);
    // (10.49, 19.52) mm is within half a millimetre of point 4 at (10, 20). Its neighbours are row
    // 3 at (20, 20) and row 5 at (15, 15).
    Maus_gedrueckt(p.k, 1, X(10.49), Y(19.52));
    EXPECT_EQ(a.Punkt_Zustand, Punktgriff::Mittelpunkt);
    EXPECT_EQ(a.Nachbar_X, X(20));   // row 3
    EXPECT_EQ(a.Nachbar2_X, X(15));  // row 5
    // y 20000 lies below the origin line, a negative world Y, so Y stops at 0 while X becomes
    // 30000.
    Maus_bewegt(p.k, 1, X(30), 20000);
    Maus_losgelassen(p.k, 1, X(30), 20000);
    EXPECT_EQ(t.X[4], 30000);
    EXPECT_EQ(t.Y[4], 0);
    EXPECT_EQ(a.Bearbeitungsmodus, Bearbeitung::Keine);
}

TEST_F(Zeigen, GreifenBrauchtDenPunktAufHalbenMillimeter)
{
    struct Fall {
        int16_t punkt;
        double x, y;
        Punktgriff zustand;
    };
    // Point 1 at (10, 10): a press 0.5 mm away misses; end points have one
    // neighbour (Endpunkt), middle points two (Mittelpunkt).
    const auto keiner = Punktgriff::Keiner, mitte = Punktgriff::Mittelpunkt, ende = Punktgriff::Endpunkt;
    // A press 0.5 mm off in one axis misses, yet 0.49 mm off in both axes, about 0.69 mm
    // diagonally, still grabs. The check is therefore per axis. Points 1 and 5 are the first and
    // last, so Endpunkt; point 3 is Mittelpunkt.
    for (const Fall& f : {Fall{1, 10.5, 10, keiner}, Fall{1, 10, 9.5, keiner}, Fall{1, 10.49, 10.49, ende},
                          Fall{5, 15, 15, ende}, Fall{3, 20.2, 19.8, mitte}}) {
        Punkt() = f.punkt;
        Punkt_verschieben(p.k);
        Maus_gedrueckt(p.k, 1, X(f.x), Y(f.y));
        EXPECT_EQ(a.Punkt_Zustand, f.zustand) << f.punkt << " at " << f.x << ", " << f.y;
    }
    // The last case grabbed row 3, whose earlier neighbour is row 2 at 20 mm.
    EXPECT_EQ(a.Nachbar_X, X(20));  // row 2, the neighbour of row 3 before it
}

TEST_F(Zeigen, RechteTasteWechseltNurZuEinerGeladenenSeite)
{
    protokoll.Leeren();
    // Button 2 with the right side empty keeps the left side and only redraws, so the record
    // begins with clear.
    Maus_losgelassen(p.k, 2, 100, 100);
    EXPECT_EQ(p.z.Kontur.Aktuelle_Seite, Konturseite::Links);
    EXPECT_EQ(protokoll.Text().rfind("clear\n", 0), 0u);  // only redrawn

    Konturtabelle& r = p.z.Kontur.Tabelle[1];
    r.Zeile_anhaengen(0, 0, 0);
    r.Zeile_anhaengen(1000, 1000, 0);
    r.Zeile_anhaengen(0, 0, 0);
    a.Seite_aktiv[1] = true;
    a.Bearbeitungsmodus = Bearbeitung::Punkt_verschieben;
    a.Punkt_Zustand = Punktgriff::Mittelpunkt;
    // Once the right side holds a point and is active, button 2 switches to it, records side 1 and
    // ends the point move in progress.
    Maus_losgelassen(p.k, 2, 100, 100);
    EXPECT_EQ(p.z.Kontur.Aktuelle_Seite, Konturseite::Rechts);
    EXPECT_EQ(a.Gewaehlte_Seite, 1);
    EXPECT_EQ(a.Bearbeitungsmodus, Bearbeitung::Keine);
    EXPECT_EQ(a.Punkt_Zustand, Punktgriff::Keiner);
}

TEST_F(Zeigen, ZoomMitMausZoomtUndWaehlt)
{
    Zoom_mit_Maus(p.k);
    Maus_gedrueckt(p.k, 1, X(12), Y(22));
    // The frame both selects point 3, as in RahmenWaehltDenErstenPunktDarin, and zooms, so the
    // visible width drops below the full 27600.
    Maus_losgelassen(p.k, 1, X(22), Y(13));
    EXPECT_FALSE(a.Zoomzeiger);
    EXPECT_EQ(Punkt(), 3);
    EXPECT_TRUE(a.Ansichtsfenster_gesetzt);
    EXPECT_LT(Sichtbares_Fenster(a).breite, 27600);

    // A plain click zooms about the centre of the window.
    Ansicht_gesamt(p.k);
    Zoom_mit_Maus(p.k);
    Maus_gedrueckt(p.k, 1, 500, 500);
    Maus_losgelassen(p.k, 1, 500, 500);
    // A click with no drag halves the visible width, from 27600 to 13800.
    EXPECT_EQ(Sichtbares_Fenster(a).breite, 13800);
}
