#include "motion/g_code_einstellungen.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"

namespace {

// A settings file of a few lines; a larger one is something else.
constexpr size_t Groesste_Datei = 64u << 10;

std::string_view Ohne_Leerraum(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<G_Code_Einstellungen> G_Code_Einstellungen_lesen(Kontext& k)
{
    G_Code_Einstellungen e;
    std::string pfad = k.z.Konfig.Verzeichnis;
    pfad += '/';
    pfad += G_Code_Einstellungsdatei;
    const Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Datei);
    if (inhalt.fehler) {
        if (inhalt.fehler->Nummer == dateifehler::Nicht_gefunden)
            return e;
        Fehler_melden(k, *inhalt.fehler);
        return std::nullopt;
    }
    std::string_view rest = inhalt.text;
    while (!rest.empty()) {
        const size_t ende = rest.find('\n');
        const std::string_view zeile = Ohne_Leerraum(rest.substr(0, ende));
        rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
        const size_t gleich = zeile.find('=');
        if (zeile.empty() || zeile.front() == ';' || zeile.front() == '[' || gleich == std::string_view::npos)
            continue;
        const std::string_view name = Ohne_Leerraum(zeile.substr(0, gleich));
        double* ziel = name == "Drahtleistung" ? &e.Drahtleistung
                       : name == "Bahntoleranz" ? &e.Bahntoleranz
                                                : nullptr;
        if (ziel == nullptr)
            continue;
        const auto wert = zahl::Streng(zeile.substr(gleich + 1));
        if (!wert || !(*wert >= 0)) {
            std::string text = "In ";
            text += pfad;
            text += " ist ";
            text += name;
            text += " keine Zahl ab 0; es wurde kein G-Code geschrieben.";
            k.bed.Fehlerhinweis(text);
            return std::nullopt;
        }
        *ziel = *wert;
    }
    return e;
}
