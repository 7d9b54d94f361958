/*
 * Reads and writes the small Name=Wert settings files in the configuration folder. Reading loads
 * the whole file, up to 64 KiB, and hands its lines to Einstellungszeilen_lesen; a missing file
 * counts as empty. Einstellungen_eintragen rewrites a file line by line: named entries are
 * replaced in place and the rest are appended, so comments and unknown names survive. An unusable
 * value is reported, and its file is marked as replaced by defaults.
 */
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
        // A missing file is the normal case, not an error: the caller's defaults stay and nothing
        // is shown.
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
    // Only the file name is recorded, as the names in Ersetzt_durch_Vorgaben are taken within
    // Verzeichnis; several bad values of one file list it once.
    k.z.Konfig.Durch_Vorgaben_ersetzt(std::filesystem::path(pfad).filename().string());
}

void Einstellungsdatei_schreiben(Kontext& k, const std::string& pfad, const std::string& text,
                                 bool nur_wenn_vorhanden)
{
    std::error_code fehler;
    // If exists itself fails, the file counts as absent and the write is skipped as well.
    if (nur_wenn_vorhanden && !std::filesystem::exists(pfad, fehler))
        return;
    if (const auto f = Dateiinhalt_schreiben(pfad, text))
        Fehler_melden(k, *f);
}

bool Einstellungen_eintragen(Kontext& k, const std::string& pfad,
                             const std::vector<std::pair<std::string, std::string>>& eintraege)
{
    Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Datei);
    if (inhalt.fehler && inhalt.fehler->Nummer != dateifehler::Nicht_gefunden) {
        Fehler_melden(k, *inhalt.fehler);
        return false;
    }
    if (inhalt.fehler)
        inhalt.text.clear();  // none yet
    const std::string& alt = inhalt.text;
    // A file that is empty or holds any CR LF gets CR LF on new lines; one with only LF keeps LF,
    // so "a=1\n" plus b gives "a=1\nb=2\n".
    const std::string zeilenende = alt.empty() || alt.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<bool> gesetzt(eintraege.size(), false);
    std::string text;
    size_t anfang = 0;
    while (anfang < alt.size()) {
        const size_t ende = alt.find('\n', anfang);
        const size_t naechste = ende == std::string::npos ? alt.size() : ende + 1;
        // The line keeps its '\n' and any '\r' before it, so an untouched line is copied byte for
        // byte.
        const std::string zeile = alt.substr(anfang, naechste - anfang);
        anfang = naechste;
        bool ersetzt = false;
        // The name as the reader sees it: the line's text before "=".
        Einstellungszeilen_lesen(zeile, [&](std::string_view name, std::string_view) {
            for (size_t i = 0; i < eintraege.size(); ++i)
                if (name == eintraege[i].first) {
                    // A name found twice: the first line takes the value and
                    // the others go, so the reader, which takes the last, finds it.
                    if (!gesetzt[i])
                        text += eintraege[i].first + "=" + eintraege[i].second + zeilenende;
                    gesetzt[i] = ersetzt = true;
                }
            return true;
        });
        if (!ersetzt) {
            text += zeile;
            // Only the last line can lack '\n'; it gets the file's line ending, so appended
            // entries start on a line of their own.
            if (zeile.back() != '\n')
                text += zeilenende;
        }
    }
    // Names the file lacked are appended in the order they were given.
    for (size_t i = 0; i < eintraege.size(); ++i)
        if (!gesetzt[i])
            text += eintraege[i].first + "=" + eintraege[i].second + zeilenende;
    if (const auto f = Dateiinhalt_schreiben(pfad, text)) {
        Fehler_melden(k, *f);
        return false;
    }
    return true;
}
