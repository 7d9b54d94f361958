#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
struct Kontext;

// "&Datei" -> "Profil importieren...": which side, which coordinate file,
// the chord and the optional twist and thickness. "OK" imports and closes;
// a refused file or a wrong value leaves the dialog open to be corrected.
class Profil_Dialog final : public QDialog {
    Q_OBJECT
public:
    Profil_Dialog(Kontext& k, QWidget* eigner);

    // Named controls, for the tests.
    QRadioButton* Links() const { return links_; }
    QRadioButton* Rechts() const { return rechts_; }
    QLineEdit* Datei() const { return datei_; }
    QPushButton* Durchsuchen() const { return durchsuchen_; }
    QLineEdit* Sehne() const { return sehne_; }
    QLineEdit* Verwindung() const { return verwindung_; }
    QLineEdit* Dicke() const { return dicke_; }
    QPushButton* Ok() const { return ok_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Datei_waehlen();
    void Ok_klick();

    Kontext& k_;
    QRadioButton* links_;
    QRadioButton* rechts_;
    QLineEdit* datei_;
    QPushButton* durchsuchen_;
    QLineEdit* sehne_;
    QLineEdit* verwindung_;
    QLineEdit* dicke_;
    QPushButton* ok_;
};
