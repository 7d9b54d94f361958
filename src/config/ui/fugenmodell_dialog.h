#pragma once
#include "config/material_dialog.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// The kerf model and the feed rule, opened from the material dialog: fixed
// kerf or kerf after the speed, the measured points as a table with a small
// plot of them and the fitted curve, "Vorschub genau einhalten", the
// pre-heat and the wire length change the check lets pass. "Ok"
// hands the fields back to the material dialog, whose own "Ok" stores them.
class Fugenmodell_Dialog final : public QDialog {
    Q_OBJECT
public:
    Fugenmodell_Dialog(const Fugenfelder& felder, QWidget* eltern);

    // The fields as they stand in the dialog.
    Fugenfelder Felder() const;

    // Named controls, for the tests.
    QComboBox* Modell() const { return modell_; }
    QTableWidget* Tabelle() const { return tabelle_; }
    QCheckBox* Genau() const { return genau_; }
    QLabel* Bild() const { return bild_; }
    QLineEdit* Vorheizen() const { return vorheizen_; }
    QLineEdit* Drahtdehnung() const { return dehnung_; }

private:
    void Bild_erneuern();

    Fugenfelder felder_;
    QComboBox* modell_ = nullptr;
    QTableWidget* tabelle_ = nullptr;
    QCheckBox* genau_ = nullptr;
    QLabel* bild_ = nullptr;
    QLineEdit* vorheizen_ = nullptr;
    QLineEdit* dehnung_ = nullptr;
};
