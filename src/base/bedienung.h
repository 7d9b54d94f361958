#pragma once
#include <string>
#include <string_view>

// What the procedures ask of the person at the machine: message boxes, file
// dialogs, a chance for pending events to run, a clock of seconds and the
// screen size. The desktop program shows real dialogs, the batch tool prints to
// standard error, and the tests replay scripted answers.
class Bedienung {
public:
    enum class Symbol { Keins, Information, Frage, Ausrufezeichen, Kritisch };
    enum class Knoepfe { OK, JaNein, JaNeinAbbrechen };
    enum class Antwort { OK, Ja, Nein, Abbrechen };
    struct Dateiwahl {
        bool abgebrochen = false;
        std::string pfad;
    };
    struct Groesse {
        int breite = 0;
        int hoehe = 0;
    };

    virtual ~Bedienung() = default;

    // A modal message box; line breaks in `text` are carriage returns.
    virtual Antwort Meldung(std::string_view text, std::string_view titel, Knoepfe knoepfe,
                            Symbol symbol) = 0;
    // File dialogs. The filter is "Beschreibung|Muster|Beschreibung|Muster",
    // the first entry preselected; a cancelled dialog reports abgebrochen.
    virtual Dateiwahl Datei_oeffnen(std::string_view filter, std::string_view titel,
                                    std::string_view vorschlag) = 0;
    virtual Dateiwahl Datei_speichern(std::string_view filter, std::string_view titel,
                                      std::string_view vorschlag) = 0;
    // Lets pending user-interface events run once.
    virtual void Ereignisse_verarbeiten() = 0;
    // Whole seconds on a clock that only runs forward, from some moment
    // before the program started: durations taken from it are right past
    // midnight and past a day, whatever the system time does.
    virtual long Sekundenzaehler() = 0;
    virtual Groesse Bildschirm() = 0;

    // A report to read before a job goes on (the preflight check before a
    // cut), lines split by carriage returns. The desktop shows it in a box;
    // where nobody reads along (the batch tool, which has a command of its
    // own for it), it is passed over.
    virtual void Bericht(std::string_view /*titel*/, std::string_view /*text*/) {}

    // A plain OK box.
    void Hinweis(std::string_view text, std::string_view titel = {}, Symbol symbol = Symbol::Keins)
    {
        Meldung(text, titel, Knoepfe::OK, symbol);
    }
    // The box of missing data and refused jobs: title "Fehler", information
    // icon, OK.
    void Fehlerhinweis(std::string_view text) { Hinweis(text, "Fehler", Symbol::Information); }
};
