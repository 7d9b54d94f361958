/*
 * Tests how the contour view derives its scale and picture size from the window and the travel,
 * and which drawing commands it records for contours and for the carriage track. Fuellen replaces
 * a table's rows. Ansicht::Zeichnen clears the record and redraws, so each expected string holds
 * exactly one redraw. Expected texts list primitives in drawing order: clear, the block face, then
 * per row a point box, an optional mark frame with its text, and the line from the previous point.
 */
#include "mainwindow/bildsteuerung.h"

#include "ansichtsstand.h"

#include <gtest/gtest.h>

namespace {

struct Zeile {
    double x, y;
    int32_t marke;
};

void Fuellen(Konturtabelle& t, std::initializer_list<Zeile> zeilen)
{
    // Clearing first means no rows from SetUp or from an earlier call remain.
    t.Alles_leeren();
    for (const Zeile& z : zeilen)
        t.Zeile_anhaengen(z.x, z.y, z.marke);
}

struct Ansicht : Ansichtsstand {
    std::string Zeichnen()
    {
        // Without this the record would still hold the drawing done in SetUp, and the comparison
        // would fail.
        protokoll.Leeren();
        Bild_zeichnen(p.k);
        return protokoll.Text();
    }
};

} // namespace

TEST_F(Ansicht, MassstabBildUndRollbalken)
{
    EXPECT_EQ(a.Massstab, 46);
    // 27600 and 13800 are 600 and 300 times the scale 46.
    EXPECT_EQ(a.Bildbreite, 27600);
    EXPECT_EQ(a.Bildhoehe, 13800);
    EXPECT_EQ(a.Rollbalken_waagrecht_Max, 27600);
    EXPECT_EQ(a.Rollbalken_waagrecht_Oben, 14400);
    EXPECT_EQ(a.Rollbalken_senkrecht_Links, 28220);
    EXPECT_EQ(a.Rollbalken_senkrecht_Hoehe, 13800);

    // Halves go to the even neighbour: (1100 + 600 * 40.5) / 600 = 40.5 gives 40.
    a.Fensterbreite = 1100 + 600 * 40.5;
    // A very tall window, so only the width limits the scale.
    a.Fensterhoehe = 100000;
    Massstab_berechnen(p.k);
    EXPECT_EQ(a.Massstab, 40);
}

TEST_F(Ansicht, GrenzfaelleZeichnenWeiter)
{
    // A tiny window, a travel of 0, a negative travel, a huge window.
    struct Fall {
        double breite, hoehe, weg_x, weg_y;
        double massstab;
        int16_t bildbreite, bildhoehe;
    };
    // Travel 0 gives picture width 0 and leaves the height to set scale 51 (51 * 300 = 15300). A
    // negative travel also gives width 0, with scale 1. In the huge window the scale 16665 would
    // give more than the int16 range (16665 * 600 = 9999000), so both sizes are held at 32767.
    const Fall faelle[] = {
        {100, 100, 600, 300, 1, 600, 300},
        {28800, 16200, 0, 300, 51, 0, 15300},
        {28800, 16200, -600, 300, 1, 0, 300},
        {1e7, 1e7, 600, 300, 16665, 32767, 32767},
    };
    for (const Fall& f : faelle) {
        a.Fensterbreite = f.breite;
        a.Fensterhoehe = f.hoehe;
        p.z.Konfig.Maschine.Verfahrweg[Achse::XL] = f.weg_x;
        p.z.Konfig.Maschine.Verfahrweg[Achse::YL] = f.weg_y;
        Massstab_berechnen(p.k);
        EXPECT_EQ(a.Massstab, f.massstab) << f.breite << " " << f.weg_x;
        EXPECT_EQ(a.Bildbreite, f.bildbreite) << f.breite << " " << f.weg_x;
        EXPECT_EQ(a.Bildhoehe, f.bildhoehe) << f.breite << " " << f.weg_x;
    }
    // While Minimiert is set, Massstab_berechnen keeps the picture from the last case, here the
    // clamped 32767.
    a.Minimiert = true;
    a.Fensterbreite = 28800;
    Massstab_berechnen(p.k);
    EXPECT_EQ(a.Bildbreite, 32767);  // unchanged while minimised
}

