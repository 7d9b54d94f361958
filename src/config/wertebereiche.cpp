/*
 * Checks a value against a Wertebereich and puts the range into words for messages.
 */
#include "config/wertebereiche.h"

#include "base/zahlen.h"

#include <cmath>

bool Im_Bereich(double wert, const Wertebereich& b)
{
    if (!std::isfinite(wert))
        return false;
    // With Ueber_Von the lower bound is exclusive, so Tastenschritt refuses 0 and accepts 0.5.
    const bool unten = b.Ueber_Von ? wert > b.Von : wert >= b.Von;
    return unten && wert <= b.Bis;
}

std::string Bereich_Text(const Wertebereich& b)
{
    if (b.Ganzzahlig && b.Von == 0 && b.Bis == 1)
        return "0 oder 1";
    if (b.Von == std::numeric_limits<double>::lowest() && b.Bis == std::numeric_limits<double>::max())
        return "Zahl";
    return std::string(b.Ganzzahlig ? "ganze Zahl" : "Zahl") + (b.Ueber_Von ? " über " : " von ") +
           zahl::Dialogtext(b.Von) + " bis " + zahl::Dialogtext(b.Bis);
}
