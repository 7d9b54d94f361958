#pragma once
#include "base/bedienung.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// Real message boxes and file dialogs of the desktop.
class Qt_Bedienung final : public Bedienung {
public:
    // The main window; boxes and dialogs belong to the program's window the
    // user worked in last (a form: its property "kelvaro_form" is set).
    void Besitzer_setzen(QWidget* besitzer);
    // The program is ending on the desktop's signal: no box may wait for an
    // answer any more. Messages go to standard error, questions are answered
    // "Nein", dialogs cancelled.
    void Stumm_schalten() { stumm_ = true; }

    Antwort Meldung(std::string_view text, std::string_view titel, Knoepfe knoepfe,
                    Symbol symbol) override;
    void Bericht(std::string_view titel, std::string_view text) override
    {
        Meldung(text, titel, Knoepfe::OK, Symbol::Information);
    }
    Dateiwahl Datei_oeffnen(std::string_view filter, std::string_view titel,
                            std::string_view vorschlag) override;
    Dateiwahl Datei_speichern(std::string_view filter, std::string_view titel,
                              std::string_view vorschlag) override;
    void Ereignisse_verarbeiten() override;
    long Sekundenzaehler() override;
    Groesse Bildschirm() override;

private:
    Dateiwahl Dateidialog(bool speichern, std::string_view filter, std::string_view titel,
                          std::string_view vorschlag);
    QWidget* Besitzer() const;
    QWidget* besitzer_ = nullptr;
    bool stumm_ = false;
    QPointer<QWidget> letzte_form_;
};

// "Text (*.sto)|*.sto|..." as Qt's name filters, matching either case;
// "*.*" matches every file.
QStringList Qt_Dateifilter(std::string_view filter);

// The extension of a Qt name filter's first pattern ("ngc" of
// "LinuxCNC (*.ngc *.NGC)"), empty when that pattern is no "*.ext".
QString Qt_Filterendung(const QString& filter);
