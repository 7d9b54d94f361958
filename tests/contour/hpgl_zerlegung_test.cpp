/*
 * Tests the HPGL tokenizer. A byte classifier sorts each byte into number characters, letters,
 * points and separators. A streaming HPGL_Zerleger, fed by Lesen and closed by Ende, passes words
 * and section ends to a Wortempfaenger. Mitschrift records what arrives, and Woerter runs one
 * whole text through a fresh tokenizer. Vorbild restates the rules in one direct pass, so chunked
 * and random input can be compared against it.
 */
#include "contour/hpgl_zerlegung.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Words in order, with "|" wherever commas or line ends were passed.
struct Mitschrift final : Wortempfaenger {
    // Words and "|" markers share one list, so the order of both is checked together.
    std::vector<std::string> woerter;
    void Wort(std::string_view w) override { woerter.emplace_back(w); }
    void Abschnittsende() override { woerter.emplace_back("|"); }
};

// Ende closes the input after the one Lesen, as every test here does. With mit_abschnitten false
// the "|" markers are erased afterwards, so only the words are compared.
std::vector<std::string> Woerter(std::string_view text, bool mit_abschnitten = false)
{
    Mitschrift m;
    HPGL_Zerleger z;
    z.Lesen(text, m);
    z.Ende(m);
    if (!mit_abschnitten)
        std::erase(m.woerter, "|");
    return m.woerter;
}

using Liste = std::vector<std::string>;

} // namespace

TEST(HPGL_Zeichenklassen, JedesByte)
{
    // All 256 byte values are checked against the rule spelled out here: 0, '-' and digits are
    // number characters; ASCII letters and every byte from 128 up are letters; '.' is a point;
    // everything else separates.
    for (int b = 0; b < 256; ++b) {
        Zeichenklasse erwartet = Zeichenklasse::Trenner;
        if (b == 0 || b == '-' || (b >= '0' && b <= '9'))
            erwartet = Zeichenklasse::Zahlzeichen;
        else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 128)
            erwartet = Zeichenklasse::Buchstabe;
        else if (b == '.')
            erwartet = Zeichenklasse::Punkt;
        EXPECT_EQ(Zeichenklasse_von(static_cast<unsigned char>(b)), erwartet) << b;
        // Only comma, CR and LF end a section; ';' and space separate without doing so.
        EXPECT_EQ(Beendet_Abschnitt(static_cast<unsigned char>(b)), b == ',' || b == '\r' || b == '\n') << b;
    }
}

TEST(HPGL_Zerlegung, WoerterUndZahlen)
{
    // Letter runs are split into two-letter words only where a number follows: "PDPA5" gives PD,
    // PA, while a lone "PUPD" stays one word and "ABC1" yields AB and C before 1. '-' belongs to a
    // number run, so "10-20" stays whole.
    const std::pair<std::string, Liste> faelle[] = {
        {"IN;SP1;PU0,0;PD1000,0;", {"IN", "SP", "1", "PU", "0", "0", "PD", "1000", "0"}},
        {"-12 10-20", {"-12", "10-20"}},
        {"PDPA5", {"PD", "PA", "5"}},
        {"ABC1", {"AB", "C", "1"}},
        {"PUPD", {"PUPD"}},
        {"PUPD;5", {"PUPD", "5"}},
        {"PD1,2PU3", {"PD", "1", "2", "PU", "3"}},
        {"a:b[c]d{e}f`g~h_i\"j'k!l", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}},
        // A point joins or begins a number; elsewhere it separates.
        {"10.5 -.5 3. .5", {"10.5", "-.5", "3.", ".5"}},
        {"1.2.3", {"1.2", ".3"}},
        {"5..6", {"5.", ".6"}},
        {"PD.5", {"PD", ".5"}},
        {"PUPD.X", {"PUPD", "X"}},
        {"a..5 . ..", {"a", ".5"}},
        {"10.5-3", {"10.5-3"}},
        // Bytes 0 and 128-255 are ordinary number characters and letters.
        {std::string("PD\0\0" "5\xC4PU5", 9), {"PD", std::string("\0\0" "5", 3), "\xC4P", "U", "5"}},
        {"\xFF\xFE", {"\xFF\xFE"}},
        {"", {}},
        {";;\r\n", {}},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(Woerter(text), erwartet) << text;
}

// Wort_zerlegen takes one token with no separators: it splits off the letter pairs, keeps "10.5-2"
// as one number and leaves the trailing "XY" whole.
TEST(HPGL_Zerlegung, WortZerlegenEinzeln)
{
    Mitschrift m;
    Wort_zerlegen("PDPA10.5-2XY", m);
    EXPECT_EQ(m.woerter, (Liste{"PD", "PA", "10.5-2", "XY"}));
}

