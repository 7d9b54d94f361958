/*
 * Checks that Fugenmodell_Dialog hands back, through Felder(), exactly the Fugenfelder it was
 * built from, and that edits made in its widgets show up in that record. A second case checks that
 * a reading error in Messpunkte_Fehler is shown in a label above the table.
 */
#include "config/ui/fugenmodell_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

// The fields come back as the dialog shows them; a row added and filled
// counts, and the plot is drawn.
TEST(Fugenmodell_Dialog, FelderHinUndZurueck)
{
    Fugenfelder f;
    f.Breite = {"0", "0"};
    f.Modell = Fugenart::Geschwindigkeit;
    f.Messpunkte = {{"40", "1,5"}, {"80", "1"}};
    f.Vorheizen = "2,5";
    Fugenmodell_Dialog d(f, nullptr);
    EXPECT_EQ(d.Felder(), f);
    EXPECT_EQ(d.Vorheizen()->text(), "2,5");
    EXPECT_EQ(d.Drahtdehnung()->text(), "2");
    EXPECT_EQ(d.findChild<QLabel*>("Messpunkte_Hinweis"), nullptr);
    EXPECT_EQ(d.Modell()->currentText(), "Fuge nach Geschwindigkeit");
    // The plot is drawn into the Bild label as a 300 × 180 pixmap as soon as the dialog is built.
    ASSERT_FALSE(d.Bild()->pixmap().isNull());
    EXPECT_EQ(d.Bild()->pixmap().size(), QSize(300, 180));

    // "Zeile_neu" appends a third table row, index 2, which the next two lines fill.
    d.findChild<QPushButton*>("Zeile_neu")->click();
    d.Tabelle()->item(2, 0)->setText("160");
    d.Tabelle()->item(2, 1)->setText("0,75");
    d.Genau()->setChecked(true);
    d.Modell()->setCurrentIndex(0);
    d.Drahtdehnung()->setText("3,5");
    // The expected record is changed one field at a time to mirror each widget edit above; model
    // index 0 corresponds to Fugenart::Fest.
    f.Drahtdehnung_max = "3,5";
    f.Messpunkte.push_back({"160", "0,75"});
    f.Vorschub_genau = true;
    f.Modell = Fugenart::Fest;
    EXPECT_EQ(d.Felder(), f);
}

// Points the file could not read: the reason above the table.
TEST(Fugenmodell_Dialog, NenntUnlesbareMesspunkte)
{
    Fugenfelder f;
    f.Messpunkte = {{"40", "0,5"}, {"80", "x"}};
    f.Messpunkte_Fehler = "\"80:x\" ist kein Messpunkt der Form GESCHWINDIGKEIT:FUGE";
    Fugenmodell_Dialog d(f, nullptr);
    const QLabel* hinweis = d.findChild<QLabel*>("Messpunkte_Hinweis");
    ASSERT_NE(hinweis, nullptr);
    // The label puts a fixed lead-in before the stored reason and a full stop after it.
    EXPECT_EQ(hinweis->text(), "Die Messpunkte in der Datei sind unbrauchbar: \"80:x\" ist kein Messpunkt der Form "
                               "GESCHWINDIGKEIT:FUGE.");
    // The unreadable value is still shown as written, so Felder() returns the points unchanged.
    EXPECT_EQ(d.Tabelle()->item(1, 1)->text(), "x");
    EXPECT_EQ(d.Felder(), f);
}
