#include "mainwindow/ui/hauptprog.h"
#include "preview/ui/kontrollaus.h"

#include "support/pruefstand.h"
#include "support/spur_dekodierung.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

// A job the way a newcomer does it, through the main window's commands only:
// two plot files imported, a pair of points added, saved, looked at in the
// preview, cut on the simulated port, written as G-code, and the program
// ended with the question about the changed job.
TEST(Ablauf, VomPlotBisZumGCode)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung(), &fenster.Vorschauzeichnung());
    fenster.Verbinden(p.k);
    fenster.show();
    auto wahl = [&](const std::string& name) { p.bed.dateien.push_back({false, p.Pfad(name)}); };
    auto befehl = [&](const char* name) {
        QAction* a = fenster.Aktion(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    };

    p.Schreiben("links.plt", "IN;SP1;PU0,0;PD4000,0;PD4000,2000;PD0,2000;PD0,0;");
    p.Schreiben("rechts.plt", "IN;SP1;PU0,0;PD3000,0;PD3000,1000;PD0,1000;PD0,0;");
    wahl("links.plt");
    befehl("Linke_Datei_imp");
    wahl("rechts.plt");
    befehl("Rechte_Datei_imp");
    ASSERT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 7);
    ASSERT_EQ(p.z.Kontur.Tabelle[1].Zeilen(), 7);

    // Point 2 on the left, point 3 on the right, paired with F2.
    fenster.findChild<QRadioButton*>("Option2")->click();  // "links"
    befehl("Punkt_vor");
    befehl("Punkt_vor");
    fenster.findChild<QRadioButton*>("Option1")->click();  // "rechts"
    for (int i = 0; i < 3; ++i)
        befehl("Punkt_vor");
    EXPECT_EQ(p.z.Kontur.Aktueller_Punkt[0], 2);
    EXPECT_EQ(p.z.Kontur.Aktueller_Punkt[1], 3);
    befehl("Punkt_Zuordnen_plus");
    EXPECT_EQ(p.z.Kontur.Tabelle[0].Objekt_L, (std::vector<int32_t>{0, 0, 1, 1, 1, 2, 0}));
    EXPECT_EQ(p.z.Kontur.Tabelle[1].Objekt_L, (std::vector<int32_t>{0, 0, 0, 1, 1, 2, 0}));

    wahl("job.sto");
    befehl("M_speichern_unter");
    ASSERT_FALSE(p.Lesen("job.sto").empty());
    EXPECT_TRUE(fenster.windowTitle().endsWith("job.sto"));

    // The preview's automatic pass: drawn, silent, nothing on the port (the
    // opening only makes sure the real wire is off).
    befehl("Daten_schneiden_Vorschau");
    const size_t vor_vorschau = p.Schreibvorgaenge().size();
    Kontrollaus* vorschau = fenster.Vorschaufenster();
    ASSERT_NE(vorschau, nullptr);
    vorschau->Aktiviert();
    EXPECT_TRUE(p.bed.meldungen.empty()) << p.bed.Texte().front();
    EXPECT_EQ(p.Schreibvorgaenge().size(), vor_vorschau);
    EXPECT_FALSE(p.z.Bewegung.XL2PosStep[0].empty());
    vorschau->Knopf("Button_zurück")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fenster.Vorschaufenster(), nullptr);

    // The cut on the simulated port, its messages confirmed one by one.
    befehl("daten_schneiden");
    EXPECT_EQ(p.bed.Texte().back(), "daten wurden geschnitten\r00:00:00wurde benötigt");
    const Dekodierte_Spur spur = Spur_dekodieren(p.z, p.port.Spur());
    EXPECT_FALSE(spur.impulse.empty());
    EXPECT_EQ(p.z.Port.Draht_an, 0);

    wahl("job");
    befehl("G_Code_Speichern");
    const std::string programm = p.Lesen("job.din");
    EXPECT_EQ(programm.rfind("%100\r\nG90 (Absolut)\r\n", 0), 0u);
    EXPECT_EQ(programm.substr(programm.size() - 5), "M30\r\n");

    // The job counts as changed after the export: ending asks, "Nein" ends
    // without saving.
    p.bed.antworten.push_back(Bedienung::Antwort::Nein);
    const std::string gespeichert = p.Lesen("job.sto");
    befehl("M_beenden");
    QCoreApplication::processEvents();
    EXPECT_EQ(p.bed.meldungen.back().knoepfe, Bedienung::Knoepfe::JaNeinAbbrechen);
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(p.Lesen("job.sto"), gespeichert);
}
