#pragma once
#include <QDialog>

#include "config/material_dialog.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
struct Kontext;

// The material and carriage dialog: the five block and carriage dimensions
// over a sketch of the machine. The window it is opened from stays disabled
// until it closes; however it closes, it does so once, through
// Material_Dialog_schliessen.
class Form_Maschinen_Material final : public QDialog {
    Q_OBJECT
public:
    Form_Maschinen_Material(Kontext& k, QWidget* eigner);

    // Runs at the end of the closing, for whoever opened the dialog.
    std::function<void()> nach_schliessen;

    // "Abbrechen", Escape and closing by the window manager: no changes.
    void reject() override;
    void Material_Dialog_schliessen();

    // Named controls, for the tests.
    QLineEdit* Feld(int nummer) const { return text1_[nummer]; }
    QLineEdit* Fugenfeld(int seite) const { return fuge_[seite]; }
    QComboBox* Offene_Kontur() const { return offen_; }
    QPushButton* Ok() const { return ok_; }
    QPushButton* Abbrechen() const { return abbrechen_; }
    QPushButton* Fugenmodell_Knopf() const { return modell_; }
    // What the kerf model dialog left, taken over with "Ok".
    Fugenfelder& Fugenmodell_Felder() { return modellfelder_; }

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Ok_klick();

    Kontext& k_;
    QWidget* eigner_;
    QLineEdit* text1_[5] = {};
    QLineEdit* fuge_[2] = {};
    QComboBox* offen_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
    QPushButton* modell_ = nullptr;
    Fugenfelder modellfelder_;
    bool geschlossen_ = false;
};
