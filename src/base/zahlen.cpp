/*
 * Converts between doubles and the program's number texts. For output, Zerlegen rounds a value to
 * 15 significant digits and Formen lays those digits out in plain or E notation with the chosen
 * separator; the public writers then add a sign column, a trailing blank or a comma for files, ini
 * entries and dialogs. For input, Zahl_lesen rewrites the text into the form std::from_chars
 * accepts and tells an overflow from an underflow. The lenient, strict, special-value and plotter
 * readers differ in how they treat blanks, trailing text, a missing number and overflow. Small
 * helpers format integers, durations, hex and fixed-point values.
 */
#include "base/zahlen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace zahl {

// Rounds halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4; -2.5 has floor -3 and rest
// 0.5, and since -3 is odd it gives -2. NaN and infinities pass through unchanged.
double Runden_gerade(double x)
{
    if (!std::isfinite(x))
        return x;
    double f = std::floor(x);
    const double rest = x - f; // exact for every finite double
    if (rest > 0.5 || (rest == 0.5 && std::fmod(f, 2.0) != 0.0))
        f += 1.0;
    return f;
}

// Writes the value as fixed text with `stellen` decimals and reads it back, so the result follows
// the decimal rounding of the stored binary value. For example, -0.001 at two places becomes
// "-0.00" and then +0.
double Runden_Stellen(double x, int stellen)
{
    if (!std::isfinite(x))
        return x;
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::fixed, stellen);
    double ergebnis = 0;
    std::from_chars(puffer, r.ptr, ergebnis);
    return ergebnis == 0 ? 0.0 : ergebnis;
}

namespace {

// v rounded to 15 significant digits: the digits without trailing zeros and
// the decimal exponent of the first digit.
struct Ziffern {
    bool negativ = false;
    char z[16] = {};
    int anzahl = 0;
    int exponent = 0;
};

// Precision 14 in scientific form gives 15 significant digits: 123.45 becomes
// "1.23450000000000e+02", which is stored as the digits 12345 with exponent 2.
Ziffern Zerlegen(double v)
{
    Ziffern d;
    char puffer[40];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::scientific, 14);
    const char* p = puffer;
    if (*p == '-') {
        d.negativ = true;
        ++p;
    }
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.z[d.anzahl++] = *p;
    int e = 0;
    // from_chars takes no leading '+', so it is skipped.
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, e);
    d.exponent = e;
    // Trailing zeros are dropped, but at least one digit always stays.
    while (d.anzahl > 1 && d.z[d.anzahl - 1] == '0')
        --d.anzahl;
    return d;
}

// The largest value whose 15 significant digits still read back as a double.
// Above it they would round up past the largest double, and the file could
// not be read again; such a value is written with these digits instead.
constexpr double Groesste_lesbare = 1.79769313486231e308;

std::string Formen(double v, char trenner, bool null_vor_komma)
{
    // Zero and non-finite values both write as "0".
    if (v == 0 || !std::isfinite(v))
        return "0";
    if (std::fabs(v) > Groesste_lesbare)
        v = std::copysign(Groesste_lesbare, v);
    const Ziffern d = Zerlegen(v);
    std::string s;
    if (d.negativ)
        s += '-';
    // E notation applies outside the plain range: 1.5e20 writes as "1.5E+20" and 1e-5 as "1E-05".
    // The exponent always has at least two digits.
    if (d.exponent < -4 || d.exponent >= 15) {
        s += d.z[0];
        if (d.anzahl > 1) {
            s += trenner;
            s.append(d.z + 1, d.anzahl - 1);
        }
        s += 'E';
        s += d.exponent < 0 ? '-' : '+';
        const int e = std::abs(d.exponent);
        if (e < 10)
            s += '0';
        s += std::to_string(e);
        return s;
    }
    // Below 1, 0.00123 (exponent -3) writes as "0.00123", or as ".00123" without the leading zero.
    if (d.exponent < 0) {
        if (null_vor_komma)
            s += '0';
        s += trenner;
        s.append(static_cast<size_t>(-d.exponent - 1), '0');
        s.append(d.z, d.anzahl);
        return s;
    }
    // 1200 (digits 12, exponent 3) is padded with zeros to "1200"; 123.45 is split after its first
    // three digits.
    const int ganz = d.exponent + 1;
    if (d.anzahl <= ganz) {
        s.append(d.z, d.anzahl);
        s.append(static_cast<size_t>(ganz - d.anzahl), '0');
    } else {
        s.append(d.z, ganz);
        s += trenner;
        s.append(d.z + ganz, d.anzahl - ganz);
    }
    return s;
}

