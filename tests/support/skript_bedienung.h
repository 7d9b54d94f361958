/*
 * Test doubles for the program's user-interface and display interfaces. Skript_Bedienung records
 * each message, report and file dialog into public members and replies from deques that a test
 * preloads. Zaehl_Anzeige only counts how often each display hook is called. Tests set the public
 * fields before handing an object over and read them afterwards; the clock and screen size are
 * plain fields returned unchanged.
 */
#pragma once
#include "base/anzeige.h"
#include "base/bedienung.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Replays scripted answers and records every message and dialog.
class Skript_Bedienung final : public Bedienung {
public:
    // One recorded box or report; reports have no buttons of their own and are stored with fixed
    // Knoepfe and Symbol values.
    struct Eintrag {
        std::string text;
        std::string titel;
        Knoepfe knoepfe;
        Symbol symbol;
    };
    struct Dialog {
        bool speichern;
        std::string filter, titel, vorschlag;
    };

    std::deque<Antwort> antworten;     // for questions; OK boxes take none
    std::deque<Dateiwahl> dateien;     // answers of the file dialogs; empty = cancelled
    std::vector<Eintrag> meldungen;
    std::vector<Eintrag> berichte;     // the reports, apart from the message boxes
    std::vector<Dialog> dialoge;
    // Counts the calls to Ereignisse_verarbeiten.
    int ereignisse = 0;
    long uhrzeit = 0;                   // returned by Sekundenzaehler
    std::function<void()> bei_ereignis; // runs inside Ereignisse_verarbeiten
    std::function<void(const Eintrag&)> bei_meldung;
    Groesse bildschirm{1024, 768};      // returned by Bildschirm, in pixels

    void Bericht(std::string_view titel, std::string_view text) override
    {
        // The text goes first to match Eintrag's field order, although the parameters come title
        // first.
        berichte.push_back({std::string(text), std::string(titel), Knoepfe::OK, Symbol::Information});
    }
    Antwort Meldung(std::string_view text, std::string_view titel, Knoepfe knoepfe,
                    Symbol symbol) override;
    Dateiwahl Datei_oeffnen(std::string_view filter, std::string_view titel,
                            std::string_view vorschlag) override;
    Dateiwahl Datei_speichern(std::string_view filter, std::string_view titel,
                              std::string_view vorschlag) override;
    void Ereignisse_verarbeiten() override;
    long Sekundenzaehler() override { return uhrzeit; }
    Groesse Bildschirm() override { return bildschirm; }

    std::vector<std::string> Titel() const;
    std::vector<std::string> Texte() const;

private:
    // Shared by both file dialogs; speichern records in the Dialog which of the two asked.
    Dateiwahl Waehlen(bool speichern, std::string_view filter, std::string_view titel,
                      std::string_view vorschlag);
};

class Zaehl_Anzeige final : public Anzeige {
public:
    int aktualisiert = 0;
    int bilder = 0;
    int maschinenstand = 0;
    void Bedienelemente_aktualisieren() override { ++aktualisiert; }
    void Maschinenstand_zeigen() override { ++maschinenstand; }
    // Drawing and clearing both count into bilder.
    void Bild_zeichnen() override { ++bilder; }
    void Bild_loeschen() override { ++bilder; }
};
