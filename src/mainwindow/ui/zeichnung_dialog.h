#pragma once
#include "mainwindow/ui/importdialog.h"

class QComboBox;

// "&Datei" -> "DXF/SVG importieren ...": which side, which drawing, the
// chord tolerance and the layer (the layers of the chosen file, or all).
// "OK" imports and closes; a wrong value or a refused file leaves the dialog
// open to be corrected.
class Zeichnung_Dialog final : public Importdialog {
    Q_OBJECT
public:
    Zeichnung_Dialog(Kontext& k, QWidget* eigner);

    // Named controls, for the tests.
    QLineEdit* Toleranz() const { return toleranz_; }
    QComboBox* Ebene() const { return ebene_; }

    // The layer list read anew from the file in the field.
    void Ebenen_lesen();

private:
    void Datei_waehlen() override;
    void Ok_klick() override;

    QLineEdit* toleranz_;
    QComboBox* ebene_;
    QString gelesen_; // the file whose layers the list shows
};