// Gives a non-negative number a blank where a minus would stand, so signed values line up: "1.5"
// becomes " 1.5".
std::string Mit_Vorzeichenstelle(std::string s)
{
    if (s[0] != '-')
        s.insert(s.begin(), ' ');
    return s;
}

bool Leerzeichen(char c) { return c == ' ' || c == '\t'; }
bool Ziffer(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal number at the start of `s` (sign, digits, separator,
// digits, exponent). Returns the number of characters used (0 when there is
// no number) and its value; `ueberlauf` is set when it does not fit a double.
size_t Zahl_lesen(std::string_view s, char trenner, double& wert, bool& ueberlauf)
{
    size_t i = 0;
    bool negativ = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negativ = s[i] == '-';
        ++i;
    }
    std::string normal; // digits "." digits "e" exponent, for from_chars
    size_t ziffern = 0;
    while (i < s.size() && Ziffer(s[i])) {
        normal += s[i++];
        ++ziffern;
    }
    // The separator may have no digits on one side, but at least one digit is needed overall, so
    // "." alone reads as no number.
    if (i < s.size() && s[i] == trenner) {
        ++i;
        normal += '.';
        while (i < s.size() && Ziffer(s[i])) {
            normal += s[i++];
            ++ziffern;
        }
    }
    if (ziffern == 0)
        return 0;
    // An 'e' counts only when digits follow it, optionally after a sign. In "12e" the 'e' stays
    // unread and two characters are used.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && Ziffer(s[j])) {
            normal += 'e';
            normal.append(s.substr(i + 1, j - i - 1));
            while (j < s.size() && Ziffer(s[j]))
                normal += s[j++];
            i = j;
        }
    }
    double v = 0;
    const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), v);
    ueberlauf = false;
    if (r.ec == std::errc::result_out_of_range) {
        // Tell an underflow (a tiny number, read as 0) from an overflow.
        long long groesse = 0; // decimal exponent of the first non-zero digit
        const size_t punkt = normal.find('.');
        const size_t e_pos = normal.find('e');
        const std::string_view mantisse(normal.data(), e_pos == std::string::npos ? normal.size() : e_pos);
        const size_t erste = mantisse.find_first_of("123456789");
        const size_t ende_ganz = punkt == std::string::npos ? mantisse.size() : punkt;
        // "123.4" gives 2 here, and "0.001" gives -3 because its first non-zero digit stands three
        // places after the point.
        if (erste != std::string::npos)
            groesse = erste < ende_ganz ? static_cast<long long>(ende_ganz - erste - 1)
                                        : -static_cast<long long>(erste - ende_ganz);
        if (e_pos != std::string::npos) {
            long long e = 0;
            const char* a = normal.data() + e_pos + 1;
            const bool neg = *a == '-';
            if (*a == '+' || *a == '-')
                ++a;
            // Accumulation stops once the exponent reaches 100000, far beyond any double's range,
            // so long runs of exponent digits cannot overflow the counter.
            for (; a < normal.data() + normal.size() && e < 100000; ++a)
                e = e * 10 + (*a - '0');
            groesse += neg ? -e : e;
        }
        // A negative order of magnitude can only have underflowed, so it reads as 0; any other
        // magnitude was too large.
        if (groesse < 0)
            v = 0;
        else
            ueberlauf = true;
    }
    wert = negativ ? -v : v;
    // Turns -0 into +0.
    if (wert == 0)
        wert = 0.0;
    return i;
}

