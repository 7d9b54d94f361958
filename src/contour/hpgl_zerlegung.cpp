#include "contour/hpgl_zerlegung.h"

#include <algorithm>
#include <array>

namespace {

enum Art : unsigned char { Trennt, Zahl, Buchst, Pkt, Abschnitt };

constexpr std::array<unsigned char, 256> Arten = [] {
    std::array<unsigned char, 256> a{};
    for (int b = 0; b < 256; ++b) {
        if (b == 0 || b == '-' || (b >= '0' && b <= '9'))
            a[b] = Zahl;
        else if (b == '.')
            a[b] = Pkt;
        else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 128)
            a[b] = Buchst;
        else if (b == ',' || b == '\r' || b == '\n')
            a[b] = Abschnitt;
        else
            a[b] = Trennt;
    }
    return a;
}();

inline unsigned char Art_von(char c) { return Arten[static_cast<unsigned char>(c)]; }
inline bool Trennt_token(char c) { return Art_von(c) == Trennt || Art_von(c) == Abschnitt; }
inline bool Ziffer(char c) { return c >= '0' && c <= '9'; }

// Does a number begin at position i of the token?
inline bool Zahl_beginnt(std::string_view t, size_t i)
{
    const unsigned char a = Art_von(t[i]);
    return a == Zahl || (a == Pkt && i + 1 < t.size() && Ziffer(t[i + 1]));
}

} // namespace

Zeichenklasse Zeichenklasse_von(unsigned char b)
{
    switch (Arten[b]) {
    case Zahl: return Zeichenklasse::Zahlzeichen;
    case Buchst: return Zeichenklasse::Buchstabe;
    case Pkt: return Zeichenklasse::Punkt;
    default: return Zeichenklasse::Trenner;
    }
}

bool Beendet_Abschnitt(unsigned char b) { return Arten[b] == Abschnitt; }

void Wort_zerlegen(std::string_view t, Wortempfaenger& empfaenger)
{
    const size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        if (Art_von(t[i]) == Buchst) {
            size_t j = i;
            while (j < n && Art_von(t[j]) == Buchst)
                ++j;
            if (j < n && Zahl_beginnt(t, j)) {
                for (; i < j; i += 2)
                    empfaenger.Wort(t.substr(i, std::min<size_t>(2, j - i)));
            } else {
                empfaenger.Wort(t.substr(i, j - i));
            }
            i = j;
        } else if (Zahl_beginnt(t, i)) {
            size_t j = i;
            bool punkt = false;
            for (; j < n; ++j) {
                const unsigned char a = Art_von(t[j]);
                if (a == Pkt && !punkt)
                    punkt = true;
                else if (a != Zahl)
                    break;
            }
            empfaenger.Wort(t.substr(i, j - i));
            i = j;
        } else {
            ++i; // a point that belongs to no number separates
        }
    }
}

void HPGL_Zerleger::Anfang_merken(std::string_view teil)
{
    const size_t platz = Wortgrenze - std::min(Wortgrenze, offen_.size());
    offen_.append(teil.substr(0, std::min(platz, teil.size())));
}

void HPGL_Zerleger::Lesen(std::string_view text, Wortempfaenger& empfaenger)
{
    const size_t n = text.size();
    size_t i = 0;
    if (im_token_) {
        while (i < n && !Trennt_token(text[i]))
            ++i;
        Anfang_merken(text.substr(0, i));
        if (i == n)
            return;
        im_token_ = false;
        Wort_zerlegen(offen_, empfaenger);
        offen_.clear();
    }
    for (;;) {
        for (; i < n && Trennt_token(text[i]); ++i)
            if (Art_von(text[i]) == Abschnitt)
                empfaenger.Abschnittsende();
        if (i == n)
            return;
        const size_t anfang = i;
        while (i < n && !Trennt_token(text[i]))
            ++i;
        if (i == n) {
            im_token_ = true;
            Anfang_merken(text.substr(anfang));
            return;
        }
        Wort_zerlegen(text.substr(anfang, std::min(i - anfang, Wortgrenze)), empfaenger);
    }
}

void HPGL_Zerleger::Ende(Wortempfaenger& empfaenger)
{
    if (im_token_)
        Wort_zerlegen(offen_, empfaenger);
    im_token_ = false;
    offen_.clear();
}
