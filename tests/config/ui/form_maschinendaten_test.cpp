#include "config/ui/form_maschinendaten.h"

#include "config/maschinendaten.h"
#include "config/ui/form_maschinen_material.h"
#include "mainwindow/ui/hauptprog.h"
#include "support/pruefstand.h"
#include "dialogpruefung.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace {

using Antwort = Bedienung::Antwort;

// The main window on the shared record; the dialogs open from its menu.
struct Maschinenfenster : ::testing::Test {
    Hauptprog fenster;
    Pruefstand p{&fenster, &fenster.Zeichnung()};

    void SetUp() override
    {
        fenster.Verbinden(p.k);
        fenster.show();
    }

    Form_Maschinendaten* Oeffnen()
    {
        fenster.Aktion("Maschinendaten")->trigger();
        return static_cast<Form_Maschinendaten*>(fenster.Maschinendialog());
    }

    bool Fort(QPointer<QDialog> d)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return d.isNull();
    }
};

QStringList Texte(const QList<QAction*>& aktionen)
{
    QStringList t;
    for (const QAction* a : aktionen)
        t << a->text();
    return t;
}

} // namespace

// "&Maschinen Daten" follows "&Schneiden"; each item opens its dialog over
// the disabled main window, and closing enables it again.
TEST_F(Maschinenfenster, MenueOeffnetDieDialoge)
{
    const QStringList menues = Texte(fenster.menuBar()->actions());
    const qsizetype schneiden = menues.indexOf("&Schneiden");
    ASSERT_GE(schneiden, 0);
    ASSERT_LT(schneiden + 1, menues.size());
    EXPECT_EQ(menues[schneiden + 1], "&Maschinen Daten");
    EXPECT_EQ(Texte(fenster.menuBar()->actions()[schneiden + 1]->menu()->actions()),
              (QStringList{"&Maschinen und Material Daten", "feste Maschinen Daten"}));

    fenster.Aktion("Maschinendaten_und_Material")->trigger();
    QPointer<QDialog> material = fenster.Materialdialog();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->parentWidget(), &fenster);
    EXPECT_FALSE(fenster.isEnabled());
    EXPECT_TRUE(material->isEnabled());
    material->close();
    EXPECT_TRUE(fenster.isEnabled());
    EXPECT_TRUE(Fort(material));

    QPointer<QDialog> maschine = Oeffnen();
    ASSERT_NE(maschine, nullptr);
    EXPECT_FALSE(fenster.isEnabled());
    Tippen(maschine, Qt::Key_Escape);
    EXPECT_TRUE(fenster.isEnabled());
    EXPECT_TRUE(Fort(maschine));
    EXPECT_TRUE(p.Schreibvorgaenge().empty());
}

