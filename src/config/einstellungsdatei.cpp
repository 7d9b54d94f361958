#include "config/einstellungsdatei.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "config/eintragsleser.h"

#include <filesystem>

namespace {

// A settings file of a few lines; a larger one is something else.
constexpr size_t Groesste_Datei = 64u << 10;

} // namespace

std::string Einstellungsdatei_pfad(const Kontext& k, std::string_view name)
{
    std::string pfad = k.z.Konfig.Verzeichnis;
    pfad += '/';
    pfad += name;
    return pfad;
}

bool Einstellungsdatei_lesen(Kontext& k, const std::string& pfad,
                             const std::function<bool(std::string_view name, std::string_view wert)>& je_zeile)
{
    const Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Datei);
    if (inhalt.fehler) {
        if (inhalt.fehler->Nummer == dateifehler::Nicht_gefunden)
            return true;
        Fehler_melden(k, *inhalt.fehler);
        return false;
    }
    Einstellungszeilen_lesen(inhalt.text, je_zeile);
    return true;
}

void Einstellung_unbrauchbar(Kontext& k, const std::string& pfad, std::string_view name, std::string_view erwartet)
{
    std::string text = "In ";
    text += pfad;
    text += " ist ";
    text += name;
    text += ' ';
    text += erwartet;
    text += "; es gilt der Vorgabewert.";
    k.bed.Fehlerhinweis(text);
    k.z.Konfig.Durch_Vorgaben_ersetzt(std::filesystem::path(pfad).filename().string());
}

void Einstellungsdatei_schreiben(Kontext& k, const std::string& pfad, const std::string& text,
                                 bool nur_wenn_vorhanden)
{
    std::error_code fehler;
    if (nur_wenn_vorhanden && !std::filesystem::exists(pfad, fehler))
        return;
    if (const auto f = Dateiinhalt_schreiben(pfad, text))
        Fehler_melden(k, *f);
}
