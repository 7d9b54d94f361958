#include "config/ui/fugenmodell_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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
    Fugenmodell_Dialog d(f, nullptr);
    EXPECT_EQ(d.Felder(), f);
    EXPECT_EQ(d.Modell()->currentText(), "Fuge nach Geschwindigkeit");
    ASSERT_FALSE(d.Bild()->pixmap().isNull());
    EXPECT_EQ(d.Bild()->pixmap().size(), QSize(300, 180));

    d.findChild<QPushButton*>("Zeile_neu")->click();
    d.Tabelle()->item(2, 0)->setText("160");
    d.Tabelle()->item(2, 1)->setText("0,75");
    d.Genau()->setChecked(true);
    d.Modell()->setCurrentIndex(0);
    f.Messpunkte.push_back({"160", "0,75"});
    f.Vorschub_genau = true;
    f.Modell = Fugenart::Fest;
    EXPECT_EQ(d.Felder(), f);
}
