#pragma once
#include "mainwindow/ui/importdialog.h"

// "&Datei" -> "Profil importieren...": which side, which coordinate file,
// the chord and the optional twist and thickness. "OK" imports and closes;
// a refused file or a wrong value leaves the dialog open to be corrected.
class Profil_Dialog final : public Importdialog {
    Q_OBJECT
public:
    Profil_Dialog(Kontext& k, QWidget* eigner);

    // Named controls, for the tests.
    QLineEdit* Sehne() const { return sehne_; }
    QLineEdit* Verwindung() const { return verwindung_; }
    QLineEdit* Dicke() const { return dicke_; }

private:
    void Datei_waehlen() override;
    void Ok_klick() override;

    QLineEdit* sehne_;
    QLineEdit* verwindung_;
    QLineEdit* dicke_;
};