TEST_F(Maschinenfenster, AufbauWieVorgesehen)
{
    Form_Maschinendaten* d = Oeffnen();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Maschinendaten");
    // The twips layout, taller by the frame of the machine connection.
    EXPECT_EQ(d->size(), QSize(654, 399 + 70));
    EXPECT_EQ(d->pos(), QPoint(182, 158));
    EXPECT_FALSE(d->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));

    const std::pair<const char*, const char*> rahmen[] = {{"Frame_rechts", "Rechter X Y Schlitten"},
                                                           {"Frame_links", "Linker X Y Schlitten"},
                                                           {"Frame_Ausgabe_Form", "Ausgabe Form"}};
    for (const auto& [name, titel] : rahmen) {
        const QGroupBox* g = d->findChild<QGroupBox*>(name);
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->title(), titel);
        EXPECT_TRUE(g->font().bold()) << name;
        for (const QWidget* w : g->findChildren<QWidget*>())
            EXPECT_FALSE(w->font().bold()) << w->objectName().toStdString();
    }
    // The right frame's fields beside its labels, the left ones' likewise.
    const QGroupBox* rechts = d->findChild<QGroupBox*>("Frame_rechts");
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7})
        EXPECT_EQ(d->Feld(i)->parentWidget(), rechts) << i;
    QStringList beschriftungen;
    for (const QLabel* l : d->findChildren<QLabel*>())
        beschriftungen << l->text();
    for (const char* text : {"Steps/Umdr. X :", "Steps/Umdr. Y :", "Steps/Umdr. Y:", "Spindel Steigung X:",
                             "Spindel Steigung Y:", "mm Spiel :", "in Steps", "Verfahrlänge X Schlitten",
                             "Verfahrlänge Y Schlitten", "mm", "Maximale Verfahrgeschwindigkeit zum Positionieren",
                             "mm / min", "Maximale Schneidgeschwindigkeit in mm / min",
                             "Anzahl der Steps zum Positionieren über Tasten :", "LPT Adresse ( LPT1 = 888)"})
        EXPECT_TRUE(beschriftungen.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(beschriftungen.count("mm Spiel :"), 4);
    for (int o = 1; o <= 8; ++o) {
        EXPECT_EQ(d->Option(o)->text(), o % 2 ? "rechts" : "links") << o;
        EXPECT_EQ(d->Option(o)->parentWidget()->property("title").toString(), "Drehrichtung") << o;
    }
    EXPECT_EQ(d->Option(9)->text(), "Für Richtung/Takt bipolare  Motoren");
    EXPECT_EQ(d->Option(10)->text(), "Für IC 7475 N unipolare Motoren");
    EXPECT_EQ(d->Check(0)->text(), "Draht Ein / Aus negieren PIN 1");
    EXPECT_EQ(d->Check(1)->text(), "Boost negieren PIN 16");
    EXPECT_EQ(d->Check(2)->text(), "Sleep negieren PIN 17");
    EXPECT_TRUE(d->Option(9)->isChecked());
    EXPECT_TRUE(d->Option(2)->isChecked());  // Drehrichtung 1: "links"
    EXPECT_EQ(d->Abbrechen()->text(), "A&bbrechen");
    EXPECT_EQ(d->OK()->text(), "&OK");
    EXPECT_LT(d->Abbrechen()->y(), d->OK()->y());
    EXPECT_FALSE(d->Feld(12)->isEnabled());
    EXPECT_FALSE(d->Feld(13)->isEnabled());
    EXPECT_EQ(d->Feld(2)->text(), "1,25");
    EXPECT_EQ(d->focusWidget(), d->OK());
    Nichts_verdeckt(d);
    d->close();
}

// Enter in a field sends the focus to "&OK" and is not inserted; leaving the
// right carriage's travel copies it to the left one's.
TEST_F(Maschinenfenster, EnterUndVerfahrwegKopie)
{
    Form_Maschinendaten* d = Oeffnen();
    ASSERT_NE(d, nullptr);
    d->activateWindow();
    QCoreApplication::processEvents();
    QLineEdit* x = d->Feld(4);
    x->setFocus();
    x->setText("70");
    Zeichen_tippen(x, "0");
    Tippen(x, Qt::Key_Return);
    EXPECT_EQ(x->text(), "700");
    EXPECT_EQ(d->focusWidget(), d->OK());
    EXPECT_EQ(d->Feld(12)->text(), "700");
    EXPECT_EQ(d->Feld(13)->text(), "300");
    EXPECT_TRUE(p.bed.meldungen.empty());
    d->close();
}

// A check box inverts at once; "A&bbrechen" keeps that in memory, writes no
// file and leaves the control register alone.
TEST_F(Maschinenfenster, KontrollkaestchenUndAbbrechen)
{
    Form_Maschinendaten* d = Oeffnen();
    ASSERT_NE(d, nullptr);
    d->Check(1)->click();
    EXPECT_EQ(p.z.Konfig.Inv_Boost, Invertiert);
    d->Check(1)->click();
    EXPECT_EQ(p.z.Konfig.Inv_Boost, Normal);
    d->Check(0)->click();
    d->Abbrechen()->click();
    EXPECT_EQ(p.z.Konfig.Inv_Draht, Invertiert);
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Maschinendaten_Datei)));
    EXPECT_TRUE(p.Schreibvorgaenge().empty());
    EXPECT_TRUE(fenster.isEnabled());
}

