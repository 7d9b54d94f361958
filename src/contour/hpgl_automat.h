#pragma once
#include <optional>
#include <string>
#include <string_view>

// The commands of a plot file that make contour points: after "PU", "PD" or
// "PA" (or their lower-case forms) every coordinate pair becomes a point.
enum class HPGL_Zustand {
    Leerlauf,     // no plot command waiting
    Erwarte_X,    // a plot command waits for its first pair
    Erwarte_Y,    // its first X is read
    Weitere_X,    // a pair was complete; more may follow
    Weitere_Y,    // the X of a further pair is read
};

// Feeds one word to the state machine. The X and Y words go to x_text and
// y_text; the result is true when they now hold a complete pair.
// Before the first pair of a command an unknown mnemonic does not end the
// wait, and a word where the first Y belongs counts as Y and ends the list;
// after it, the first word that is no number ends the list, and an X without
// its Y is dropped.
bool HPGL_Schritt(HPGL_Zustand& zustand, std::string_view wort, std::string& x_text, std::string& y_text);

// Plotter units (0.025 mm) as whole micrometres, rounded down:
// floor((v / 40000) * 1000000) in exactly this order, so that 157 units give
// 3924 and -157 give -3925. No value when the number does not fit a double.
std::optional<double> HPGL_in_Mikrometer(std::string_view text);
