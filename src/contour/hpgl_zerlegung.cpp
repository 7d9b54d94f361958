#include "contour/hpgl_zerlegung.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace {

// One flag per class; a separator that ends a stretch carries both its flags.
enum : unsigned char { Trennt = 1, Abschnitt = 2, Zahl = 4, Buchst = 8, Pkt = 16 };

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
            a[b] = Trennt | Abschnitt;
        else
            a[b] = Trennt;
    }
    return a;
}();

inline unsigned char Art_von(char c) { return Arten[static_cast<unsigned char>(c)]; }
inline bool Ziffer(char c) { return c >= '0' && c <= '9'; }

// Does a number begin at position i of the token?
inline bool Zahl_beginnt(std::string_view t, size_t i)
{
    const unsigned char a = Art_von(t[i]);
    return a == Zahl || (a == Pkt && i + 1 < t.size() && Ziffer(t[i + 1]));
}

// A token of letters only or of number characters only is one word; the
// flags of all its bytes tell, so most tokens need no second look.
inline void Token_weitergeben(std::string_view token, unsigned char arten, Wortempfaenger& empfaenger)
{
    if (arten == Buchst || arten == Zahl)
        empfaenger.Wort(token);
    else
        Wort_zerlegen(token, empfaenger);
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

bool Beendet_Abschnitt(unsigned char b) { return (Arten[b] & Abschnitt) != 0; }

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

namespace {

// Bit j of word w of a mask stands for byte 64 * w + j of the window.
// Whether a bit of [a, b) is set (umkehren = 0) or clear (~0).
inline bool Bit_im_Bereich(const uint64_t* maske, size_t a, size_t b, uint64_t umkehren)
{
    if (a >= b)
        return false;
    const size_t wa = a >> 6, wb = (b - 1) >> 6;
    const uint64_t vorn = ~0ull << (a & 63);
    const uint64_t hinten = ~0ull >> (63 - ((b - 1) & 63));
    if (wa == wb)
        return ((maske[wa] ^ umkehren) & vorn & hinten) != 0;
    if (((maske[wa] ^ umkehren) & vorn) != 0 || ((maske[wb] ^ umkehren) & hinten) != 0)
        return true;
    for (size_t w = wa + 1; w < wb; ++w)
        if ((maske[w] ^ umkehren) != 0)
            return true;
    return false;
}

inline bool Eins_im_Bereich(const uint64_t* maske, size_t a, size_t b) { return Bit_im_Bereich(maske, a, b, 0); }

// For the byte at place j of eight: its separator, stretch-end, letter and
// number-character flags as bit j of the four bytes of the entry.
constexpr auto Achtertafel = [] {
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (int j = 0; j < 8; ++j)
        for (int b = 0; b < 256; ++b) {
            const unsigned f = Arten[b];
            t[j][b] = (((f & Trennt) ? 1u : 0u) | ((f & Abschnitt) ? 1u << 8 : 0u) |
                       ((f & Buchst) ? 1u << 16 : 0u) | ((f & Zahl) ? 1u << 24 : 0u))
                      << j;
        }
    return t;
}();

} // namespace

void HPGL_Zerleger::Masken_setzen(const char* block, size_t w)
{
    uint64_t trenn = 0, abschnitt = 0, buchst = 0, zahl = 0;
    for (unsigned k = 0; k < 8; ++k) {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(block) + 8 * k;
        uint32_t g = 0;
        for (unsigned j = 0; j < 8; ++j)
            g |= Achtertafel[j][b[j]];
        trenn |= static_cast<uint64_t>(g & 0xFF) << (8 * k);
        abschnitt |= static_cast<uint64_t>((g >> 8) & 0xFF) << (8 * k);
        buchst |= static_cast<uint64_t>((g >> 16) & 0xFF) << (8 * k);
        zahl |= static_cast<uint64_t>(g >> 24) << (8 * k);
    }
    trenn_[w] = trenn;
    abschnitt_[w] = abschnitt;
    buchst_[w] = buchst;
    zahl_[w] = zahl;
}

void HPGL_Zerleger::Lesen(std::string_view text, Wortempfaenger& empfaenger)
{
    for (size_t i = 0; i < text.size(); i += Fenster)
        Fenster_lesen(text.substr(i, Fenster), empfaenger);
}

// The bytes of a window are classified into bit masks first, so that the
// token ends are found by counting bits instead of by a branch per byte,
// which random junk would mispredict at every other byte.
void HPGL_Zerleger::Fenster_lesen(std::string_view text, Wortempfaenger& empfaenger)
{
    const size_t n = text.size();
    size_t p = 0;
    if (im_token_) {
        unsigned char arten = offen_arten_;
        for (; p < n && !(Art_von(text[p]) & Trennt); ++p)
            arten |= Art_von(text[p]);
        Anfang_merken(text.substr(0, p));
        offen_arten_ = arten;
        if (p == n)
            return;
        im_token_ = false;
        Token_weitergeben(offen_, arten, empfaenger);
        offen_.clear();
    }

    const size_t woerter = (n + 63) / 64;
    for (size_t w = 0; w < woerter; ++w) {
        const size_t a = w * 64;
        if (n - a >= 64) {
            Masken_setzen(text.data() + a, w);
        } else {
            // Past the end counts as separator.
            char rest[64];
            std::fill(std::begin(rest), std::end(rest), ' ');
            std::copy(text.begin() + static_cast<std::ptrdiff_t>(a), text.end(), rest);
            Masken_setzen(rest, w);
        }
    }

    // Token starts and ends come from the masks a word at a time, so the
    // tokens of a word do not wait for each other.
    size_t letztes_ende = p;     // after the last token passed on
    size_t offen = n;            // start of a token running into the next word
    uint64_t uebertrag = 0;      // bit 63 of the previous word: inside a token
    auto abschnitt_vor = [&](size_t anfang) {
        if (Eins_im_Bereich(abschnitt_.data(), letztes_ende, anfang))
            abschnitt_offen_ = true;
        if (abschnitt_offen_) {
            abschnitt_offen_ = false;
            empfaenger.Abschnittsende();
        }
    };
    auto token = [&](size_t anfang, size_t ende) {
        if ((letztes_ende >> 6) != ((ende - 1) >> 6)) {
            abschnitt_vor(anfang);
            Wort_zerlegen(text.substr(anfang, std::min(ende - anfang, Wortgrenze)), empfaenger);
            letztes_ende = ende;
            return;
        }
        // Gap and token within one word, as for almost every token.
        const size_t w = anfang >> 6;
        const uint64_t bis_ende = ~0ull >> (63 - ((ende - 1) & 63));
        const uint64_t luecke = (~0ull << (letztes_ende & 63)) & ~(~0ull << (anfang & 63));
        const uint64_t bereich = (~0ull << (anfang & 63)) & bis_ende;
        if (abschnitt_[w] & luecke)
            abschnitt_offen_ = true;
        if (abschnitt_offen_) {
            abschnitt_offen_ = false;
            empfaenger.Abschnittsende();
        }
        const uint64_t buchst = buchst_[w];
        if ((bereich & ~(buchst | zahl_[w])) != 0) {
            Wort_zerlegen(text.substr(anfang, ende - anfang), empfaenger);
        } else {
            // No point in the token: the words change where letters begin
            // or end, as Wort_zerlegen would find them.
            uint64_t wechsel = (buchst ^ (buchst << 1)) & bereich & ~(1ull << (anfang & 63));
            for (size_t a = anfang;;) {
                const size_t e = wechsel != 0 ? w * 64 + static_cast<size_t>(std::countr_zero(wechsel)) : ende;
                wechsel &= wechsel - 1;
                if (((buchst >> (a & 63)) & 1) != 0 && e < ende) {
                    for (; a + 2 < e; a += 2)
                        empfaenger.Wort(text.substr(a, 2));
                    empfaenger.Wort(text.substr(a, e - a));
                } else {
                    empfaenger.Wort(text.substr(a, e - a));
                }
                if (e == ende)
                    break;
                a = e;
            }
        }
        letztes_ende = ende;
    };
    for (size_t w = p >> 6; w < woerter; ++w) {
        uint64_t im_token = ~trenn_[w];
        if (w == p >> 6)
            im_token &= ~0ull << (p & 63);
        const uint64_t davor = (im_token << 1) | uebertrag;
        uint64_t anfaenge = im_token & ~davor;
        uint64_t enden = ~im_token & davor;
        uebertrag = im_token >> 63;
        if (offen < n && enden != 0) {
            const size_t ende = w * 64 + static_cast<size_t>(std::countr_zero(enden));
            if (ende >= n)
                break;
            token(offen, ende);
            enden &= enden - 1;
            offen = n;
        }
        for (; anfaenge != 0; anfaenge &= anfaenge - 1) {
            const size_t anfang = w * 64 + static_cast<size_t>(std::countr_zero(anfaenge));
            if (enden == 0) {
                offen = anfang;
                break;
            }
            const size_t ende = w * 64 + static_cast<size_t>(std::countr_zero(enden));
            enden &= enden - 1;
            if (ende >= n) {
                offen = anfang;
                break;
            }
            token(anfang, ende);
        }
    }
    if (offen < n) {
        // The last token runs on into the next piece.
        abschnitt_vor(offen);
        const std::string_view rest = text.substr(offen);
        unsigned char arten = 0;
        for (char c : rest)
            arten |= Art_von(c);
        im_token_ = true;
        offen_arten_ = arten;
        Anfang_merken(rest);
    } else if (Eins_im_Bereich(abschnitt_.data(), letztes_ende, n)) {
        abschnitt_offen_ = true;
    }
}

void HPGL_Zerleger::Ende(Wortempfaenger& empfaenger)
{
    if (im_token_)
        Token_weitergeben(offen_, offen_arten_, empfaenger);
    im_token_ = false;
    abschnitt_offen_ = false;
    offen_.clear();
}
