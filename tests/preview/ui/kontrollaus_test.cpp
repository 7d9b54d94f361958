/*
 * Tests the preview window that the main window's "Daten_schneiden_Vorschau" action opens on a
 * saved rectangle job. They check its buttons and labels, the silent automatic pass at 5 steps a
 * turn, a real cut at the job's own counts, and the material dialog opened over the preview. The
 * fixture connects the main window to a test bench and loads the job. Each test opens the window
 * through the action, and the last three close it and check that the real counts and the preview
 * flags are restored.
 */
#include "preview/ui/kontrollaus.h"

#include "mainwindow/ui/hauptprog.h"
#include "support/pruefstand.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The main window with a saved job of two rectangles, 200 steps a turn.
struct Vorschaufenster : ::testing::Test {
    Hauptprog fenster;
    // Declared after fenster because members are built in order, and the bench takes the window
    // and both of its drawings.
    Pruefstand p{&fenster, &fenster.Zeichnung(), &fenster.Vorschauzeichnung()};

    void SetUp() override
    {
        fenster.Verbinden(p.k);
        p.Rechteckjob_laden();
    }

    Kontrollaus* Oeffnen()
    {
        fenster.Aktion("Daten_schneiden_Vorschau")->trigger();
        // Null if triggering the action opened no window, so callers assert on the result before
        // using it.
        return fenster.Vorschaufenster();
    }

    void Geschlossen_pruefen()
    {
        // Closing defers the window's deletion, so posted DeferredDelete events are flushed before
        // Vorschaufenster() is expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fenster.Vorschaufenster(), nullptr);
        // 200 on all four axes is the saved job's real count; while the preview is open it reads
        // 5.
        EXPECT_EQ(p.z.Konfig.Maschine.Vollsteps, (Achswerte<int16_t>{200, 200, 200, 200}));
        EXPECT_FALSE(p.z.Bewegung.Vorschau_aktiv);
        EXPECT_FALSE(p.z.Vorschau.Fenster_offen);
    }
};

struct Knopfbild {
    const char* name;
    const char* text;
    const char* farbe;
    const char* tipp;
};

} // namespace

TEST_F(Vorschaufenster, ZeigtSeineKnoepfeUndTexte)
{
    Kontrollaus* v = Oeffnen();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Daten schneiden Vorschau:   Zeigt den Weg des Schneidedrahtes an.");
    // Each row gives the object name, the exact text, a colour the style sheet must contain, and
    // the tooltip compared verbatim, double spaces included.
    const Knopfbild knoepfe[] = {
        {"Command1", "Material und Maschinendaten ändern", "#c0ffff", "Styroblockmaße und Schneidedrahtlänge ändern "},
        {"Button_zurück", "Zurück", "#ffffc0", "Zürück in das  Hauptprogramm"},
        {"Vorschau_langsam", "Simuliere langsam", "#ffc080",
         "Simulieren für schnelle Computer, kann mit Schieberegler noch weiter verringert werden."},
        {"Vorschau_schnell", "Simuliere schnell", "#ff8080",
         "Simulieren  für langsame Computer,  \"Zeigt die Verfahrwege des Schneidedrahtes an\""},
        {"Button_Daten_schneiden", "Daten schneiden", "#00c000",
         "Hier werden die Daten zur Schneidemaschine geschickt. Drückt man dann noch 5 mal die Entertaste werden "
         "die Infotexte damit auf einen Schlag bestätigt, somit wird alles in einem zuge abgearbeitet."},
    };
    for (const Knopfbild& k : knoepfe) {
        const QPushButton* b = v->Knopf(k.name);
        ASSERT_NE(b, nullptr) << k.name;
        EXPECT_EQ(b->text(), QString(k.text));
        EXPECT_EQ(b->toolTip(), QString(k.tipp));
        EXPECT_TRUE(b->styleSheet().contains(k.farbe)) << k.name;
    }
    EXPECT_EQ(v->Beschriftung("Label1")->toolTip(), "Rechts in Flugrichtung");
    EXPECT_EQ(v->Beschriftung("Label3")->toolTip(), "Links in Flugrichtung");
    EXPECT_EQ(v->Beschriftung("Label18")->text(), "Styroblockhöhe");
    EXPECT_EQ(v->Beschriftung("Label15")->text(), "50");
    EXPECT_EQ(v->Beschriftung("Label16")->text(), "1000");
    EXPECT_EQ(v->Beschriftung("Label24")->text(), "Schneidestrom aus");
    // 200 is the fastest setting: moving the slider to 0 sets Verzoegerung_Vorschau to 200, as the
    // cutting test shows.
    EXPECT_EQ(v->Schieberegler()->value(), 200);
    EXPECT_EQ(v->Beschriftung("Label29")->text(), "00:00:00");
    // Labels 1 to 3 stand in the drawing area.
    EXPECT_EQ(v->Beschriftung("Label2")->parentWidget(), v->Zeichenbereich());
    v->close();
}

