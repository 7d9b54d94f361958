/*
 * Exercises the profile import dialog, first opened from the main window's menu: its defaults, the
 * file chooser answered from the test stand's queue, the key filter, and that Ok imports onto the
 * chosen side exactly as a direct Profil_importieren call does. A second test feeds a table of bad
 * inputs to a dialog built without the menu and expects one message each, the dialog still open
 * and nothing imported.
 */
#include "hauptfensterstand.h"
#include "mainwindow/ui/profil_dialog.h"

#include "config/ui/dialogpruefung.h"
#include "contour/profil_import.h"
#include "support/pruefstand.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// A name line, then five coordinate pairs: x runs from 1 to 0 and back, y is positive on the way
// in and negative on the way back.
const char* const Profiltext = "Probe\n1 0.002\n0.5 0.06\n0 0\n0.5 -0.04\n1 -0.002\n";

} // namespace

TEST(Profildialog, AusDemMenueAufDieGewaehlteSeite)
{
    Hauptfensterstand f;
    Hauptprog& fenster = f.fenster;
    Pruefstand& p = f.p;
    p.Schreiben("p.dat", Profiltext);
    fenster.Aktion("Profil_imp")->trigger();
    auto* d = qobject_cast<Profil_Dialog*>(fenster.Profildialog());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Sehne()->text(), "200");
    EXPECT_EQ(d->Verwindung()->text(), "0");
    EXPECT_EQ(d->Dicke()->text(), "100");
    EXPECT_TRUE(d->Links()->isChecked());
    Nichts_verdeckt(d);

    // One chooser answer is queued; the second click finds none left and so behaves as a cancel.
    p.bed.dateien.push_back({false, p.Pfad("p.dat")});
    d->Durchsuchen()->click();
    ASSERT_EQ(p.bed.dialoge.size(), 1u);
    // The filter carries a description and a pattern separated by a bar.
    EXPECT_EQ(p.bed.dialoge[0].filter, "Profildateien (*.dat)|*.dat");
    EXPECT_EQ(d->Datei()->text().toStdString(), p.Pfad("p.dat"));
    // A cancelled chooser keeps the file chosen before.
    d->Durchsuchen()->click();
    EXPECT_EQ(d->Datei()->text().toStdString(), p.Pfad("p.dat"));

    d->Rechts()->click();
    // The program's key filter: a point becomes the decimal comma, letters
    // are swallowed.
    Neu_tippen(d->Sehne(), "150.5x");
    EXPECT_EQ(d->Sehne()->text(), "150,5");
    Neu_tippen(d->Verwindung(), "-2");
    Neu_tippen(d->Dicke(), "90");
    d->Ok()->click();
    // The streamed text is only built when the expectation fails, and then a message exists to
    // read.
    EXPECT_TRUE(p.bed.meldungen.empty()) << p.bed.Texte()[0];
    EXPECT_FALSE(d->isVisible());

    // A fresh stand imports the same file with the same values directly; table 1 is the right side
    // chosen above, so both contours must match value for value.
    Pruefstand q;
    q.Schreiben("p.dat", Profiltext);
    ASSERT_TRUE(Profil_importieren(q.k, 1, q.Pfad("p.dat"), {150.5, -2, 90}));
    EXPECT_EQ(p.z.Kontur.Tabelle[1].X, q.z.Kontur.Tabelle[1].X);
    EXPECT_EQ(p.z.Kontur.Tabelle[1].Y, q.z.Kontur.Tabelle[1].Y);
    // The left side, table 0, stays empty.
    EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 0);
    EXPECT_EQ(fenster.windowTitle().toStdString(), p.z.Ansicht.Fenstertitel);
}

TEST(Profildialog, FehlerLassenDenDialogOffenUndDieSeiteUnveraendert)
{
    struct Fall {
        const char* datei;  // in the file field, "" for none
        const char* sehne;
        const char* meldung;
    };
    // Covers no file, an empty or bare minus chord, a zero chord outside the allowed range, and a
    // file whose third line holds no numbers; each message is matched as a substring.
    const Fall faelle[] = {
        {"", "200", "Bitte eine Profildatei wählen."},
        {"p.dat", "", "Bitte eine Zahl für die Profiltiefe eingeben."},
        {"p.dat", "-", "Bitte eine Zahl für die Profiltiefe eingeben."},
        {"p.dat", "0", "Die Profiltiefe muss größer als 0 und höchstens 100000 mm sein."},
        {"kaputt.dat", "200", "Zeile 3: keine Koordinaten"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        Pruefstand p;
        p.Schreiben("p.dat", Profiltext);
        p.Schreiben("kaputt.dat", "Name\n1 0\nx y\n");
        // Built directly on the stand with no parent and shown, so isVisible tells whether Ok
        // closed it.
        Profil_Dialog d(p.k, nullptr);
        d.show();
        if (*f.datei != 0)
            d.Datei()->setText(QString::fromStdString(p.Pfad(f.datei)));
        Neu_tippen(d.Sehne(), f.sehne);
        d.Ok()->click();
        ASSERT_EQ(p.bed.meldungen.size(), 1u);
        EXPECT_NE(p.bed.meldungen[0].text.find(f.meldung), std::string::npos) << p.bed.meldungen[0].text;
        EXPECT_TRUE(d.isVisible());
        // After each refusal table 0 stays empty and the changed flag stays unset.
        EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 0);
        EXPECT_FALSE(p.z.Kontur.Daten_geaendert);
    }
}
