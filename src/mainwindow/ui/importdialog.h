#pragma once
#include <QDialog>

#include <string>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Kontext;

// What the dialogs that import a file into one side share: the side, the
// file with its chooser, the program's number fields, "OK" and "Abbrechen".
// A dialog adds its own rows to the form and decides what "OK" does.
class Importdialog : public QDialog {
    Q_OBJECT
public:
    // Named controls, for the tests.
    QRadioButton* Links() const { return links_; }
    QRadioButton* Rechts() const { return rechts_; }
    QLineEdit* Datei() const { return datei_; }
    QPushButton* Durchsuchen() const { return durchsuchen_; }
    QPushButton* Ok() const { return ok_; }

protected:
    // The side last worked on is chosen; `dateifeld` names the file field.
    Importdialog(Kontext& k, QWidget* eigner, const QString& titel, const char* dateifeld);

    QFormLayout* Formular() const { return form_; }
    // A number field with the program's key filter.
    QLineEdit* Zahlfeld(const char* name, double wert);
    // The side chosen: 0 left, 1 right.
    int Seite() const;
    // Asks for the file with the chooser's filter and title; a cancelled
    // chooser leaves the field as it was, the dialog open for another try.
    // True when a file was put into the field.
    bool Datei_erfragen(const char* filter, const char* titel);

    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

    Kontext& k_;

private:
    virtual void Datei_waehlen() = 0;
    virtual void Ok_klick() = 0;

    QRadioButton* links_;
    QRadioButton* rechts_;
    QLineEdit* datei_;
    QPushButton* durchsuchen_;
    QPushButton* ok_;
    QFormLayout* form_;
};
