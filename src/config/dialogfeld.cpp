/*
 * Turns a dialog field's text into its number, by the field's reading rule and range, or into a
 * refusal message that names the field and is shown as an OK box.
 */
#include "config/dialogfeld.h"

#include "base/kontext.h"
#include "base/zahlen.h"

namespace {

std::optional<double> Zahl_des_Feldes(std::string_view text, const Dialogfeld& feld)
{
    if (feld.Bereich.Ganzzahlig) {
        const auto w = zahl::Nachsichtig(text);
        return w ? std::optional<double>(zahl::Runden_gerade(*w)) : std::nullopt;
    }
    return feld.Streng ? zahl::Komma_Streng(text) : zahl::Komma_Nachsichtig(text);
}

} // namespace

Feldwert Feld_umwandeln(std::string_view text, const Dialogfeld& feld)
{
    // A number that reads but lies outside the range is refused just like unreadable text, with
    // the same message giving the allowed range.
    if (const auto w = Zahl_des_Feldes(text, feld); w && Im_Bereich(*w, feld.Bereich))
        return {*w, {}};
    return {std::nullopt, std::string(feld.Name) + ": bitte eine " + Bereich_Text(feld.Bereich) + " eingeben."};
}

void Feld_ablehnen(Kontext& k, std::string_view meldung)
{
    k.bed.Meldung(meldung, "Daten ändern", Bedienung::Knoepfe::OK, Bedienung::Symbol::Ausrufezeichen);
}
