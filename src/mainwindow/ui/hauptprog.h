#pragma once
#include <functional>
#include "base/anzeige.h"
#include "base/ui/bildflaeche.h"
#include "mainwindow/bearbeitungsverlauf.h"
#include "mainwindow/ui/hilfeseite.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTimer;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;
class Form_Maschinen_Material;
class Konturansicht;
class Tabellenansicht;
class Form_manuell;
#include "motion/schnittprogramm.h"
#include "preview/ui/kontrollaus.h"
class Zeichenflaeche;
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
    void Bild_zeichnen() override;
    void Bild_loeschen() override;
    void Vorschaufenster_zeigen() override;
    void Vorschau_zeigen() override;
    void Fortschritt_zeigen() override;
    bool Materialdialog_zeigen() override;
    void Manuellfenster_zeigen() override;
    void Steuerung_zeigen() override;
    void Maschinenstand_zeigen() override;
    // What the program does when the machine data dialog changed the
    // connection (the parallel port or a GRBL board).
    void Anschluss_wechseln_setzen(std::function<void()> wechseln) { anschluss_wechseln_ = std::move(wechseln); }

    // The contour view's drawing surface, for the program's Kontext.
    Zeichenflaeche& Zeichnung();
    // The preview window's drawing area; it outlives the window.
    Bildflaeche& Vorschauzeichnung() { return vorschaubild_; }
    // The preview window while it is open, else null.
    Kontrollaus* Vorschaufenster() const { return vorschau_; }
    // The data dialogs while they are open, else null.
    QDialog* Materialdialog() const { return materialdialog_; }
    QDialog* Maschinendialog() const { return maschinendialog_; }
    QDialog* Profildialog() const { return profildialog_; }
    QDialog* Kalibrierdialog() const { return kalibrierdialog_; }
    QDialog* Fugenbreitendialog() const { return fugenbreitendialog_; }
    QDialog* Zeichnungsdialog() const { return zeichnungsdialog_; }
    // The jog window once it has been opened (it is kept when closed), else null.
    Form_manuell* Manuellfenster() const { return manuell_; }
    // The manual's window once "Hilfe" opened it, else null.
    Hilfefenster* Hilfe() const { return hilfe_; }

    // Named controls, for the tests.
    QPushButton* BTN14() const { return btn14_; }
    QPushButton* BTN(int i) const { return i == 14 ? btn14_ : (i >= 0 && i < 14 ? btn_[i] : nullptr); }
    QPushButton* Speed_Knopf(int i) const { return speed_knopf_[i]; }
    Tabellenansicht* Tabellen() const { return tabellen_; }
    QPushButton* Abbrechen_Knopf() const { return abbrechen_; }
    QProgressBar* Fortschrittsbalken() const { return fortschritt_; }
    QLabel* Restzeit() const { return restzeit_; }
    QLabel* Portanzeige() const { return port_; }
    QLabel* Maschinenanzeige() const { return maschine_; }
    QMenu* Zuletzt_Menue() const { return zuletzt_menue_; }
    // The undo history, for the tests; it is shown the record after each of
    // the user's actions (see Verlauf_pruefen).
    Bearbeitungsverlauf& Verlauf() { return verlauf_; }
    // Shows the history the record now, at once (the window does so once
    // the user's action has ended).
    void Verlauf_pruefen();
    QAction* Aktion(const QString& name) const;
    Konturansicht* Ansicht() const { return ansicht_; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QAction* Eintrag(QMenu* menue, const QString& name, const QString& text, void (*prozedur)(Kontext&),
                     Waehrend_Auftrag regel = Waehrend_Auftrag::Gesperrt);
    void Menue_anlegen();
    void Werkzeugleiste_anlegen(QWidget* flaeche);
    void Knopf_Befehl(int nummer);
    void Ansichtselemente_anlegen(QWidget* flaeche);
    void Ansicht_spiegeln();
    void Befehl(void (*prozedur)(Kontext&), Waehrend_Auftrag regel);

    void Init_klick();
    void Referenzfahren_klick();
    void Maschinendaten_und_Material();
    void Maschinendaten();
    void Profildialog_oeffnen();
    void Kalibrierdialog_oeffnen();
    void Fugenbreitendialog_oeffnen();
    void Hilfe_zeigen();
    void Verlauf_vormerken();
    void Verlauf_schritt(bool zurueck);
    void Zuletzt_spiegeln();
    void Zuletzt_oeffnen(const std::string& pfad);
    void Zeichnungsdialog_oeffnen();
    // Shows the import dialog held in `offen`, made by `anlegen` unless one
    // is open already; not while the machine works.
    void Importdialog_oeffnen(QPointer<QDialog>& offen, const std::function<QDialog*()>& anlegen);
    // Opens the material dialog over `eigner`, which it disables meanwhile.
    Form_Maschinen_Material* Materialdialog_oeffnen(QWidget* eigner);

    Kontext* k_ = nullptr;
    bool schliessen_erlaubt_ = false;
    QPushButton* btn14_ = nullptr;
    QLabel* speed_ = nullptr;
    QLabel* port_ = nullptr;
    Konturansicht* ansicht_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    QScrollBar* vscroll_ = nullptr;
    QRadioButton* rechts_ = nullptr;
    QRadioButton* links_ = nullptr;
    QLabel* x_pos_ = nullptr;
    QLabel* y_pos_ = nullptr;
    QWidget* koordinaten_ = nullptr;
    QWidget* drehen_ = nullptr;
    QLineEdit* eingabe_[3] = {};
    QLabel* punktnummer_[2] = {};
    QCheckBox* gleich_ = nullptr;
    bool spiegelt_ = false;  // controls are being set from the record
    QPushButton* btn_[14] = {};
    QPushButton* speed_knopf_[2] = {};
    Tabellenansicht* tabellen_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
    QProgressBar* fortschritt_ = nullptr;
    QLabel* restzeit_ = nullptr;
    QTimer* restzeit_takt_ = nullptr;
    QTimer* grbl_takt_ = nullptr;
    std::function<void()> anschluss_wechseln_;
    Bildflaeche vorschaubild_;
    QPointer<Kontrollaus> vorschau_;
    QPointer<QDialog> materialdialog_;
    QPointer<QDialog> maschinendialog_;
    QPointer<QDialog> profildialog_;
    QPointer<QDialog> kalibrierdialog_;
    QPointer<QDialog> fugenbreitendialog_;
    // The calibration cut last entered, for the next one and its widths.
    Kalibrierschnitt kalibrierung_;
    QPointer<QDialog> zeichnungsdialog_;
    Form_manuell* manuell_ = nullptr;
    QPointer<Hilfefenster> hilfe_;
    Bearbeitungsverlauf verlauf_;
    bool verlauf_vorgemerkt_ = false;
    QLabel* maschine_ = nullptr;
    QTimer* maschine_takt_ = nullptr;
    QElapsedTimer maschine_gezeigt_;
    QMenu* zuletzt_menue_ = nullptr;
    std::vector<std::string> zuletzt_;
    bool zuletzt_gelesen_ = false;
    std::string zuletzt_gemerkt_;  // the cut file last put on the list
};