// Yes: the unipolar form shows "Init", and the control byte with the wire
// negated (wire off: its bit set) goes to the new port address plus 2.
TEST_F(Maschinenfenster, JaSchreibtDasSteuerbyteAnDieNeueAdresse)
{
    QPointer<Form_Maschinendaten> d = Oeffnen();
    ASSERT_NE(d, nullptr);
    d->Check(0)->click();
    d->Option(10)->click();
    d->Option(1)->click();
    d->Feld(19)->setText("632");
    p.bed.antworten = {Antwort::Ja};
    d->OK()->click();
    EXPECT_EQ(p.Schreibvorgaenge(), (std::vector<std::pair<int, int>>{{634, 1}}));
    EXPECT_EQ(p.z.Konfig.Maschine.Portadresse, 632);
    EXPECT_EQ(p.z.Konfig.Maschine.Signalform, 1);
    EXPECT_EQ(p.z.Konfig.Maschine.Drehrichtung[Achse::XR], 0);
    EXPECT_TRUE(fenster.BTN14()->isVisible());
    EXPECT_TRUE(fenster.isEnabled());
    EXPECT_TRUE(Fort(d.data()));

    // Option9 hides it again.
    d = Oeffnen();
    d->Option(9)->click();
    p.bed.antworten = {Antwort::Ja};
    d->OK()->click();
    EXPECT_FALSE(fenster.BTN14()->isVisible());
}

// A refused field keeps the dialog open, gets the focus, and nothing is
// written, to the file or the port.
TEST_F(Maschinenfenster, AbgelehntesFeld)
{
    Form_Maschinendaten* d = Oeffnen();
    ASSERT_NE(d, nullptr);
    d->Feld(10)->setText("0");
    p.bed.antworten = {Antwort::Ja};
    d->OK()->click();
    ASSERT_EQ(p.bed.meldungen.size(), 2u);
    EXPECT_EQ(p.bed.meldungen[1].text, "Spindel Steigung X (linker Schlitten): bitte eine Zahl von 0,001 bis 100 eingeben.");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->focusWidget(), d->Feld(10));
    EXPECT_FALSE(fenster.isEnabled());
    EXPECT_TRUE(p.Schreibvorgaenge().empty());
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Maschinendaten_Datei)));
    d->close();
}

// The program's end closes an open dialog by its own way out first.
TEST_F(Maschinenfenster, ProgrammendeSchliesstOffeneDialoge)
{
    QPointer<QDialog> d = Oeffnen();
    ASSERT_NE(d, nullptr);
    p.z.Ansicht.Programmende = true;
    fenster.Bedienelemente_aktualisieren();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_TRUE(Fort(d));
}

// The machine connection: the device and speed only for a GRBL board; a
// changed choice tells the program to connect anew once confirmed.
TEST_F(Maschinenfenster, MaschinenanschlussWaehlen)
{
    int gewechselt = 0;
    fenster.Anschluss_wechseln_setzen([&] { ++gewechselt; });
    Form_Maschinendaten* d = Oeffnen();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Anschluss(0)->isChecked());
    EXPECT_FALSE(d->Geraet()->isEnabled());
    EXPECT_EQ(d->Baud()->currentText(), "115200");
    d->Anschluss(1)->click();
    EXPECT_TRUE(d->Geraet()->isEnabled());
    EXPECT_TRUE(d->Baud()->isEnabled());
    d->Geraet()->setCurrentText("/dev/ttyACM0");
    p.bed.antworten = {Antwort::Ja};
    d->OK()->click();
    EXPECT_EQ(p.z.Konfig.Verbindung, (Maschinenverbindung{true, "/dev/ttyACM0", 115200}));
    EXPECT_EQ(gewechselt, 1);

    // Confirmed unchanged: nothing to connect anew.
    ASSERT_TRUE(Fort(QPointer<QDialog>(d)));
    p.z.Grbl.Verbunden = true;
    p.z.Grbl.Verbindung = p.z.Konfig.Verbindung;
    d = Oeffnen();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Anschluss(1)->isChecked());
    EXPECT_EQ(d->Geraet()->currentText(), "/dev/ttyACM0");
    p.bed.antworten = {Antwort::Ja};
    d->OK()->click();
    EXPECT_EQ(gewechselt, 1);

    // A board that is not there is tried again on the same confirmation.
    ASSERT_TRUE(Fort(QPointer<QDialog>(d)));
    p.z.Grbl.Verbunden = false;
    d = Oeffnen();
    ASSERT_NE(d, nullptr);
    p.bed.antworten = {Antwort::Ja};
    d->OK()->click();
    EXPECT_EQ(gewechselt, 2);
}