// The automatic pass simulates with 5 steps a turn and writes nothing to the
// port; every way out puts the real counts back.
TEST_F(Vorschaufenster, AutomatischerLaufUndJederWegHinaus)
{
    // Three ways out, one per round: the Zurück button, close(), and the Escape key, each on a
    // newly opened window.
    for (int weg = 0; weg < 3; ++weg) {
        Kontrollaus* v = Oeffnen();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(p.z.Konfig.Maschine.Vollsteps, (Achswerte<int16_t>{5, 5, 5, 5}));
        // The count is taken before the pass so that any port write the pass made would show as
        // growth.
        const size_t geschrieben = p.Schreibvorgaenge().size();
        v->Aktiviert();
        EXPECT_EQ(p.Schreibvorgaenge().size(), geschrieben);
        EXPECT_TRUE(p.bed.Texte().empty());  // silent
        // After a pass Label31 holds the estimated processing time in minutes.
        EXPECT_TRUE(v->Beschriftung("Label31")->text().endsWith(" min"));
        EXPECT_EQ(p.z.Konfig.Maschine.Vollsteps, (Achswerte<int16_t>{5, 5, 5, 5}));
        if (weg == 0) {
            v->Knopf("Button_zurück")->click();
        } else if (weg == 1) {
            v->close();
        } else {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(v, &esc);
        }
        Geschlossen_pruefen();
    }
}

TEST_F(Vorschaufenster, DatenSchneidenSchneidetMitDenEchtenSchrittzahlen)
{
    Kontrollaus* v = Oeffnen();
    ASSERT_NE(v, nullptr);
    v->Aktiviert();
    const size_t geschrieben = p.Schreibvorgaenge().size();
    // Slider 0 gives delay 200 and Label4 "0"; the slider is put back to 200 before the cut.
    v->Schieberegler()->setValue(0);
    EXPECT_EQ(p.z.Vorschau.Verzoegerung_Vorschau, 200);
    EXPECT_EQ(v->Beschriftung("Label4")->text(), "0");
    v->Schieberegler()->setValue(200);
    v->Knopf("Button_Daten_schneiden")->click();
    EXPECT_GT(p.Schreibvorgaenge().size(), geschrieben);
    EXPECT_EQ(p.z.Konfig.Maschine.Vollsteps, (Achswerte<int16_t>{200, 200, 200, 200}));
    EXPECT_EQ(p.bed.Texte().back(), "Die Daten wurden geschnitten");
    EXPECT_EQ(v->Beschriftung("Label31")->text(), "00:00:00");
    // The window stays, with real output, until it is left.
    EXPECT_EQ(fenster.Vorschaufenster(), v);
    EXPECT_FALSE(p.z.Bewegung.Vorschau_aktiv);
    v->close();
    Geschlossen_pruefen();
}

// "Material und Maschinendaten ändern" opens the material dialog over the
// preview, not over the main window; confirming a new height closes it, and
// the preview is activated again: the block redrawn with the new values.
TEST_F(Vorschaufenster, MaterialknopfOeffnetDenDialogUndAktiviertDanach)
{
    Kontrollaus* v = Oeffnen();
    ASSERT_NE(v, nullptr);
    v->Aktiviert();
    v->Knopf("Command1")->click();
    // A QPointer so that the dialog's later deletion can be observed as null.
    QPointer<QDialog> dialog = fenster.Materialdialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), v);
    EXPECT_TRUE(fenster.isEnabled());
    // While the dialog is up only the preview is disabled; the main window stays usable.
    EXPECT_FALSE(v->isEnabled());
    EXPECT_TRUE(p.bed.meldungen.empty());

    auto* hoehe = dialog->findChild<QLineEdit*>("Text1(0)");
    ASSERT_NE(hoehe, nullptr);
    hoehe->setText("80");
    p.bed.antworten = {Bedienung::Antwort::Ja};
    dialog->findChild<QPushButton*>("Command2")->click();
    // Lets the dialog's closing and the preview's reactivation run before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(v->isEnabled());
    EXPECT_EQ(p.z.Konfig.Material.Blockhoehe, 80);
    EXPECT_EQ(v->Beschriftung("Label15")->text(), "80");
    // The automatic pass ran again with the reduced counts, silent.
    EXPECT_EQ(p.z.Konfig.Maschine.Vollsteps, (Achswerte<int16_t>{5, 5, 5, 5}));
    EXPECT_EQ(p.bed.meldungen.size(), 1u);
    // The dialog is deleted deferred, so the QPointer is only null after these events are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    v->close();
    Geschlossen_pruefen();
}
