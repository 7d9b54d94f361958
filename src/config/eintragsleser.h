#pragma once
#include <string>
#include <functional>
#include <string_view>

// Reads the items of a configuration file one at a time: leading blanks are
// skipped, an item ends at a comma or at the end of its line (CR LF, LF or
// CR), and trailing blanks are not part of it.
class Eintragsleser {
public:
    explicit Eintragsleser(std::string_view text) : text_(text) {}
    // True when nothing is left to read.
    bool Ende() const { return pos_ >= text_.size(); }
    // The next item; false (and nothing read) at the end of the file.
    bool Lesen(std::string& eintrag);

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// The lines "Name=Wert" of the program's own small settings files, in order,
// blanks around name and value removed; blank lines, comments (";") and
// section lines ("[...]") are skipped. `je_zeile` returns false to stop.
void Einstellungszeilen_lesen(std::string_view text,
                              const std::function<bool(std::string_view name, std::string_view wert)>& je_zeile);