// Drops blanks and tabs anywhere, so "1 234" reads as 1234. Trailing text is ignored, a missing
// number gives 0, and only an overflow gives no value.
std::optional<double> Nachsichtig_mit(std::string_view text, char trenner)
{
    std::string ohne_blanks;
    ohne_blanks.reserve(text.size());
    for (char c : text)
        if (!Leerzeichen(c))
            ohne_blanks += c;
    double wert = 0;
    bool ueberlauf = false;
    if (Zahl_lesen(ohne_blanks, trenner, wert, ueberlauf) == 0)
        return 0.0;
    if (ueberlauf)
        return std::nullopt;
    return wert;
}

// Only blanks at either end may surround the number. Empty text, leftover characters or an
// overflow give no value, while an underflow gives 0.
std::optional<double> Streng_mit(std::string_view text, char trenner)
{
    size_t a = 0, e = text.size();
    while (a < e && Leerzeichen(text[a]))
        ++a;
    while (e > a && Leerzeichen(text[e - 1]))
        --e;
    const std::string_view kern = text.substr(a, e - a);
    double wert = 0;
    bool ueberlauf = false;
    const size_t n = Zahl_lesen(kern, trenner, wert, ueberlauf);
    if (n == 0 || n != kern.size() || ueberlauf)
        return std::nullopt;
    return wert;
}

// Rounds halves to even and keeps only results in the int16 range: 32766.5 gives 32766, but
// 32767.5 rounds to 32768 and fails. The negated test also rejects NaN.
std::optional<int16_t> Als_int16(std::optional<double> v)
{
    if (!v)
        return std::nullopt;
    const double r = Runden_gerade(*v);
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<int16_t>(r);
}

} // namespace

// Uses a point separator with a leading zero, so 0.5 gives "0.5".
std::string Text(double v) { return Formen(v, '.', true); }

// The file form adds a sign column and a trailing blank: 1.5 gives " 1.5 ".
std::string Dateizahl(double v) { return Mit_Vorzeichenstelle(Text(v)) + ' '; }

// 7 gives " 7 " and -7 gives "-7 ".
std::string Ini_Ganzzahl(int v) { return Mit_Vorzeichenstelle(std::to_string(v)) + ' '; }

// The ini form drops the zero before the point: 0.5 gives " .5".
std::string Ini_Text(double v) { return Mit_Vorzeichenstelle(Formen(v, '.', false)); }

std::string Ini_Zahl(double v) { return Ini_Text(v) + ' '; }

// The dialog form uses a comma: 0.5 gives "0,5".
std::string Dialogtext(double v) { return Formen(v, ',', true); }

std::optional<double> Nachsichtig(std::string_view text) { return Nachsichtig_mit(text, '.'); }
std::optional<double> Komma_Nachsichtig(std::string_view text) { return Nachsichtig_mit(text, ','); }
std::optional<double> Streng(std::string_view text) { return Streng_mit(text, '.'); }
std::optional<double> Komma_Streng(std::string_view text) { return Streng_mit(text, ','); }

