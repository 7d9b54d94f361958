#pragma once
#include "base/achsen.h"

#include <QTimer>
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Kontext;

// The jog window "Manuell Verfahren": jog buttons and keys, moves by typed
// distances, feed and wire, the origin, and the four positions refreshed
// twice a second. Not modal, but kept above the main window, which stays
// usable meanwhile. Every control hands its event to the jog
// procedures and then mirrors z.Manuell.
//
// Closing only hides the window: a jog may still be running underneath the
// close (closing is reached from that jog's event handling), and its handler
// must find the window when the move ends. The next opening loads it afresh.
class Form_manuell final : public QWidget {
    Q_OBJECT
public:
    Form_manuell(Kontext& k, QWidget* eltern);

    // The record into the controls, the focus where a command sent it, the
    // timer running or not.
    void Spiegeln();

    // Named controls, for the tests.
    QPushButton* Knopf(const QString& name) const;
    QLineEdit* Feld(int i) const { return feld_[i]; }  // 0..3: Text1..Text4
    QRadioButton* Option(int n) const;                  // 1..4
    QLabel* Position(Achse a) const { return position_[a]; }
    QGroupBox* Rahmen(const QString& name) const;
    const QTimer& Zeitgeber() const { return timer1_; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void keyReleaseEvent(QKeyEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    template <typename Prozedur>
    void Befehl(Prozedur prozedur);
    QPushButton* Knopf_anlegen(QWidget* eltern, const char* name, const QString& text);
    QWidget* Positionen_anlegen();
    QGroupBox* Seite_anlegen(int seite);
    QWidget* Bedienung_anlegen();
    bool Tasten_wirken() const;

    Kontext& k_;
    Achswerte<QLabel*> position_{};
    QLineEdit* feld_[4] = {};
    QGroupBox* rechte_seite_ = nullptr;
    QRadioButton* option_[5] = {};  // 1..4
    QPushButton* draht_ = nullptr;
    QPushButton* verfahren_ = nullptr;
    QPushButton* nullpunkt_ = nullptr;
    int draht_rot_gezeigt_ = -1;  // the wire button's colour on screen: -1 none yet
    QTimer timer1_;
};
