#pragma once
#include "base/bedienung.h"

#include <deque>
#include <functional>
#include <ostream>

class Uhr;

// Prints every message to standard error as "TITLE: TEXT" (line breaks shown
// as " | "), confirms information boxes, answers questions with "Nein" (with
// "Ja" while `fragen_bejahen` is set: a command whose question the user
// answered by typing it) and answers the file dialogs with the paths it was
// given, in order.
class Batch_Bedienung final : public Bedienung {
public:
    Batch_Bedienung(std::ostream& aus, Uhr& uhr) : aus_(aus), uhr_(uhr) {}

    std::deque<std::string> dateien;
    bool fehler_gezeigt = false;
    bool fragen_bejahen = false;

    Antwort Meldung(std::string_view text, std::string_view titel, Knoepfe knoepfe,
                    Symbol symbol) override;
    Dateiwahl Datei_oeffnen(std::string_view filter, std::string_view titel,
                            std::string_view vorschlag) override;
    Dateiwahl Datei_speichern(std::string_view filter, std::string_view titel,
                              std::string_view vorschlag) override;
    // Runs `bei_ereignissen` when one is set: where the batch run looks for
    // a signal while a job streams to a board.
    void Ereignisse_verarbeiten() override
    {
        if (bei_ereignissen)
            bei_ereignissen();
    }
    std::function<void()> bei_ereignissen;
    // Seconds of the simulated clock, so elapsed times are those of the run.
    long Sekundenzaehler() override;
    Groesse Bildschirm() override { return bildschirm; }
    Groesse bildschirm{1024, 768};

private:
    Dateiwahl Naechste_Datei();
    std::ostream& aus_;
    Uhr& uhr_;
};
