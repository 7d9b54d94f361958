#include "config/dialogfeld.h"

#include "base/kontext.h"
#include "base/zahlen.h"

namespace {

Feldwert Abgelehnt(const Dialogfeld& feld, const char* bitte)
{
    return {std::nullopt, std::string(feld.Name) + ": bitte " + bitte + " eingeben."};
}

} // namespace

Feldwert Feld_umwandeln(std::string_view text, const Dialogfeld& feld)
{
    switch (feld.Form) {
    case Feldform::Ganzzahl:
        if (const auto w = zahl::Nachsichtig_Ganzzahl(text))
            return {*w, {}};
        return Abgelehnt(feld, "eine ganze Zahl von -32768 bis 32767");
    case Feldform::Anzahl:
        // A step count or port address of 0 would divide by zero or write
        // nowhere; the lenient reading makes an empty field 0 as well.
        if (const auto w = zahl::Nachsichtig_Ganzzahl(text); w && *w > 0)
            return {*w, {}};
        return Abgelehnt(feld, "eine ganze Zahl von 1 bis 32767");
    case Feldform::Zahl:
        if (const auto w = zahl::Komma_Nachsichtig(text))
            return {*w, {}};
        return Abgelehnt(feld, "eine Zahl");
    case Feldform::Zahl_streng:
        if (const auto w = zahl::Komma_Streng(text))
            return {*w, {}};
        return Abgelehnt(feld, "eine Zahl");
    case Feldform::Zahl_positiv:
        if (const auto w = zahl::Komma_Streng(text); w && *w > 0)
            return {*w, {}};
        return Abgelehnt(feld, "eine Zahl größer als 0");
    case Feldform::Zahl_ab_null:
        // A negative kerf would move the wire into the part.
        if (const auto w = zahl::Komma_Nachsichtig(text); w && *w >= 0)
            return {*w, {}};
        return Abgelehnt(feld, "eine Zahl ab 0");
    }
    return Abgelehnt(feld, "eine Zahl");
}

void Feld_ablehnen(Kontext& k, std::string_view meldung)
{
    k.bed.Meldung(meldung, "Daten ändern", Bedienung::Knoepfe::OK, Bedienung::Symbol::Ausrufezeichen);
}
