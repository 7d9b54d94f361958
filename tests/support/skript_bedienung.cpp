/*
 * Answers message boxes and file dialogs from queues that the test fills beforehand and logs each
 * call into public vectors. Once a queue runs dry, it falls back to fixed answers.
 */
#include "support/skript_bedienung.h"

Bedienung::Antwort Skript_Bedienung::Meldung(std::string_view text, std::string_view titel,
                                             Knoepfe knoepfe, Symbol symbol)
{
    meldungen.push_back({std::string(text), std::string(titel), knoepfe, symbol});
    // The hook runs after the entry is stored, so it can inspect meldungen including the current
    // message.
    if (bei_meldung)
        bei_meldung(meldungen.back());
    // OK-only boxes never take a queued answer, so the queue lines up with real questions only.
    if (knoepfe == Knoepfe::OK)
        return Antwort::OK;
    // When the queue is exhausted, three-button questions get Abbrechen and all others get Nein.
    // For example, a JaNein question with no answers left yields Nein.
    if (antworten.empty())
        return knoepfe == Knoepfe::JaNeinAbbrechen ? Antwort::Abbrechen : Antwort::Nein;
    const Antwort a = antworten.front();
    antworten.pop_front();
    return a;
}

Bedienung::Dateiwahl Skript_Bedienung::Waehlen(bool speichern, std::string_view filter,
                                               std::string_view titel, std::string_view vorschlag)
{
    dialoge.push_back({speichern, std::string(filter), std::string(titel), std::string(vorschlag)});
    // An empty queue answers with {true, {}}, which the header's field comment calls cancelled.
    if (dateien.empty())
        return {true, {}};
    Dateiwahl w = dateien.front();
    dateien.pop_front();
    return w;
}

Bedienung::Dateiwahl Skript_Bedienung::Datei_oeffnen(std::string_view filter, std::string_view titel,
                                                     std::string_view vorschlag)
{
    return Waehlen(false, filter, titel, vorschlag);
}

Bedienung::Dateiwahl Skript_Bedienung::Datei_speichern(std::string_view filter,
                                                       std::string_view titel,
                                                       std::string_view vorschlag)
{
    return Waehlen(true, filter, titel, vorschlag);
}

void Skript_Bedienung::Ereignisse_verarbeiten()
{
    ++ereignisse;
    if (bei_ereignis)
        bei_ereignis();
}

std::vector<std::string> Skript_Bedienung::Titel() const
{
    std::vector<std::string> t;
    for (const auto& m : meldungen)
        t.push_back(m.titel);
    return t;
}

std::vector<std::string> Skript_Bedienung::Texte() const
{
    std::vector<std::string> t;
    for (const auto& m : meldungen)
        t.push_back(m.text);
    return t;
}
