#include "config/eintragsleser.h"

bool Eintragsleser::Lesen(std::string& eintrag)
{
    if (Ende())
        return false;
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
        ++pos_;
    const size_t anfang = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
        ++pos_;
    size_t ende = pos_;
    while (ende > anfang && (text_[ende - 1] == ' ' || text_[ende - 1] == '\t'))
        --ende;
    eintrag.assign(text_.substr(anfang, ende - anfang));
    if (pos_ < text_.size()) {
        const char trenner = text_[pos_++];
        if (trenner == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
    }
    return true;
}