TEST_F(Ansicht, ZeichenfolgeBeiderSeiten)
{
    // Left: offset (1000, 0) µm, three points; right: one point. Both planes
    // shown, the right side current at its row 1, marks and block face on.
    Fuellen(p.z.Kontur.Tabelle[0], {{1000, 0, 0}, {0, 0, 0}, {10000, 0, 0}, {10000, 5000, 1}, {0, 0, 0}});
    // Row 0 is the offset and the last row is the end row, so only the rows between become points.
    // Left row 1 is (0, 0) plus offset 1000 µm, at 50 + 1 * 46 = 96. Row 2 is at 11 mm, giving
    // 556. Right row 1 at (2, 1) mm gives (142, 13654).
    Fuellen(p.z.Kontur.Tabelle[1], {{0, 0, 0}, {2000, 1000, 1}, {0, 0, 0}});
    a.Beide_Seiten_geladen();
    p.z.Kontur.Aktuelle_Seite = Konturseite::Rechts;
    p.z.Kontur.Aktueller_Punkt[0] = 2;
    p.z.Kontur.Aktueller_Punkt[1] = 1;
    // The block face fill is drawn first, before any contour.
    a.Material_Anzeigen = true;
    a.Stuetzstellen_Anzeige = true;
    EXPECT_EQ(Zeichnen(),
              "clear\n"
              "fill 50 13700 46050 11400 ffffff\n"
              // left row 1 at (1 mm, 0): start mark, box, mark text, a dot
              "fill 86 13690 106 13710 ff0000\n"
              "frame 116 13720 76 13680 0000ff\n"
              "text 76 13680 11 000000 0\n"
              "line 96 13700 96 13700 00ff00 copy solid\n"
              // row 2: direction mark; the left side is not current, so no cyan
              "fill 546 13690 566 13710 0000ff\n"
              "frame 576 13720 536 13680 0000ff\n"
              "text 536 13680 11 000000 0\n"
              "line 96 13700 556 13700 00ff00 copy solid\n"
              "frame 576 13490 536 13450 0000ff\n"
              "text 536 13450 11 000000 1\n"
              "line 556 13700 556 13470 00ff00 copy solid\n"
              // right row 1: red, then the current point's cyan on top
              "fill 132 13644 152 13664 ff0000\n"
              "fill 132 13644 152 13664 00ffff\n"
              "frame 162 13674 122 13634 0000ff\n"
              "text 122 13634 11 000000 1\n"
              "line 142 13654 142 13654 ff0000 copy solid\n");
}

TEST_F(Ansicht, WasNichtGezeichnetWird)
{
    // One or two rows draw nothing; the end row never; planes off draw only
    // the block face.
    Fuellen(p.z.Kontur.Tabelle[0], {{0, 0, 0}, {0, 0, 0}});
    Fuellen(p.z.Kontur.Tabelle[1], {{0, 0, 0}});
    a.Beide_Seiten_geladen();
    EXPECT_EQ(Zeichnen(), "clear\n");

    Fuellen(p.z.Kontur.Tabelle[0], {{0, 0, 0}, {1000, 1000, 0}, {0, 0, 0}});
    // One point at (1, 1) mm: 50 + 46 = 96 and 13700 - 46 = 13654. It is drawn as a red box with a
    // zero-length green line.
    EXPECT_EQ(Zeichnen(), "clear\nfill 86 13644 106 13664 ff0000\nline 96 13654 96 13654 00ff00 copy solid\n");

    // With the planes off only the block face is drawn, even though the left table still holds a
    // point.
    a.Seiten_gesperrt();
    a.Material_Anzeigen = true;
    EXPECT_EQ(Zeichnen(), "clear\nfill 50 13700 46050 11400 ffffff\n");
}

TEST_F(Ansicht, SchlittenbahnZeigtDieLetzteVorbereitung)
{
    protokoll.Leeren();
    Schlittenbahn_zeichnen(p.k);
    // No step data yet, so only the clear is recorded.
    EXPECT_EQ(protokoll.Text(), "clear\n");  // nothing prepared yet

    Bewegungszustand& b = p.z.Bewegung;
    b.XL2PosStep[0] = {0, 1000, 2000, 0};
    b.YL2PosStep[0] = {0, 0, 1000, 0};
    b.XL2PosStep[1] = {500, 1500, 2500, 0};
    b.YL2PosStep[1] = {1000, 1000, 2000, 0};
    protokoll.Leeren();
    Schlittenbahn_zeichnen(p.k);
    EXPECT_EQ(a.Bahn_Ursprung_X, 0.5);
    EXPECT_EQ(a.Bahn_Ursprung_Y, 1);
    // The block face follows the track origin: 73 = 50 + 0.5 * 46 and 13654 = 13700 - 1 * 46.
    EXPECT_EQ(protokoll.Text(),
              "clear\n"
              "fill 73 13654 46073 11354 ffffff\n"
              "fill 86 13690 106 13710 ff0000\n"
              "line 96 13700 96 13700 00ff00 copy solid\n"
              "fill 132 13644 152 13664 0000ff\n"
              "line 96 13700 142 13654 00ff00 copy solid\n"
              "fill 109 13644 129 13664 ff0000\n"
              "line 119 13654 119 13654 ff0000 copy solid\n"
              "fill 155 13598 175 13618 0000ff\n"
              "line 119 13654 165 13608 ff0000 copy solid\n");
}
