/*
 * Adds a chord-tolerance field and a layer box to the shared import dialog. The layer entries come
 * from reading the chosen drawing. Ebenen_lesen is reached when editing of the file field
 * finishes, after browsing, and again at OK. It reads the file only when the path differs from
 * gelesen_, the last path read. OK checks the path and the tolerance, passes side, path and
 * settings to Zeichnung_importieren, and closes only when the import succeeds.
 */
#include "mainwindow/ui/zeichnung_dialog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/zeichnung_import.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// This is always entry 0 of the box. Ok_klick maps index 0 to no layer in the settings.
const char* const Alle_Ebenen = "(alle Ebenen)";

} // namespace

Zeichnung_Dialog::Zeichnung_Dialog(Kontext& k, QWidget* eigner)
    : Importdialog(k, eigner, "DXF/SVG importieren", "Zeichnungsdatei")
{
    // The signal fires on Enter or when focus leaves the field, so a typed path refreshes the
    // layers too.
    connect(Datei(), &QLineEdit::editingFinished, this, &Zeichnung_Dialog::Ebenen_lesen);
    toleranz_ = Zahlfeld("Toleranz", Toleranz_Vorgabe_mm);
    // A short number: a field as wide as the file name would look empty.
    toleranz_->setMaximumWidth(toleranz_->fontMetrics().horizontalAdvance("0,0000") * 2);
    ebene_ = new QComboBox;
    ebene_->setObjectName("Ebene");
    ebene_->addItem(Alle_Ebenen);
    ebene_->setMinimumContentsLength(20);
    Formular()->addRow("Sehnentoleranz (mm, 0,001 bis 1):", toleranz_);
    Formular()->addRow("Ebene:", ebene_);
}

void Zeichnung_Dialog::Datei_waehlen()
{
    if (Datei_erfragen("Zeichnungen (*.dxf *.svg)|*.dxf *.svg", "DXF/SVG importieren"))
        Ebenen_lesen();
}

void Zeichnung_Dialog::Ebenen_lesen()
{
    // An unchanged path is not read again, which keeps the current choice and skips a file read.
    if (Datei()->text() == gelesen_)
        return;
    gelesen_ = Datei()->text();
    const QString vorher = ebene_->currentText();
    ebene_->clear();
    ebene_->addItem(Alle_Ebenen);
    // A file that cannot be read offers no layers; OK then says why.
    const Zeichnung_Ergebnis e = Zeichnungsdatei_lesen(gelesen_.toStdString(), "");
    for (const std::string& name : e.zeichnung.ebenen)
        ebene_->addItem(Q(name));
    // The previous layer is kept if the new file has one of that name. findText returns -1 when it
    // is absent and 0 for the all-layers entry, and both fall back to index 0. "Kontur" found at
    // index 2 stays selected.
    const int wieder = ebene_->findText(vorher);
    ebene_->setCurrentIndex(wieder > 0 ? wieder : 0);
}

void Zeichnung_Dialog::Ok_klick()
{
    const std::string pfad = Datei()->text().toStdString();
    if (pfad.empty()) {
        k_.bed.Fehlerhinweis("Bitte eine Zeichnung (DXF oder SVG) wählen.");
        return;
    }
    // An empty optional means the text was refused as a number.
    const auto toleranz = zahl::Komma_Streng(toleranz_->text().toStdString());
    if (!toleranz) {
        k_.bed.Fehlerhinweis("Bitte eine Zahl für die Sehnentoleranz eingeben.");
        toleranz_->setFocus();
        return;
    }
    // This runs again so the layer list belongs to the path actually being imported, even if the
    // field changed without finishing its edit.
    Ebenen_lesen();
    Zeichnungsvorgaben v;
    v.Toleranz_mm = *toleranz;
    if (ebene_->currentIndex() > 0)
        v.Ebene = ebene_->currentText().toStdString();
    // A false result leaves the dialog open with its entries as they were.
    if (Zeichnung_importieren(k_, Seite(), pfad, v))
        accept();
}
