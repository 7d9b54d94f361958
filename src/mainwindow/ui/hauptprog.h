#pragma once
#include "base/anzeige.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
struct Kontext;

// Whether a command may run while a cut or simulation is under way: it is
// then reached through the event handling of the running move. Commands
// that change the job's tables or start another job must not; the speed
// buttons and a stop command must.
enum class Waehrend_Auftrag { Gesperrt, Erlaubt };

// The main window. It mirrors the shared record and hands every command to
// the core procedures.
class Hauptprog final : public QMainWindow, public Anzeige {
    Q_OBJECT
public:
    explicit Hauptprog(QWidget* eltern = nullptr);
    // The window needs the record and seams it is itself part of.
    void Verbinden(Kontext& k) { k_ = &k; }

    void Bedienelemente_aktualisieren() override;
    // Nothing is drawn into the contour view yet; it is shown anew.
    void Bild_zeichnen() override;
    void Bild_loeschen() override;

    // Named controls, for the tests.
    QPushButton* BTN14() const { return btn14_; }
    QLabel* Portanzeige() const { return port_; }
    QAction* Aktion(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    QAction* Eintrag(QMenu* menue, const QString& name, const QString& text, void (*prozedur)(Kontext&),
                     Waehrend_Auftrag regel = Waehrend_Auftrag::Gesperrt);
    void Menue_anlegen();
    void Befehl(void (*prozedur)(Kontext&), Waehrend_Auftrag regel);

    void Init_klick();
    void Referenzfahren_klick();

    Kontext* k_ = nullptr;
    bool schliessen_erlaubt_ = false;
    QPushButton* btn14_ = nullptr;
    QLabel* speed_ = nullptr;
    QLabel* port_ = nullptr;
};
