#include "contour/hpgl_automat.h"

#include "base/zahlen.h"

#include <cmath>

namespace {

enum class Befehl { Keiner, Stift, Plotten };

// Matched as whole words and case-sensitively: "Pd" is no command.
Befehl Befehl_von(std::string_view w)
{
    if (w.size() != 2)
        return Befehl::Keiner;
    if (w == "SP" || w == "sp")
        return Befehl::Stift;
    if (w == "PU" || w == "pu" || w == "PD" || w == "pd" || w == "PA" || w == "pa")
        return Befehl::Plotten;
    return Befehl::Keiner;
}

// A word is a number when it begins with a number character or with the
// point that only a number can hold.
inline bool Ist_Zahl(std::string_view w)
{
    if (w.empty())
        return false;
    const char c = w[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '\0' || c == '.';
}

} // namespace

bool HPGL_Schritt(HPGL_Zustand& zustand, std::string_view wort, std::string& x_text, std::string& y_text)
{
    // Commands come first, so a command always drops a pair in progress.
    switch (Befehl_von(wort)) {
    case Befehl::Stift: zustand = HPGL_Zustand::Leerlauf; return false;
    case Befehl::Plotten: zustand = HPGL_Zustand::Erwarte_X; return false;
    case Befehl::Keiner: break;
    }
    const bool zahl = Ist_Zahl(wort);
    switch (zustand) {
    case HPGL_Zustand::Leerlauf:
        return false;
    case HPGL_Zustand::Erwarte_X:
        x_text.assign(wort);
        if (zahl)
            zustand = HPGL_Zustand::Erwarte_Y;
        return false;
    case HPGL_Zustand::Erwarte_Y:
        y_text.assign(wort);
        zustand = zahl ? HPGL_Zustand::Weitere_X : HPGL_Zustand::Leerlauf;
        return true;
    case HPGL_Zustand::Weitere_X:
    case HPGL_Zustand::Weitere_Y:
        if (!zahl) {
            zustand = HPGL_Zustand::Leerlauf;
            return false;
        }
        if (zustand == HPGL_Zustand::Weitere_X) {
            x_text.assign(wort);
            zustand = HPGL_Zustand::Weitere_Y;
            return false;
        }
        y_text.assign(wort);
        zustand = HPGL_Zustand::Weitere_X;
        return true;
    }
    return false;
}

std::optional<double> HPGL_in_Mikrometer(std::string_view text)
{
    const std::optional<double> v = zahl::Plotterzahl(text);
    if (!v)
        return std::nullopt;
    const double um = std::floor((*v / 40000) * 1000000);
    if (!std::isfinite(um))
        return std::nullopt;
    return um == 0 ? 0.0 : um;
}