// Like Streng, but it also accepts nan, inf and infinity in any letter case with an optional sign.
// An overflow becomes an infinity with the text's sign instead of no value.
std::optional<double> Streng_mit_Sonderwerten(std::string_view text)
{
    size_t a = 0, e = text.size();
    while (a < e && Leerzeichen(text[a]))
        ++a;
    while (e > a && Leerzeichen(text[e - 1]))
        --e;
    std::string_view kern = text.substr(a, e - a);
    const bool negativ = !kern.empty() && kern[0] == '-';
    std::string_view wort = kern;
    if (!wort.empty() && (wort[0] == '-' || wort[0] == '+'))
        wort.remove_prefix(1);
    const auto ist = [&](std::string_view w) {
        if (wort.size() != w.size())
            return false;
        for (size_t i = 0; i < w.size(); ++i)
            if ((wort[i] | 0x20) != w[i])
                return false;
        return true;
    };
    const double unendlich = std::numeric_limits<double>::infinity();
    if (ist("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (ist("inf") || ist("infinity"))
        return negativ ? -unendlich : unendlich;
    double wert = 0;
    bool ueberlauf = false;
    const size_t n = Zahl_lesen(kern, '.', wert, ueberlauf);
    if (n == 0 || n != kern.size())
        return std::nullopt;
    if (ueberlauf)
        return negativ ? -unendlich : unendlich;
    return wert;
}

// Reads an optional minus, digits, and an optional point followed by digits; no plus, exponent or
// blanks are accepted. Anything after the number is ignored, and text with no digit gives 0.
std::optional<double> Plotterzahl(std::string_view text)
{
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    size_t ziffern = 0;
    auto ziffernfolge = [&] {
        for (; i < text.size() && Ziffer(text[i]); ++i)
            ++ziffern;
    };
    ziffernfolge();
    if (i < text.size() && text[i] == '.') {
        ++i;
        ziffernfolge();
    }
    if (ziffern == 0)
        return 0.0;
    // Only "-", digits and one point reach the conversion, so the words
    // "inf" and "nan" stay 0 like every other word.
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + i, v, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) {
        // Tiny fractions underflow to 0; only a large whole part overflows.
        const size_t punkt = text.find('.');
        // The whole part ends at the point or at the end of the number, whichever comes first.
        const std::string_view ganz = text.substr(0, std::min(punkt, i));
        if (ganz.find_first_of("123456789") != std::string_view::npos)
            return std::nullopt;
        v = 0;
    }
    // Turns -0 into +0.
    return v == 0 ? 0.0 : v;
}

std::optional<int16_t> Nachsichtig_Ganzzahl(std::string_view text) { return Als_int16(Nachsichtig(text)); }
std::optional<int16_t> Streng_Ganzzahl(std::string_view text) { return Als_int16(Streng(text)); }

// Splits thousandths at a point with three fraction digits: 12345 gives "12.345" and 5 gives
// "0.005".
std::string Tausendstel_Text(uint64_t tausendstel)
{
    std::string rest = std::to_string(tausendstel % 1000);
    return std::to_string(tausendstel / 1000) + '.' + std::string(3 - rest.size(), '0') + rest;
}

std::string Ganzzahl_Text(long long v) { return std::to_string(v); }

// Writes lowercase hex, padded with zeros up to `stellen` digits but never cut: 255 with 4 gives
// "00ff".
std::string Hex_Text(unsigned long long v, int stellen)
{
    char puffer[24];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v, 16);
    std::string s(puffer, r.ptr);
    if (static_cast<int>(s.size()) < stellen)
        s.insert(0, static_cast<size_t>(stellen) - s.size(), '0');
    return s;
}

// Hours, minutes and seconds each get at least two digits, and hours do not wrap at 24: 3725 gives
// "01:02:05".
std::string Dauer_Text(long sekunden)
{
    auto zwei = [](long v) {
        std::string s = std::to_string(v);
        if (v < 10)
            s.insert(s.begin(), '0');
        return s;
    };
    return zwei(sekunden / 3600) + ':' + zwei(sekunden / 60 % 60) + ':' + zwei(sekunden % 60);
}

// Writes at most `stellen` decimals (clamped to 0..40) and removes trailing zeros and a bare
// point: 2.5 at 3 gives "2.5". -0.0004 at 3 gives "-0", which is returned as "0".
std::string Text_hoechstens(double v, int stellen)
{
    if (!std::isfinite(v))
        return "0";
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::fixed,
                                 std::clamp(stellen, 0, 40));
    std::string s(puffer, r.ptr);
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        return "0";
    return s;
}

// Writes exactly `stellen` decimals with a comma. A value that rounds to zero loses its minus, so
// -0.001 at 2 gives "0,00"; non-finite values show as 0.
std::string Festkomma_Anzeige(double v, int stellen)
{
    if (!std::isfinite(v))
        v = 0;
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::fixed,
                                 std::clamp(stellen, 0, 40));
    std::string s(puffer, r.ptr);
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-')
        s.erase(0, 1); // no "-0,00"
    const size_t punkt = s.find('.');
    if (punkt != std::string::npos)
        s[punkt] = ',';
    return s;
}

// Filters keys for number fields: digits, backspace (8) and minus pass through, point and comma
// both become a comma, and every other key becomes 0.
int Zifferntaste_filtern(int taste)
{
    if ((taste >= '0' && taste <= '9') || taste == 8 || taste == '-')
        return taste;
    if (taste == '.' || taste == ',')
        return ',';
    return 0;
}

} // namespace zahl
