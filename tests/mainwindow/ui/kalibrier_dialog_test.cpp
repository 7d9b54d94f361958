#include "hauptfensterstand.h"
#include "mainwindow/ui/kalibrier_dialog.h"

#include "config/schnittfuge_datei.h"
#include "config/ui/dialogpruefung.h"
#include "preview/ui/kontrollaus.h"
#include "support/pruefstand.h"
#include "support/spur_dekodierung.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct Kalibrierfenster : ::testing::Test, Hauptfensterstand {
    // "Kalibrierschnitt ..." from the menu.
    Kalibrier_Dialog* Dialog_oeffnen()
    {
        fenster.Aktion("Kalibrierschnitt")->trigger();
        return qobject_cast<Kalibrier_Dialog*>(fenster.Kalibrierdialog());
    }
};

} // namespace

// From the menu: the defaults, the values entered kept for next time, the
// cut run by the window once the dialog has closed.
TEST_F(Kalibrierfenster, SchneidetMitDenEingetragenenWerten)
{
    auto* d = Dialog_oeffnen();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Geschwindigkeiten()->text(), "40; 60; 80; 120; 160");
    EXPECT_EQ(d->Tiefe()->text(), "20");
    EXPECT_EQ(d->Abstand()->text(), "15");
    Nichts_verdeckt(d);

    // A wrong value is named and keeps the dialog open.
    d->Geschwindigkeiten()->setText("50; x");
    d->Schneiden()->click();
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Bitte die Geschwindigkeiten als Zahlen eingeben, mit ; getrennt (etwa 40; 60; 80).");
    EXPECT_TRUE(d->isVisible());
    d->Geschwindigkeiten()->setText("50; 100,5");
    Neu_tippen(d->Tiefe(), "60");
    d->Schneiden()->click();
    ASSERT_EQ(p.bed.meldungen.size(), 2u);
    EXPECT_EQ(p.bed.meldungen[1].text, "Die Schlitztiefe muss über 0 mm und höchstens die Blockhöhe (50 mm) sein.");
    EXPECT_TRUE(p.port.Spur().empty());

    Neu_tippen(d->Tiefe(), "10.5");
    EXPECT_EQ(d->Tiefe()->text(), "10,5");
    Neu_tippen(d->Abstand(), "20");
    p.bed.meldungen.clear();
    d->Schneiden()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(p.bed.Texte().back(), "Der Kalibrierschnitt ist fertig.\r00:00:00wurde benötigt");
    const Dekodierte_Spur spur = Spur_dekodieren(p.z, p.port.Spur());
    for (Achse a : Achsreihenfolge)
        EXPECT_EQ(spur.schritte[a], 0) << Achsnamen[a];

    // Next time the dialog shows what was cut.
    d = Dialog_oeffnen();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Geschwindigkeiten()->text(), "50; 100,5");
    EXPECT_EQ(d->Tiefe()->text(), "10,5");
    d->reject();
}

// "Simulieren": the preview window opens on the calibration cut, says so
// in its caption and cut button, and simulates it without the port; closed,
// the window is the job's again.
TEST_F(Kalibrierfenster, SimulierenOeffnetDieVorschau)
{
    auto* d = Dialog_oeffnen();
    ASSERT_NE(d, nullptr);
    d->Geschwindigkeiten()->setText("50; 100");
    d->Simulieren()->click();
    EXPECT_FALSE(d->isVisible());
    QPointer<Kontrollaus> vorschau = fenster.Vorschaufenster();
    ASSERT_NE(vorschau, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(vorschau->windowTitle(), "Kalibrierschnitt Vorschau:   Zeigt den Weg des Schneidedrahtes an.");
    EXPECT_EQ(vorschau->Knopf("Button_Daten_schneiden")->text(), "Kalibrierschnitt schneiden");
    ASSERT_TRUE(p.z.Vorschau.Kalibrierung);
    EXPECT_EQ(p.z.Vorschau.Kalibrierung->geschwindigkeiten, (std::vector<double>{50, 100}));
    vorschau->Knopf("Vorschau_schnell")->click();
    EXPECT_EQ(p.z.Bewegung.Letztes_Auftragsende, Auftragsende::Gelaufen);
    // At most the real wire switched off before the simulation.
    const Dekodierte_Spur spur = Spur_dekodieren(p.z, p.port.Spur());
    EXPECT_TRUE(spur.impulse.empty());
    for (uint8_t byte : spur.steuerbytes)
        EXPECT_EQ(byte & 1, 0);
    vorschau->close();
    QApplication::processEvents();
    EXPECT_FALSE(p.z.Vorschau.Kalibrierung);
}

// One field per speed; "Ok" stores the widths measured, an empty field
// left out; a model that is refused keeps the dialog open.
TEST_F(Kalibrierfenster, FugenbreitenEintragen)
{
    p.Schreiben(Schnittfuge_Datei, "Schnittfuge_links=0.8\r\n");
    Schnittfuge_lesen(p.k);
    fenster.Aktion("Fugenbreiten_eintragen")->trigger();
    auto* d = qobject_cast<Fugenbreiten_Dialog*>(fenster.Fugenbreitendialog());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Breiten().size(), 5u);
    Nichts_verdeckt(d);
    Neu_tippen(d->Breiten()[0], "1,2");
    EXPECT_EQ(d->Ok()->text(), "Ok");
    d->Ok()->click();
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text.rfind("Die Fugenbreiten ergeben kein Fugenmodell: es sind weniger als zwei", 0),
              0u);
    EXPECT_TRUE(d->isVisible());
    Neu_tippen(d->Breiten()[1], "0,9");
    Neu_tippen(d->Breiten()[4], "0.55");
    d->Ok()->click();
    EXPECT_FALSE(d->isVisible());
    // The kerf file, read again, holds the model and the kerf it held.
    p.z.Konfig.Fuge = Schnittfuge{};
    Schnittfuge_lesen(p.k);
    const Schnittfuge& f = p.z.Konfig.Fuge;
    EXPECT_EQ(f.Modell, Fugenart::Geschwindigkeit);
    EXPECT_EQ(f.Messpunkte, (std::vector<Messpunkt>{{40, 1.2}, {60, 0.9}, {160, 0.55}}));
    EXPECT_EQ(f.Breite[0], 0.8);
}
