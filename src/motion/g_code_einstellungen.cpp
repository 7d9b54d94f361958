/*
 * Fills G_Code_Einstellungen from the G-code settings file, starting from its defaults:
 * Einstellungsdatei_lesen hands each name and value to the callback, which sets the matching
 * field, or shows the bad value and returns false.
 */
#include "motion/g_code_einstellungen.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/einstellungsdatei.h"

std::optional<G_Code_Einstellungen> G_Code_Einstellungen_lesen(Kontext& k)
{
    G_Code_Einstellungen e;
    const std::string pfad = Einstellungsdatei_pfad(k, G_Code_Einstellungsdatei);
    // Marks a rejected value here, so the result is nothing however the reader reports the
    // callback's false.
    bool brauchbar = true;
    const bool gelesen = Einstellungsdatei_lesen(k, pfad, [&](std::string_view name, std::string_view wert_text) {
        if (name == "Vorschubart") {
            if (wert_text == "G94" || wert_text == "G93") {
                e.Vorschub = wert_text == "G93" ? Vorschubbezug::Inverse_Zeit : Vorschubbezug::Pro_Minute;
                return true;
            }
            k.bed.Fehlerhinweis("In " + pfad + " ist Vorschubart weder G94 noch G93; es wurde kein G-Code geschrieben.");
            brauchbar = false;
            return false;
        }
        // Points at the field a numeric name sets; any other name is passed over with true.
        double* ziel = name == "Drahtleistung" ? &e.Drahtleistung
                       : name == "Bahntoleranz" ? &e.Bahntoleranz
                                                : nullptr;
        if (ziel == nullptr)
            return true;
        const auto wert = zahl::Streng(wert_text);
        // Written as a negated comparison so that NaN, which compares false, is rejected as well.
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
    if (!gelesen || !brauchbar)
        return std::nullopt;
    return e;
}
