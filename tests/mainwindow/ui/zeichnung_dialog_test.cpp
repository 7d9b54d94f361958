/*
 * Tests the drawing import dialog and the drop of files onto the contour view through a
 * main-window bench. A scripted `Bedienung` (`p.bed`) stands in for the user. It hands out queued
 * file names and answers, and it records the dialogs it was asked for and the messages shown. Each
 * successful import is compared with a direct `Zeichnung_importieren` of the same file on a
 * second, fresh `Pruefstand`. Errors must leave the dialog open with exactly one message.
 */
#include "hauptfensterstand.h"
#include "mainwindow/ui/konturansicht.h"
#include "mainwindow/ui/zeichnung_dialog.h"

#include "config/ui/dialogpruefung.h"
#include "contour/hpgl_import.h"
#include "contour/zeichnung_import.h"
#include "support/pruefstand.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A circle on layer "Teil" and a line on layer "Hilfe".
const char* const Beispieldatei = "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\nTeil\n10\n5\n20\n5\n40\n5\n"
                              "0\nLINE\n8\nHilfe\n10\n0\n20\n0\n11\n30\n21\n0\n0\nENDSEC\n0\nEOF\n";

// Drops the files onto the widget as a file manager would; whether the view
// took the drag.
bool Ablegen(QWidget* ziel, const std::vector<std::string>& pfade)
{
    // The `QDropEvent` is sent only after the drag-enter event was accepted, as Qt itself does, so
    // `false` means the view refused the drag and nothing was imported.
    QMimeData daten;
    QList<QUrl> urls;
    for (const std::string& p : pfade)
        urls << QUrl::fromLocalFile(QString::fromStdString(p));
    daten.setUrls(urls);
    // The centre point keeps both events inside the widget whatever its size.
    const QPoint mitte(ziel->width() / 2, ziel->height() / 2);
    QDragEnterEvent hinein(mitte, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &hinein);
    if (!hinein.isAccepted())
        return false;
    QDropEvent ab(QPointF(mitte), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &ab);
    return true;
}

} // namespace

TEST(Zeichnungsdialog, AusDemMenueMitEbenenwahl)
{
    Hauptfensterstand f;
    Hauptprog& fenster = f.fenster;
    Pruefstand& p = f.p;
    p.Schreiben("z.dxf", Beispieldatei);
    fenster.Aktion("Zeichnung_imp")->trigger();
    auto* d = qobject_cast<Zeichnung_Dialog*>(fenster.Zeichnungsdialog());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // The tolerance is shown with a decimal comma.
    EXPECT_EQ(d->Toleranz()->text(), "0,02");
    // Before a file is chosen, the layer box holds one entry; after it holds that entry plus the
    // file's layers in file order.
    EXPECT_EQ(d->Ebene()->count(), 1);
    EXPECT_TRUE(d->Links()->isChecked());
    Nichts_verdeckt(d);

    // This path is handed back when `Durchsuchen` opens the scripted file dialog.
    p.bed.dateien.push_back({false, p.Pfad("z.dxf")});
    d->Durchsuchen()->click();
    ASSERT_EQ(p.bed.dialoge.size(), 1u);
    EXPECT_EQ(p.bed.dialoge[0].filter, "Zeichnungen (*.dxf *.svg)|*.dxf *.svg");
    EXPECT_EQ(d->Datei()->text().toStdString(), p.Pfad("z.dxf"));
    ASSERT_EQ(d->Ebene()->count(), 3);
    EXPECT_EQ(d->Ebene()->itemText(1), "Teil");
    EXPECT_EQ(d->Ebene()->itemText(2), "Hilfe");

    d->Rechts()->click();
    d->Ebene()->setCurrentIndex(1);
    Neu_tippen(d->Toleranz(), "0.5");
    // A typed point reads back as a comma.
    EXPECT_EQ(d->Toleranz()->text(), "0,5");
    d->Ok()->click();
    // gtest evaluates the streamed text only on failure, so `Texte()[0]` is read only when a
    // message exists.
    EXPECT_TRUE(p.bed.meldungen.empty()) << p.bed.Texte()[0];
    EXPECT_FALSE(d->isVisible());

    Pruefstand q;
    q.Schreiben("z.dxf", Beispieldatei);
    // The dialog's choices map to side 1 (`Rechts`) and the options `{0.5, "Teil"}`, so the rows
    // must match this direct import.
    ASSERT_TRUE(Zeichnung_importieren(q.k, 1, q.Pfad("z.dxf"), {0.5, "Teil"}));
    EXPECT_EQ(p.z.Kontur.Tabelle[1].X, q.z.Kontur.Tabelle[1].X);
    EXPECT_EQ(p.z.Kontur.Tabelle[1].Y, q.z.Kontur.Tabelle[1].Y);
    // The left side stays empty.
    EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 0);
    EXPECT_EQ(fenster.windowTitle().toStdString(), p.z.Ansicht.Fenstertitel);
}

