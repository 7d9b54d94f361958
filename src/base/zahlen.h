#pragma once
// Every text form of a number the program reads or writes, and every rounding
// rule that goes with them. Nothing here looks at the locale: files use "."
// and the dialogs "," whatever the user's regional settings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zahl {

// --- rounding ------------------------------------------------------------
// Nearest whole number, halves to the even neighbour.
double Runden_gerade(double x);
// x rounded to `stellen` decimal places, judged on the exact binary value of
// x (2.675 is stored a little below, so two places give 2.67); exact halves go
// to the even neighbour.
double Runden_Stellen(double x, int stellen);

// --- files: cut files, G-code -------------------------------------------
// Shortest text with at most 15 significant digits: "." separator, "-" for
// negatives, no grouping, integers without point, a zero before the point of
// a fraction, exponent form (1E-05, 1.5E+15) below 0.0001 and from 1E15.
// A negative zero is written as 0. Every text written reads back: a value
// within rounding of the largest double is written as 1.79769313486231E+308.
std::string Text(double v);
// A number line of a cut file: a blank before a non-negative number, and one
// blank after every number (" 50 ", "-3.5 ").
std::string Dateizahl(double v);

// At most `stellen` decimals after a ".", rounded on the exact binary value
// with exact halves to the even neighbour; no trailing zeros, no point
// without a decimal after it, never an exponent, "0" for a negative zero
// (12.5, 3 gives "12.5"; 0.00004, 4 gives "0"). For controllers that read
// neither an exponent nor long fractions. A value that is not finite gives "0".
std::string Text_hoechstens(double v, int stellen);

// --- configuration files ---------------------------------------------------
// Integer item: " 250 ", "-5 ".
std::string Ini_Ganzzahl(int v);
// Real item "as a number": like Ini_Ganzzahl, fractions without the zero
// before the point (" .5 ", "-.25 ").
std::string Ini_Zahl(double v);
// Real item "as text": the same without the trailing blank (" 1.25").
std::string Ini_Text(double v);

// --- dialogs ---------------------------------------------------------------
// Plain digits with a decimal comma, up to 15 significant digits ("1,25",
// "0,5", "-3").
std::string Dialogtext(double v);

// --- conversions -------------------------------------------------------------
// Lenient: the longest leading decimal number of the text (sign, digits,
// point, digits, exponent; blanks anywhere are ignored); no number gives 0.
// Fails only when the number is too large for a double.
std::optional<double> Nachsichtig(std::string_view text);
// Lenient, rounded halves-to-even; fails outside -32768..32767.
std::optional<int16_t> Nachsichtig_Ganzzahl(std::string_view text);
// Strict: the whole text must be one number, blanks around it allowed.
std::optional<double> Streng(std::string_view text);
std::optional<int16_t> Streng_Ganzzahl(std::string_view text);
// The dialog forms: the same with "," as decimal separator (a point ends the
// number).
std::optional<double> Komma_Nachsichtig(std::string_view text);
std::optional<double> Komma_Streng(std::string_view text);
// A plot file coordinate: "-", digits, one "." and digits at the start of the
// text ("10.5", "-.5", "3."); reading stops at any other character, no digit
// gives 0. Fails only when the number is too large for a double.
std::optional<double> Plotterzahl(std::string_view text);
// A coordinate written by another program: Streng's form, and also the words
// "nan", "inf" and "infinity" (any case, with a sign) that C libraries write,
// which give NaN and infinity so that the caller can name them; a number too
// large for a double gives infinity of its sign. Fails only for a text that is
// no number at all.
std::optional<double> Streng_mit_Sonderwerten(std::string_view text);

// --- other forms -------------------------------------------------------------
// Thousandths as a fixed-point text: 1234567 gives "1234.567".
std::string Tausendstel_Text(uint64_t tausendstel);
// A duration in whole seconds as "hh:mm:ss" (75 gives "00:01:15"); the hours
// count on past a day (90001 gives "25:00:01"), never wrapping at 24.
std::string Dauer_Text(long sekunden);
// A whole number as plain digits ("-12", "888").
std::string Ganzzahl_Text(long long v);
// Lower-case hexadecimal digits, at least `stellen` of them (255, 2 gives "ff").
std::string Hex_Text(unsigned long long v, int stellen);
// The display format "0.00" of the user interface: exactly `stellen` decimals
// after a decimal comma ("5,00", "-0,25"), rounded like Runden_Stellen.
std::string Festkomma_Anzeige(double v, int stellen);

// --- numeric text fields ---------------------------------------------------
// The key filter of every numeric field: digits, backspace (8) and "-" pass,
// "." and "," become ",", every other key (Enter too) gives 0, swallowed.
int Zifferntaste_filtern(int taste);

} // namespace zahl
