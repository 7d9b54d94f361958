#pragma once
// The kerf as the wire's speed gives it: a slower wire melts a wider slot.
// Measured pairs of speed and slot width (a calibration cut) are fitted by
// least squares with k = a + b / v, a straight line of k over 1 / v. Below
// the slowest and above the fastest measured speed the value at that end
// holds: nothing was measured there to extrapolate from.
#include <optional>
#include <string>
#include <vector>

struct Kontext;

// A measured slot: the speed it was cut at (mm/min) and its width (mm).
struct Messpunkt {
    double v = 0;
    double k = 0;
};

// The fitted curve and the range of speeds it was measured over.
struct Fugenkurve {
    double a = 0;  // mm
    double b = 0;  // mm * mm/min
    double v_min = 0, v_max = 0;
    // The kerf at speed v (mm/min), held at the ends of the measured range.
    double Fuge(double v) const;
};

// The fit, or why it is refused (a German sentence, without the source of
// the points, which the caller names).
struct Fugenanpassung {
    std::optional<Fugenkurve> kurve;
    std::string fehler;
};

// The widest kerf a model may give anywhere in its measured range, mm.
inline constexpr double Groesste_Fuge_mm = 20;

// Refused: a speed that is not above 0 or a value that is no finite
// number, fewer than two distinct speeds, or a fitted kerf that is
// negative or wider than Groesste_Fuge_mm anywhere in the measured range.
Fugenanpassung Fugenmodell_anpassen(const std::vector<Messpunkt>& punkte);

// The points as the kerf file holds them: "V:K;V:K;..." with a decimal
// point.
std::string Messpunkte_Text(const std::vector<Messpunkt>& punkte);

// "Fugenbreiten eintragen": points that give a model go to the kerf file
// as Messpunkte with Fugenmodell=Geschwindigkeit, its other entries kept.
// A refused model is shown and nothing is written. True when written.
bool Messpunkte_eintragen(Kontext& k, const std::vector<Messpunkt>& punkte);
