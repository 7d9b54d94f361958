/*
 * Parses one line of board output into a Grbl_Bericht. Trailing CR, LF and spaces are dropped, the
 * rest must be wrapped in angle brackets, and the inside is split at '|'. The first part is the
 * state, and each later part is a name:value field handed to Feld. One field that fails rejects
 * the whole report.
 */
#include "motion/grbl_bericht.h"

#include "base/zahlen.h"

#include <cmath>

namespace {

// The parts of `text` between the separators, handed over one by one.
template <class F>
bool Teile(std::string_view text, char trenner, F&& je_teil)
{
    // Each part goes to the callback, empty ones too: "a,,b" gives "a", "" and "b", and a trailing
    // separator gives a final empty part. The first false stops the walk.
    while (true) {
        const size_t ende = text.find(trenner);
        if (!je_teil(text.substr(0, ende)))
            return false;
        if (ende == std::string_view::npos)
            return true;
        text.remove_prefix(ende + 1);
    }
}

std::optional<Grbl_Achsen> Achsen(std::string_view text)
{
    Grbl_Achsen a{};
    size_t i = 0;
    const bool gelesen = Teile(text, ',', [&](std::string_view teil) {
        const auto wert = zahl::Streng(teil);
        if (!wert)
            return false;
        // Values past the fourth are still checked as numbers but are not stored.
        if (i < a.size())
            a[i] = *wert;
        ++i;
        return true;
    });
    if (!gelesen)
        return std::nullopt;
    return a;
}

std::optional<int> Ganzzahl(std::string_view text)
{
    // Buffer sizes and percentages: a larger number is no report of ours.
    const auto wert = zahl::Streng(text);
    // The range test is negated so that NaN, which fails both comparisons, is rejected too; 1.5
    // fails the trunc test.
    if (!wert || !(*wert >= -1e6 && *wert <= 1e6) || *wert != std::trunc(*wert))
        return std::nullopt;
    return static_cast<int>(*wert);
}

// "a,b": the first value, and the second where the caller wants it.
bool Paar(std::string_view text, std::optional<int>& erster, std::optional<int>* zweiter)
{
    const size_t komma = text.find(',');
    erster = Ganzzahl(text.substr(0, komma));
    if (!erster)
        return false;
    if (zweiter != nullptr && komma != std::string_view::npos) {
        *zweiter = Ganzzahl(text.substr(komma + 1, text.find(',', komma + 1) - komma - 1));
        if (!*zweiter)
            return false;
    }
    return true;
}

bool Feld(Grbl_Bericht& b, std::string_view feld)
{
    const size_t doppelpunkt = feld.find(':');
    if (doppelpunkt == std::string_view::npos)
        return true;  // a field of a fork we do not know
    const std::string_view name = feld.substr(0, doppelpunkt);
    const std::string_view wert = feld.substr(doppelpunkt + 1);
    if (name == "MPos" || name == "WPos" || name == "WCO") {
        const auto a = Achsen(wert);
        if (!a)
            return false;
        (name == "MPos" ? b.MPos : name == "WPos" ? b.WPos : b.WCO) = a;
    } else if (name == "Bf") {
        return Paar(wert, b.Bf_Bloecke, &b.Bf_Bytes);
    } else if (name == "FS" || name == "F") {
        const auto v = zahl::Streng(wert.substr(0, wert.find(',')));
        if (!v)
            return false;
        b.Vorschub = *v;
    } else if (name == "Ov") {
        return Paar(wert, b.Ov_Vorschub, nullptr);
    } else if (name == "A") {
        // Any S or C among the accessory letters counts, so "A:FS" sets it.
        b.Heizung_an = wert.find_first_of("SC") != std::string_view::npos;
    }
    return true;
}

} // namespace

std::string_view Grbl_Bericht::Hauptzustand() const
{
    std::string_view z = Zustand;
    // Without a colon, find yields npos and the whole state comes back.
    return z.substr(0, z.find(':'));
}

std::optional<Grbl_Bericht> Grbl_Bericht_lesen(std::string_view zeile)
{
    while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == '\n' || zeile.back() == ' '))
        zeile.remove_suffix(1);
    if (zeile.size() < 2 || zeile.front() != '<' || zeile.back() != '>')
        return std::nullopt;
    zeile = zeile.substr(1, zeile.size() - 2);
    Grbl_Bericht b;
    bool erstes = true;
    const bool gelesen = Teile(zeile, '|', [&](std::string_view teil) {
        if (erstes) {
            erstes = false;
            b.Zustand = teil;
            return !teil.empty();
        }
        return Feld(b, teil);
    });
    if (!gelesen)
        return std::nullopt;
    return b;
}
