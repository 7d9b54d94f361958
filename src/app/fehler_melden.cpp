/*
 * Builds the error box text "Fehler # N wurde ausgelöst von QUELLE", with the description on a
 * second line, and shows it with only an OK button.
 */
#include "app/fehler_melden.h"

#include "app/dateien.h"
#include "app/kontext.h"
#include "config/zahlen.h"

void Fehler_melden(Kontext& k, int nummer, std::string_view quelle, std::string_view beschreibung)
{
    std::string text = "Fehler # ";
    // For example 53 gives "Fehler #  53", and -1 gives "Fehler # -1".
    if (nummer >= 0)
        text += ' ';
    text += zahl::Ganzzahl_Text(nummer);
    text += " wurde ausgelöst von ";
    text += quelle;
    text += '\r';
    text += beschreibung;
    k.bed.Meldung(text, "Fehler", Bedienung::Knoepfe::OK, Bedienung::Symbol::Keins);
}

void Fehler_melden(Kontext& k, const Dateifehler& fehler)
{
    Fehler_melden(k, fehler.Nummer, "Kelvaro", fehler.Beschreibung);
}
