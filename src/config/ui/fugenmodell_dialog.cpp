/*
 * Edits a copy of the kerf model fields: model choice, table of measuring points, exact feed,
 * preheating and largest wire stretch. Felder() builds the result from that copy and the widgets,
 * so any field the dialog does not show comes back as it was passed in. The plot beside the table
 * is redrawn whenever a cell changes or a row is removed. It reads the table through Felder(),
 * parses the points and draws them with the fitted curve. Ok and Abbrechen end the dialog through
 * QDialog's accept and reject.
 */
#include "config/ui/fugenmodell_dialog.h"

#include "base/ui/bildflaeche.h"
#include "config/fugenmodell.h"
#include "config/fugenmodell_bild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The plot in drawing units, 15 a pixel.
constexpr double Bild_breite = 4500, Bild_hoehe = 2700;

} // namespace

Fugenmodell_Dialog::Fugenmodell_Dialog(const Fugenfelder& felder, QWidget* eltern)
    : QDialog(eltern), felder_(felder)
{
    setObjectName("Fugenmodell_Dialog");
    setWindowTitle("Fugenmodell und Vorschub");
    auto* spalten = new QVBoxLayout(this);

    modell_ = new QComboBox(this);
    modell_->setObjectName("Fugenmodell");
    modell_->addItem("feste Fuge");
    modell_->addItem("Fuge nach Geschwindigkeit");
    // Any model other than Geschwindigkeit is shown as "feste Fuge".
    modell_->setCurrentIndex(felder.Modell == Fugenart::Geschwindigkeit ? 1 : 0);
    modell_->setToolTip("Feste Fuge: die Breiten je Blockseite. Fuge nach Geschwindigkeit: die Breite je "
                        "Strecke aus den Messpunkten, nach der Geschwindigkeit des Drahts an der Blockseite.");
    spalten->addWidget(modell_);

    // Points of the file that could not be read: in the table as written,
    // and why, so they can be mended.
    if (!felder.Messpunkte_Fehler.empty()) {
        // The reason from the file goes into the message as it is stored, followed by a full stop.
        auto* hinweis = new QLabel(QString::fromStdString("Die Messpunkte in der Datei sind unbrauchbar: " +
                                                          felder.Messpunkte_Fehler + "."),
                                   this);
        hinweis->setObjectName("Messpunkte_Hinweis");
        hinweis->setWordWrap(true);
        hinweis->setStyleSheet("color: #b00000;");
        spalten->addWidget(hinweis);
    }

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    // One row per stored point, each with a speed and a width string, shown unparsed even if they
    // could not be read.
    tabelle_ = new QTableWidget(static_cast<int>(felder.Messpunkte.size()), 2, this);
    tabelle_->setObjectName("Messpunkte");
    tabelle_->setHorizontalHeaderLabels({"Geschwindigkeit mm/min", "Fuge mm"});
    // Wide enough for both headings: the speed column as its heading needs,
    // the width column the rest.
    QHeaderView* kopf = tabelle_->horizontalHeader();
    kopf->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    kopf->setSectionResizeMode(1, QHeaderView::Stretch);
    // The minimum is both columns' size hints plus the row header, both frame edges and 24 pixels
    // to spare.
    tabelle_->setMinimumWidth(kopf->sectionSizeHint(0) + kopf->sectionSizeHint(1) +
                              tabelle_->verticalHeader()->sizeHint().width() + 2 * tabelle_->frameWidth() + 24);
    for (int r = 0; r < tabelle_->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            tabelle_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(
                                        felder.Messpunkte[static_cast<size_t>(r)][static_cast<size_t>(c)])));
    links->addWidget(tabelle_);
    auto* knoepfe = new QHBoxLayout;
    auto* neu = new QPushButton("Zeile hinzufügen", this);
    neu->setObjectName("Zeile_neu");
    auto* weg = new QPushButton("Zeile entfernen", this);
    weg->setObjectName("Zeile_weg");
    knoepfe->addWidget(neu);
    knoepfe->addWidget(weg);
    links->addLayout(knoepfe);
    mitte->addLayout(links);
    bild_ = new QLabel(this);
    bild_->setObjectName("Fugenbild");
    // 4500 / 15 by 2700 / 15 gives a fixed plot of 300 by 180 pixels.
    bild_->setFixedSize(static_cast<int>(Bild_breite / 15), static_cast<int>(Bild_hoehe / 15));
    mitte->addWidget(bild_);
    spalten->addLayout(mitte);

    genau_ = new QCheckBox("Vorschub genau einhalten", this);
    genau_->setObjectName("Vorschub_genau");
    genau_->setChecked(felder.Vorschub_genau);
    spalten->addWidget(genau_);
    auto* erklaerung = new QLabel("Der führende Schlitten fährt dann in jeder Richtung genau den eingestellten "
                                  "Vorschub, statt wie bisher je nach Richtung etwa doppelt so schnell; "
                                  "Schnitte und Fahrten dauern dadurch länger.",
                                  this);
    erklaerung->setWordWrap(true);
    spalten->addWidget(erklaerung);

    auto* weitere = new QFormLayout;
    vorheizen_ = new QLineEdit(QString::fromStdString(felder.Vorheizen), this);
    vorheizen_->setObjectName("Vorheizen");
    vorheizen_->setToolTip("So lange heizt der Draht über dem Block, bevor er eintaucht (0 bis 3600 s).");
    dehnung_ = new QLineEdit(QString::fromStdString(felder.Drahtdehnung_max), this);
    dehnung_->setObjectName("Drahtdehnung_max");
    dehnung_->setToolTip("Ab dieser Längenänderung des Drahts über den Schnitt warnt der Prüfbericht.");
    for (QLineEdit* feld : {vorheizen_, dehnung_}) {
        feld->setAlignment(Qt::AlignRight);
        feld->setMaximumWidth(100);
    }
    weitere->addRow("Vorheizen (s):", vorheizen_);
    weitere->addRow("Drahtdehnung höchstens (mm):", dehnung_);
    spalten->addLayout(weitere);

    auto* unten = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    unten->button(QDialogButtonBox::Ok)->setText("Ok");
    unten->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    spalten->addWidget(unten);

    connect(unten, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(unten, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(neu, &QPushButton::clicked, this, [this] {
        // New rows get empty items, so Felder() reads empty strings for them until they are
        // filled.
        const int r = tabelle_->rowCount();
        tabelle_->insertRow(r);
        tabelle_->setItem(r, 0, new QTableWidgetItem);
        tabelle_->setItem(r, 1, new QTableWidgetItem);
        tabelle_->setCurrentCell(r, 0);
    });
    connect(weg, &QPushButton::clicked, this, [this] {
        // Without a current row nothing is removed, but the plot is redrawn anyway.
        if (tabelle_->currentRow() >= 0)
            tabelle_->removeRow(tabelle_->currentRow());
        Bild_erneuern();
    });
    // Connected only after the table is filled, so the initial fill does not redraw once per cell;
    // the single call below draws the first plot.
    connect(tabelle_, &QTableWidget::itemChanged, this, [this] { Bild_erneuern(); });
    Bild_erneuern();
}

Fugenfelder Fugenmodell_Dialog::Felder() const
{
    // Starts from the copy passed in, so fields the dialog does not edit, such as
    // Messpunkte_Fehler, come back unchanged.
    Fugenfelder f = felder_;
    f.Modell = modell_->currentIndex() == 1 ? Fugenart::Geschwindigkeit : Fugenart::Fest;
    f.Messpunkte.clear();
    for (int r = 0; r < tabelle_->rowCount(); ++r) {
        std::array<std::string, 2> zeile;
        for (int c = 0; c < 2; ++c)
            if (const QTableWidgetItem* i = tabelle_->item(r, c))
                zeile[static_cast<size_t>(c)] = i->text().toStdString();
        f.Messpunkte.push_back(zeile);
    }
    f.Vorschub_genau = genau_->isChecked();
    f.Vorheizen = vorheizen_->text().toStdString();
    f.Drahtdehnung_max = dehnung_->text().toStdString();
    return f;
}

void Fugenmodell_Dialog::Bild_erneuern()
{
    // The points are taken from the table as it is now and parsed with Fugenpunkte_lesen. They are
    // drawn with the curve Fugenmodell_anpassen fits to them, on a white surface of 4500 by 2700
    // drawing units that fills the 300 by 180 label.
    const Fugenpunkte_Ergebnis punkte = Fugenpunkte_lesen(Felder().Messpunkte);
    Bildflaeche flaeche({255, 255, 255});
    flaeche.Groesse_setzen(Bild_breite, Bild_hoehe);
    Fugenmodell_zeichnen(flaeche, punkte.punkte, Fugenmodell_anpassen(punkte.punkte).kurve, Bild_breite, Bild_hoehe);
    bild_->setPixmap(QPixmap::fromImage(flaeche.Zusammengesetzt()));
}
