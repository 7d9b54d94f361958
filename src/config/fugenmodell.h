#pragma once
// How wide the hot wire melts its kerf at a given speed, from the user's own
// measurements: a slower wire melts a wider kerf, roughly as 1/v. The model
// is the least-squares line of the kerf over 1/v, held at its end values
// outside the measured speeds: nothing is known out there, and a curve
// continued past the slowest point would grow without bound.
#include "base/zustand/konfiguration.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A fitted kerf above this width is a typing error or a failed measurement,
// not a kerf any wire melts.
inline constexpr double Groesste_Fuge_mm = 20;

// k(v) = a + b / v over [v_min, v_max].
struct Fugenkurve {
    double a = 0;
    double b = 0;
    double v_min = 0;
    double v_max = 0;
    // The kerf in mm at speed v (mm/min), the end value outside the measured
    // speeds (a speed of 0 or below too).
    double Breite(double v) const;
};

// The fit, or the reason it is refused (a German clause, to follow "ist
// Messpunkte unbrauchbar: "): fewer than two distinct speeds, a speed that is
// not above 0, a kerf that is not a number, or a fitted kerf below 0 or above
// Groesste_Fuge_mm somewhere between the slowest and the fastest measurement.
struct Fugenanpassung {
    std::optional<Fugenkurve> kurve;
    std::string fehler;
};
Fugenanpassung Fugenmodell_anpassen(const std::vector<Messpunkt>& punkte);

// "V1:K1;V2:K2;..." with a decimal point, blanks around the numbers allowed;
// an empty text gives no points. A part that is no pair of numbers gives the
// reason (a German clause, as above).
struct Messpunktliste {
    std::vector<Messpunkt> punkte;
    std::string fehler;
};
Messpunktliste Messpunkte_lesen(std::string_view text, char trenner = ';');
// The same text in its parts as written, before any number is read: one
// part per separator, the speed before its first ":" and the width after
// it (none without a ":"), each without blanks at either end; a blank text
// has no parts.
struct Messpunkttext {
    std::string_view teil, v;
    std::optional<std::string_view> k;
};
std::vector<Messpunkttext> Messpunkte_zerlegen(std::string_view text, char trenner = ';');
std::string Messpunkte_Text(const std::vector<Messpunkt>& punkte);
