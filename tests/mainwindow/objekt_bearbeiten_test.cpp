/*
 * Tests the whole-object edits on the current side: moving, rotating, mirroring and scaling. They
 * are driven through the Eingabe fields, Enter (key 13), Eingabe_geaendert and mouse presses.
 * SetUp gives both sides the same five rows: an offset row at (20, 10) mm, three contour points
 * and an end row. Results can then be checked against coordinates worked out by hand, and the
 * untouched other side can be compared.
 */
#include "mainwindow/objekt_bearbeiten.h"

#include "mainwindow/bildsteuerung.h"
#include "mainwindow/punktwahl.h"
#include "ansichtsstand.h"

#include <gtest/gtest.h>

namespace {

struct Objekt : Ansichtsstand {
    Konturtabelle& t = p.z.Kontur.Tabelle[0];

    void SetUp() override
    {
        // The base SetUp runs first, so scale 46 and the origin are set before the rows are added.
        Ansichtsstand::SetUp();
        for (Konturtabelle* s : {&p.z.Kontur.Tabelle[0], &p.z.Kontur.Tabelle[1]}) {
            s->Zeile_anhaengen(20000, 10000, 0);
            s->Zeile_anhaengen(0, 0, 0);
            s->Zeile_anhaengen(10000, 0, 0);
            s->Zeile_anhaengen(10000, 5000, 1);
            s->Zeile_anhaengen(0, 0, 0);
        }
        a.Beide_Seiten_geladen();
        p.z.Kontur.Aktuelle_Seite = Konturseite::Links;
    }
};

} // namespace

TEST_F(Objekt, VerschiebenMitFeldOderMaus)
{
    Objekt_verschieben(p.k);
    EXPECT_EQ(a.Bearbeitungsmodus, Bearbeitung::Verschieben);
    // Moving shows the offset row in mm: 20000 µm becomes "20".
    EXPECT_EQ(a.Eingabe[0], "20");
    EXPECT_EQ(a.Eingabe[1], "10");
    p.z.Kontur.Daten_geaendert = false;
    Eingabe_Taste(p.k, 0, 13);  // unchanged: stored again, data changed
    EXPECT_EQ(t.X[0], 20000);
    EXPECT_TRUE(p.z.Kontur.Daten_geaendert);
    EXPECT_EQ(a.Bearbeitungsmodus, Bearbeitung::Keine);

    Objekt_verschieben(p.k);
    // 50 + 30 * 46 and 13700 - 5 * 46 are the drawing units of (30, 5) mm, so the offset row
    // becomes (30000, 5000).
    Maus_gedrueckt(p.k, 1, 50 + 30 * 46, 13700 - 5 * 46);
    Maus_losgelassen(p.k, 1, 50 + 30 * 46, 13700 - 5 * 46);
    EXPECT_EQ(t.X[0], 30000);
    EXPECT_EQ(t.Y[0], 5000);
}

TEST_F(Objekt, DrehenUmDenUrsprung)
{
    Objekt_drehen(p.k);
    EXPECT_EQ(a.Bearbeitungsmodus, Bearbeitung::Drehen);
    EXPECT_TRUE(a.Drehkreuz_sichtbar && a.Drehen_sichtbar);
    // 20 * 46 + 50 = 970, the offset X in drawing units.
    EXPECT_EQ(a.Drehkreuz_X, 20 * 46 + 50);  // on the offset point
    a.Eingabe[2] = "90";
    Eingabe_Taste(p.k, 2, 13);
    // (0,0), (10000,0), (10000,5000) turn to (0,0), (0,10000), (-5000,10000),
    // then shift so that X starts at 0; the offset moves by what the shift
    // took, so the centre (the old offset point) stays where it was.
    EXPECT_EQ(t.X, (std::vector<double>{15000, 5000, 5000, 0, 0}));
    EXPECT_EQ(t.Y, (std::vector<double>{10000, 0, 10000, 10000, 0}));
    // After the turn the angle field is reset to "0".
    EXPECT_EQ(a.Eingabe[2], "0");
    EXPECT_EQ(a.Bearbeitungsmodus, Bearbeitung::Keine);
    // The other side is never touched.
    EXPECT_EQ(p.z.Kontur.Tabelle[1].X[2], 10000);
}

TEST_F(Objekt, SpiegelnUndSkalieren)
{
    const std::vector<double> vorher = t.X;
    p.z.Kontur.Daten_geaendert = false;
    Objekt_spiegeln(p.k);
    EXPECT_TRUE(p.z.Kontur.Daten_geaendert);
    // Rows 1 to 3 go from X 0, 10000, 10000 to 10000 - X, that is 10000, 0, 0. The offset and end
    // row stay, and a second mirror restores the table.
    EXPECT_EQ(t.X, (std::vector<double>{20000, 10000, 0, 0, 0}));
    Objekt_spiegeln(p.k);
    EXPECT_EQ(t.X, vorher);

    Objekt_skalieren(p.k);
    EXPECT_EQ(a.Bearbeitungsmodus, Bearbeitung::Skalieren);
    EXPECT_TRUE(a.Ansicht_gesperrt && a.Gleich_skalieren_sichtbar && !a.Eingabe_Y_aktiv);
    // Scaling shows the object's size of 10 x 5 mm. With equal scaling on, 50 % in X is copied to
    // Y and shows 5 mm. After switching it off, 200 % in Y shows 10 mm.
    EXPECT_EQ(a.X_Pos_Text, "10");
    EXPECT_EQ(a.Y_Pos_Text, "5");
    a.Eingabe[0] = "50";
    Eingabe_geaendert(p.k);
    EXPECT_EQ(a.Eingabe[1], "50");
    EXPECT_EQ(a.X_Pos_Text, "5");
    Gleich_skalieren_umschalten(p.k, false);
    a.Eingabe[1] = "200";
    Eingabe_geaendert(p.k);
    EXPECT_EQ(a.Y_Pos_Text, "10");
    Eingabe_Taste(p.k, 0, 13);
    // X of rows 1 to 3 is halved (0, 5000, 5000) and Y is doubled (0, 0, 10000).
    EXPECT_EQ(t.X, (std::vector<double>{20000, 0, 5000, 5000, 0}));
    EXPECT_EQ(t.Y, (std::vector<double>{10000, 0, 0, 10000, 0}));
    EXPECT_FALSE(a.Ansicht_gesperrt);

    // With the right side inactive, mirroring and scaling each refuse with the same message.
    a.Seite_aktiv[1] = false;
    Objekt_spiegeln(p.k);
    Objekt_skalieren(p.k);
    EXPECT_EQ(p.bed.Texte(), (std::vector<std::string>{"Eine Seite Wurde nicht Importiert",
                                                       "Eine Seite Wurde nicht Importiert"}));
}
