/*
 * Answers the program's dialogs without a screen: each message becomes one line on the stream,
 * questions take their answer from `fragen_bejahen`, and both file dialogs take paths from the
 * front of `dateien`, an empty queue answering with no path.
 */
#include "app/batch/batch_bedienung.h"

#include "platform/uhr.h"

Bedienung::Antwort Batch_Bedienung::Meldung(std::string_view text, std::string_view titel,
                                            Knoepfe knoepfe, Symbol)
{
    std::string zeile(titel);
    zeile += ": ";
    // "a\r\nb" prints as "a | b": a carriage return becomes the separator and a newline is
    // dropped.
    for (char c : text) {
        if (c == '\r')
            zeile += " | ";
        else if (c != '\n')
            zeile += c;
    }
    aus_ << zeile << '\n';
    aus_.flush();
    if (titel == "Fehler")
        fehler_gezeigt = true;
    switch (knoepfe) {
    case Knoepfe::OK: return Antwort::OK;
    default: return fragen_bejahen ? Antwort::Ja : Antwort::Nein;
    }
}

Bedienung::Dateiwahl Batch_Bedienung::Naechste_Datei()
{
    if (dateien.empty())
        return {true, {}};
    Dateiwahl w{false, dateien.front()};
    dateien.pop_front();
    return w;
}

Bedienung::Dateiwahl Batch_Bedienung::Datei_oeffnen(std::string_view, std::string_view, std::string_view)
{
    return Naechste_Datei();
}

Bedienung::Dateiwahl Batch_Bedienung::Datei_speichern(std::string_view, std::string_view, std::string_view)
{
    return Naechste_Datei();
}

long Batch_Bedienung::Sekundenzaehler()
{
    // Integer division drops the fraction of a second.
    return static_cast<long>(uhr_.Zeitstempel() / uhr_.Frequenz());
}
