#pragma once
#include "config/maschinendaten_dialog.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The fixed machine data dialog. The main window stays disabled until it
// closes; however it closes, it does so once, through
// Maschinendaten_Dialog_schliessen.
class Form_Maschinendaten final : public QDialog {
    Q_OBJECT
public:
    // The configuration knows nothing of the port's bytes: the opener
    // hands in what writes the control byte after a confirmed change.
    Form_Maschinendaten(Kontext& k, QWidget* hauptfenster, std::function<void(Kontext&)> steuerbyte_schreiben);

    // "A&bbrechen", Escape and closing by the window manager: no changes,
    // the check boxes' inversions stay in effect.
    void reject() override;
    void Maschinendaten_Dialog_schliessen();

    // Named controls, for the tests.
    QLineEdit* Feld(int nummer) const { return text1_[nummer]; }
    QRadioButton* Option(int nummer) const { return option_[nummer]; }
    QCheckBox* Check(int nummer) const { return check1_[nummer]; }
    QPushButton* OK() const { return ok_; }
    QPushButton* Abbrechen() const { return abbrechen_; }
    QRadioButton* Anschluss(int i) const { return anschluss_[i]; }
    QComboBox* Geraet() const { return geraet_; }
    QComboBox* Baud() const { return baud_; }

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QGroupBox* Schlittenrahmen(const QString& titel, int erstes_feld, int erste_option, int x);
    void Untere_Zeilen();
    void Ausgabe_Form();
    void Maschinenanschluss();
    void Anschluss_freigeben();
    void Spiegeln();
    void Aus_Feldern();
    void OK_klick();
    int Feldnummer(QObject* objekt) const;

    Kontext& k_;
    QWidget* hauptfenster_;
    std::function<void(Kontext&)> steuerbyte_schreiben_;
    Maschinendatenfelder felder_;
    QLineEdit* text1_[Maschinendatenfeldzahl] = {};
    QRadioButton* option_[11] = {};  // Option1 .. Option10; [0] unused
    QCheckBox* check1_[3] = {};
    QRadioButton* anschluss_[2] = {};  // parallel port, GRBL
    QComboBox* geraet_ = nullptr;
    QComboBox* baud_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
    bool geschlossen_ = false;
};
