#include "motion/g_code_einstellungen.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/eintragsleser.h"

namespace {

// A settings file of a few lines; a larger one is something else.
constexpr size_t Groesste_Datei = 64u << 10;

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
    bool brauchbar = true;
    Einstellungszeilen_lesen(inhalt.text, [&](std::string_view name, std::string_view wert_text) {
        double* ziel = name == "Drahtleistung" ? &e.Drahtleistung
                       : name == "Bahntoleranz" ? &e.Bahntoleranz
                                                : nullptr;
        if (ziel == nullptr)
            return true;
        const auto wert = zahl::Streng(wert_text);
        if (!wert || !(*wert >= 0)) {
            std::string text = "In ";
            text += pfad;
            text += " ist ";
            text += name;
            text += " keine Zahl ab 0; es wurde kein G-Code geschrieben.";
            k.bed.Fehlerhinweis(text);
            brauchbar = false;
            return false;
        }
        *ziel = *wert;
        return true;
    });
    if (!brauchbar)
        return std::nullopt;
    return e;
}