TEST(Zeichnungsdialog, FehlerLassenDenDialogOffen)
{
    struct Fall {
        const char* datei; // in the file field, "" for none
        const char* toleranz;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"", "0,02", "Bitte eine Zeichnung (DXF oder SVG) wählen."},
        {"z.dxf", "", "Bitte eine Zahl für die Sehnentoleranz eingeben."},
        {"z.dxf", "2", "Die Sehnentoleranz muss zwischen 0,001 und 1 mm liegen."},
        {"kaputt.svg", "0,02", "Zeile 1: die Datei ist kein gültiges XML"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        Pruefstand p;
        p.Schreiben("z.dxf", Beispieldatei);
        p.Schreiben("kaputt.svg", "<svg");
        Zeichnung_Dialog d(p.k, nullptr);
        d.show();
        // An empty `datei` leaves the file field untouched.
        if (*f.datei != 0)
            d.Datei()->setText(QString::fromStdString(p.Pfad(f.datei)));
        Neu_tippen(d.Toleranz(), f.toleranz);
        d.Ok()->click();
        ASSERT_EQ(p.bed.meldungen.size(), 1u);
        // Only a substring is checked, since the message may carry more text around it.
        EXPECT_NE(p.bed.meldungen[0].text.find(f.meldung), std::string::npos) << p.bed.meldungen[0].text;
        EXPECT_TRUE(d.isVisible());
        // A failed check imports nothing.
        EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 0);
    }
}

TEST(Zeichnungsdialog, AblegenAufDieKonturansichtImportiertInDieGewaehlteSeite)
{
    Hauptfensterstand f;
    Hauptprog& fenster = f.fenster;
    Pruefstand& p = f.p;
    p.Schreiben("z.DXF", Beispieldatei);
    // At the HPGL standard of 40 plotter units per millimetre, `PD400` lands at 10000 µm.
    p.Schreiben("r.plt", "PU0,0;PD400,0;PD400,200;");
    // Five points, the first and last both at x 1. With the table's two further rows that gives
    // the seven rows checked below.
    p.Schreiben("p.dat", "Probe\n1 0\n0.5 0.06\n0 0\n0.5 -0.04\n1 0\n");
    p.Schreiben("n.txt", "nichts");
    QWidget* ansicht = fenster.Ansicht();
    // Nothing chosen yet: the left side.
    EXPECT_FALSE(Ablegen(ansicht, {p.Pfad("n.txt")}));
    ASSERT_TRUE(Ablegen(ansicht, {p.Pfad("n.txt"), p.Pfad("z.DXF")}));
    EXPECT_TRUE(p.bed.meldungen.empty());
    Pruefstand q;
    q.Schreiben("z.DXF", Beispieldatei);
    ASSERT_TRUE(Zeichnung_importieren(q.k, 0, q.Pfad("z.DXF"), {}));
    EXPECT_EQ(p.z.Kontur.Tabelle[0].X, q.z.Kontur.Tabelle[0].X);
    // The left side is chosen now and takes the next file too, once the
    // unsaved contour it holds may go.
    p.bed.antworten.push_back(Bedienung::Antwort::Nein);
    ASSERT_TRUE(Ablegen(ansicht, {p.Pfad("r.plt")}));
    EXPECT_EQ(p.z.Kontur.Tabelle[0].X, (std::vector<double>{0, 0, 10000, 10000, 0}));
    // Once the right side holds a contour its selector can be chosen, and
    // the right side takes what is dropped.
    ASSERT_TRUE(Zeichnung_importieren(p.k, 1, p.Pfad("z.DXF"), {}));
    // The right selector can only be clicked once the controls are refreshed after side 1 got its
    // contour.
    fenster.Bedienelemente_aktualisieren();
    auto* rechts = fenster.findChild<QRadioButton*>("Option1");
    ASSERT_NE(rechts, nullptr);
    rechts->click();
    ASSERT_EQ(p.z.Ansicht.Gewaehlte_Seite, 1);
    p.bed.antworten.push_back(Bedienung::Antwort::Nein);
    ASSERT_TRUE(Ablegen(ansicht, {p.Pfad("p.dat")}));
    EXPECT_EQ(p.z.Kontur.Tabelle[1].Zeilen(), 7);
    EXPECT_EQ(p.z.Kontur.Tabelle[1].X[1], p.z.Kontur.Tabelle[1].X[5]);
    // The drop onto the right side leaves the left side's plotter rectangle as it was.
    EXPECT_EQ(p.z.Kontur.Tabelle[0].X, (std::vector<double>{0, 0, 10000, 10000, 0}));
    EXPECT_EQ(fenster.windowTitle().toStdString(), p.z.Ansicht.Fenstertitel);
}
