/*
 * Puts an error number, its source and a description into one text and shows it in an OK-only box
 * titled "Fehler" with no icon; the Dateifehler overload supplies a fixed source.
 */
#include "base/fehler_melden.h"

#include "base/dateien.h"
#include "base/kontext.h"
#include "base/zahlen.h"

void Fehler_melden(Kontext& k, int nummer, std::string_view quelle, std::string_view beschreibung)
{
    std::string text = "Fehler # ";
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
