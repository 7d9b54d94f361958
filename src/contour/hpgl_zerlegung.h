#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Plot file text as a stream of words: the byte classes, the tokens between
// separators, and the split of each token into mnemonics and numbers.

enum class Zeichenklasse : unsigned char {
    Trenner,      // control characters, blank, line ends, punctuation but "-" and "."
    Zahlzeichen,  // 0-9, "-" and byte 0
    Buchstabe,    // A-Z, a-z and every byte from 128 on
    Punkt,        // ".": part of a number when it can be one, else a separator
};

Zeichenklasse Zeichenklasse_von(unsigned char b);
// Comma, carriage return and line feed end a stretch of text (see Gelesene_Woerter).
bool Beendet_Abschnitt(unsigned char b);

// Receives the words in file order.
class Wortempfaenger {
public:
    virtual ~Wortempfaenger() = default;
    virtual void Wort(std::string_view wort) = 0;
    // Comes before a word when commas or line ends stand between it and the
    // word before: that word opens a new stretch.
    virtual void Abschnittsende() {}
};

// Splits one token (bytes without separator) into words, left to right:
// - a number is a run of number characters holding at most one point; a
//   point begins a number only when a digit follows it, and is dropped as a
//   separator when it can neither join nor begin one ("1.5" "-.5" "3." are
//   numbers, "1.2.3" gives "1.2" and ".3");
// - letters directly followed by a number are cut into two-letter mnemonics
//   from the left, the last piece holding one or two letters ("PDPA1");
// - letters that end the token stay one word ("PUPD").
void Wort_zerlegen(std::string_view token, Wortempfaenger& empfaenger);

// Cuts a text that arrives in pieces into tokens and hands their words on; a
// token may span pieces. A token keeps only its first Wortgrenze bytes, so a
// hostile file with one endless token cannot fill the memory.
class HPGL_Zerleger {
public:
    static constexpr size_t Wortgrenze = 1 << 16;

    void Lesen(std::string_view text, Wortempfaenger& empfaenger);
    // End of the text: a token still open is complete.
    void Ende(Wortempfaenger& empfaenger);

private:
    static constexpr size_t Fenster = 1 << 16;

    void Fenster_lesen(std::string_view text, Wortempfaenger& empfaenger);
    // Classifies the 64 bytes of block w of the window into the masks.
    void Masken_setzen(const char* block, size_t w);
    void Anfang_merken(std::string_view teil);

    std::string offen_;        // the token cut by the end of the last piece
    unsigned char offen_arten_ = 0;  // class flags of its bytes so far
    bool im_token_ = false;
    bool abschnitt_offen_ = false;   // a comma or line end since the last word
    // One bit per byte of the window: separator, comma or line end, letter,
    // number character.
    std::array<uint64_t, Fenster / 64> trenn_, abschnitt_, buchst_, zahl_;
};
