#include "mainwindow/werkzeugleiste.h"

#include "ansichtsstand.h"
#include "mainwindow/punktwahl.h"

#include <gtest/gtest.h>

TEST(Werkzeugleiste, GeschwindigkeitZwischenHalbUndDoppelt)
{
    Pruefstand p;
    const double& f = p.z.Bewegung.Geschwindigkeitsfaktor;
    Speed_Manuell(p.k, 0);
    EXPECT_EQ(p.z.Ansicht.Geschwindigkeit_Text, "105 %");
    for (int i = 0; i < 25; ++i)
        Speed_Manuell(p.k, 0);
    EXPECT_EQ(f, 2.0);
    EXPECT_EQ(p.z.Ansicht.Geschwindigkeit_Text, "200 %");
    for (int i = 0; i < 40; ++i)
        Speed_Manuell(p.k, 1);
    EXPECT_EQ(f, 0.5);
    EXPECT_EQ(p.z.Ansicht.Geschwindigkeit_Text, "50 %");
    // Every step in between reads as a whole percentage, however the 0.05s add up.
    for (int i = 0; i < 30; ++i) {
        Speed_Manuell(p.k, 0);
        const std::string& t = p.z.Ansicht.Geschwindigkeit_Text;
        EXPECT_EQ(t.find('.'), std::string::npos) << t;
        EXPECT_EQ(t.substr(t.size() - 2), " %");
    }
}

TEST_F(Ansichtsstand, AnsichtszyklusUeberTabelleUndSchlittenbahn)
{
    const Ansichtsart erwartet[] = {Ansichtsart::Tabelle, Ansichtsart::Schlittenbahn, Ansichtsart::Kontur,
                                    Ansichtsart::Tabelle};
    for (Ansichtsart t : erwartet) {
        protokoll.Leeren();
        Vorschau_2D(p.k);
        EXPECT_EQ(a.Tabellenansicht, t);
        // Entering the carriage view and coming back to the contours redraw.
        EXPECT_EQ(protokoll.Text().empty(), t == Ansichtsart::Tabelle) << static_cast<int>(t);
    }
}

TEST_F(Ansichtsstand, KnopfBeendetErstDieHalbeBearbeitung)
{
    Konturtabelle& t = p.z.Kontur.Tabelle[1];
    t.Zeile_anhaengen(0, 0, 0);
    for (int i = 0; i < 4; ++i)
        t.Zeile_anhaengen(10000.0 * i, 5000.0 * (i % 2), i == 3 ? 1 : 0);
    t.Zeile_anhaengen(0, 0, 0);
    a.Seite_geladen(1);
    p.z.Kontur.Aktuelle_Seite = Konturseite::Rechts;
    p.z.Kontur.Aktueller_Punkt[1] = 2;
    Punkt_verschieben(p.k);
    ASSERT_EQ(a.Bearbeitungsmodus, Bearbeitung::Punkt_verschieben);

    // BTN(1): the point move ends, then the rotation begins.
    BTN_Klick(p.k, 1);
    EXPECT_TRUE(a.Drehen_sichtbar);
    EXPECT_NE(a.Bearbeitungsmodus, Bearbeitung::Punkt_verschieben);

    // BTN(9) and the menu item share one check mark; BTN(10) enters zoom by
    // mouse, and any other button leaves it.
    BTN_Klick(p.k, 9);
    EXPECT_TRUE(a.Stuetzstellen_Anzeige);
    Stuetzstellen_Anzeige_umschalten(p.k);
    EXPECT_FALSE(a.Stuetzstellen_Anzeige);
    BTN_Klick(p.k, 10);
    EXPECT_TRUE(a.Zoomzeiger);
    BTN_Klick(p.k, 0);
    EXPECT_FALSE(a.Zoomzeiger);
    EXPECT_TRUE(a.Material_Anzeigen);
    EXPECT_FALSE(a.Drehen_sichtbar);
}