TEST(HPGL_Zerlegung, AbschnitteEndenAnKommaUndZeilenende)
{
    // A marker goes before the word that follows a comma or line end; CR LF together give one
    // marker, and ';' and space give none.
    EXPECT_EQ(Woerter("PU0,0;\r\nPD 5 6;SP1", true),
              (Liste{"PU", "0", "|", "0", "|", "PD", "5", "6", "SP", "1"}));
}

// The plain reading of the rules: tokens between separators, each split by
// Wort_zerlegen, "|" before a word that follows a comma or line end.
std::vector<std::string> Vorbild(std::string_view text)
{
    // abschnitt remembers whether any separator in a run ended a section, so several in a row give
    // one marker. The marker is emitted only when the next word starts, so ending separators after
    // the last word produce nothing.
    Mitschrift m;
    bool abschnitt = false;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (Zeichenklasse_von(b) == Zeichenklasse::Trenner) {
            abschnitt = abschnitt || Beendet_Abschnitt(b);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && Zeichenklasse_von(static_cast<unsigned char>(text[j])) != Zeichenklasse::Trenner)
            ++j;
        if (abschnitt)
            m.Abschnittsende();
        abschnitt = false;
        // Tokens longer than HPGL_Zerleger::Wortgrenze are cut to that many bytes before
        // splitting, and the rest up to the next separator is dropped.
        Wort_zerlegen(text.substr(i, std::min(j - i, HPGL_Zerleger::Wortgrenze)), m);
        i = j;
    }
    return m.woerter;
}

// The file arrives in pieces; where they are cut must not matter.
TEST(HPGL_Zerlegung, StueckgrenzenAendernNichts)
{
    // The explicit length 47 keeps the embedded 0 byte. Each copy of the pattern starts 3 bytes
    // later and is followed by 5 more 'Q's, so tokens fall at different offsets.
    const std::string muster = std::string("IN;SP1;PU-40.5,\r\n20;PD\0" "10.25,3.,.5PDPA7\xE9\xFF" "8;PUPD", 47);
    std::string text;
    for (int i = 0; i < 5; ++i)
        text += muster.substr(static_cast<size_t>(i) * 3) + std::string(static_cast<size_t>(i) * 5, 'Q');
    const Liste ganz = Woerter(text, true);
    ASSERT_EQ(ganz, Vorbild(text));
    // Every first cut a, and every 13th second cut b, split the text into three calls, including
    // empty pieces. The words must match the whole-text reading.
    for (size_t a = 0; a <= text.size(); ++a)
        for (size_t b = a; b <= text.size(); b += 13) {
            Mitschrift m;
            HPGL_Zerleger z;
            z.Lesen(std::string_view(text).substr(0, a), m);
            z.Lesen(std::string_view(text).substr(a, b - a), m);
            z.Lesen(std::string_view(text).substr(b), m);
            z.Ende(m);
            ASSERT_EQ(m.woerter, ganz) << a << " " << b;
        }
}

TEST(HPGL_Zerlegung, ZufallstextWieDieRegeln)
{
    std::mt19937 zufall(17);
    // The explicit length 27 keeps the 0 byte in the alphabet; three characters in four come from
    // it, the rest are random bytes.
    const std::string zeichen = std::string("PDUAS.-0123456789,;\r\n \0\xC4\xFFxy", 27);
    for (int lauf = 0; lauf < 200; ++lauf) {
        std::string text(zufall() % 3000, ' ');
        for (char& c : text)
            c = zufall() % 4 ? zeichen[zufall() % zeichen.size()] : static_cast<char>(zufall());
        Mitschrift m;
        HPGL_Zerleger z;
        for (size_t i = 0; i < text.size();) {
            // Pieces are 0 to 299 bytes; substr shortens one that runs past the end, and i then
            // passes text.size(), ending the loop.
            const size_t stueck = zufall() % 300;
            z.Lesen(std::string_view(text).substr(i, stueck), m);
            i += stueck;
        }
        z.Ende(m);
        ASSERT_EQ(m.woerter, Vorbild(text)) << lauf;
    }
}

TEST(HPGL_Zerlegung, EndlosesWortWirdGekappt)
{
    // The token of Wortgrenze + 1000 'A's followed by "5" keeps only its first Wortgrenze letters,
    // so the 5 is lost with the tail. Reading in 4096-byte pieces must give the same words.
    const std::string lang(HPGL_Zerleger::Wortgrenze + 1000, 'A');
    const std::string text = "PU " + lang + "5 7";
    const Liste erwartet{"PU", std::string(HPGL_Zerleger::Wortgrenze, 'A'), "7"};
    EXPECT_EQ(Woerter(text), erwartet);
    Mitschrift m;
    HPGL_Zerleger z;
    for (size_t i = 0; i < text.size(); i += 4096)
        z.Lesen(std::string_view(text).substr(i, 4096), m);
    z.Ende(m);
    EXPECT_EQ(m.woerter, erwartet);
}
