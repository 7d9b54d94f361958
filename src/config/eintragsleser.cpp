/*
 * Splits configuration text in two ways: Eintragsleser walks comma- and line-separated items, and
 * Einstellungszeilen_lesen hands each Name=Wert line to a callback.
 */
#include "config/eintragsleser.h"

bool Eintragsleser::Lesen(std::string& eintrag)
{
    // A text ending in a separator gives no empty last item: that separator was consumed, so
    // Ende() already holds.
    if (Ende())
        return false;
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
        ++pos_;
    const size_t anfang = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
        ++pos_;
    size_t ende = pos_;
    while (ende > anfang && (text_[ende - 1] == ' ' || text_[ende - 1] == '\t'))
        --ende;
    eintrag.assign(text_.substr(anfang, ende - anfang));
    // Exactly one separator is consumed (a comma, LF, CR or CR LF), so "a,,b" gives "a", an empty
    // item, then "b".
    if (pos_ < text_.size()) {
        const char trenner = text_[pos_++];
        if (trenner == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
    }
    return true;
}

namespace {

std::string_view Ohne_Leerraum(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // A trailing '\r' is trimmed, so CR LF lines read the same as LF lines.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

void Einstellungszeilen_lesen(std::string_view text,
                              const std::function<bool(std::string_view name, std::string_view wert)>& je_zeile)
{
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t ende = rest.find('\n');
        const std::string_view zeile = Ohne_Leerraum(rest.substr(0, ende));
        rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
        const size_t gleich = zeile.find('=');
        // Only the first '=' splits the line, so a value may itself contain '='.
        if (zeile.empty() || zeile.front() == ';' || zeile.front() == '[' || gleich == std::string_view::npos)
            continue;
        if (!je_zeile(Ohne_Leerraum(zeile.substr(0, gleich)), Ohne_Leerraum(zeile.substr(gleich + 1))))
            return;
    }
}
