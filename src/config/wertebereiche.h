#pragma once
// What each value of the machine data, the block and carriage geometry and
// the kerf may be. The configuration files and the data dialogs check against
// these same ranges: a file value outside makes the file one that cannot be
// read, a dialog value outside is refused naming the field. Values outside
// them have run carriages past their travel, hung the program in endless
// stepping or moved nothing while the wire heated.
#include <limits>
#include <string>

struct Wertebereich {
    double Von = 0;
    double Bis = 0;
    bool Ueber_Von = false;   // Von itself is outside: "über 0"
    bool Ganzzahlig = false;  // the field holds whole numbers
};

namespace bereich {

// --- fixed machine data ----------------------------------------------------
inline constexpr Wertebereich Vollsteps{1, 32767, false, true};         // full steps a turn
inline constexpr Wertebereich Spindelsteigung{0.001, 100};              // mm a turn
// Drehrichtung, Signalform and the three inversions: a choice of two.
inline constexpr Wertebereich Null_oder_Eins{0, 1, false, true};
inline constexpr Wertebereich Geschwindigkeit{1, 32767, false, true};   // mm/min
inline constexpr Wertebereich Tastenschritt{0, 10000, true};            // mm a jog key press
inline constexpr Wertebereich Spiel{0, 32767};                          // steps, stored only
inline constexpr Wertebereich Verfahrweg{0, 10000, true};               // mm
inline constexpr Wertebereich Portadresse{1, 65535, false, true};
// Carried through the file and used nowhere: any number.
inline constexpr Wertebereich Verzoegerung{std::numeric_limits<double>::lowest(),
                                           std::numeric_limits<double>::max()};

// --- block and carriage geometry ------------------------------------------
// Height, width and length of the block; it need not fit the travel, the
// soft limits judge the job.
inline constexpr Wertebereich Blockmass{0, 10000, true};                // mm
inline constexpr Wertebereich Schlittenabstand{1, 10000, false, true};  // mm
inline constexpr Wertebereich Materiallage{0, 10000, false, true};      // mm

// Wider than a block face makes no sense; it would only be a typing error.
inline constexpr Wertebereich Schnittfuge{0, 1000};                     // mm
// A wire heats in seconds; an hour is surely a typing error.
inline constexpr Wertebereich Vorheizen{0, 3600};                       // s
inline constexpr Wertebereich Drahtdehnung{0, 1000, true};              // mm

} // namespace bereich

// True when the value lies in the range; NaN and infinity never do.
bool Im_Bereich(double wert, const Wertebereich& b);

// The range in words, without an article: "ganze Zahl von 1 bis 32767",
// "Zahl über 0 bis 10000", "Zahl von 0,001 bis 100", "0 oder 1", "Zahl".
std::string Bereich_Text(const Wertebereich& b);
