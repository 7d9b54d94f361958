/*
 * Builds the status bar text: each axis's position from the step counters, rounded to two decimals
 * behind its padded label, then the wire's state and the speed text.
 */
#include "motion/maschinenstand.h"

#include "base/zahlen.h"
#include "base/zustand.h"
#include "motion/schrittzaehlung.h"

std::string Maschinenstand_Text(const Gemeinsamer_Zustand& z)
{
    static constexpr struct {
        Achse achse;
        const char* name;
    } Achsen[] = {{Achse::XL, "XL "}, {Achse::YL, "  YL "}, {Achse::XR, "  XR "}, {Achse::YR, "  YR "}};
    std::string text;
    // The labels carry their own spacing, so the four values need no separators.
    for (const auto& a : Achsen) {
        text += a.name;
        // +0.0: a position just below zero shows as 0,00, not -0,00.
        text += zahl::Festkomma_Anzeige(zahl::Runden_Stellen(Position_mm(z, a.achse), 2) + 0.0, 2);
    }
    text += " mm   ";
    text += z.Port.Draht_an != 0 ? "Draht heizt" : "Draht aus";
    text += "   ";
    text += z.Ansicht.Geschwindigkeit_Text;
    return text;
}
