#pragma once
#include "motion/schnittprogramm.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
struct Kontext;

// "&Schneiden" -> "Kalibrierschnitt ...": the speeds of the slots, their
// depth and spacing, and a sketch of the block's front face with the slots.
// "Schneiden" takes the values and closes, and the window runs the cut (so
// its stop button and Escape work as in any cut); "Simulieren" closes the
// same way and the preview window shows the cut; "G-Code speichern ..."
// writes the program; "Fugenbreiten eintragen ..." asks for the widths
// measured. A wrong value is named and leaves the dialog open.
class Kalibrier_Dialog final : public QDialog {
    Q_OBJECT
public:
    // `werte`: the calibration the dialog starts from and, once a button
    // has taken them, the values entered. `fugenbreiten`: opens the widths
    // dialog for the speeds entered.
    Kalibrier_Dialog(Kontext& k, Kalibrierschnitt& werte, std::function<void()> fugenbreiten, QWidget* eigner);

    // Named controls, for the tests.
    QLineEdit* Geschwindigkeiten() const { return geschwindigkeiten_; }
    QLineEdit* Tiefe() const { return tiefe_; }
    QLineEdit* Abstand() const { return abstand_; }
    QPushButton* Schneiden() const { return schneiden_; }
    QPushButton* Simulieren() const { return simulieren_; }
    QPushButton* G_Code() const { return g_code_; }
    QPushButton* Fugenbreiten() const { return fugenbreiten_; }
    // Which of the two buttons that close the dialog closed it, if any.
    enum class Wahl { Keine, Schneiden, Simulieren };
    Wahl Gewaehlt() const { return wahl_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // The fields into `werte_`; false (the wrong one named) when one is not
    // a number, or the speeds not a list of numbers.
    bool Werte_lesen();

    Kontext& k_;
    Kalibrierschnitt& werte_;
    QLineEdit* geschwindigkeiten_;
    QLineEdit* tiefe_;
    QLineEdit* abstand_;
    QPushButton* schneiden_;
    QPushButton* simulieren_;
    QPushButton* g_code_;
    QPushButton* fugenbreiten_;
    QWidget* skizze_;
    Wahl wahl_ = Wahl::Keine;
};

// "Fugenbreiten eintragen ...": one field per speed of the calibration cut
// for the width of its slot (mm, an empty field: not measured). "Ok" stores
// them as the kerf's measured points and switches the kerf to follow the
// speed; a model that is refused is named and leaves the dialog open.
class Fugenbreiten_Dialog final : public QDialog {
    Q_OBJECT
public:
    Fugenbreiten_Dialog(Kontext& k, const std::vector<double>& geschwindigkeiten, QWidget* eigner);

    // Named controls, for the tests.
    const std::vector<QLineEdit*>& Breiten() const { return breiten_; }
    QPushButton* Ok() const { return ok_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Ok_klick();

    Kontext& k_;
    std::vector<double> geschwindigkeiten_;
    std::vector<QLineEdit*> breiten_;
    QPushButton* ok_;
};
