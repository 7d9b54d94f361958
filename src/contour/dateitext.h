#pragma once
// Small helpers of the readers of text files written by other programs.
#include <string>
#include <string_view>

// Why a file was refused, and the line (counted from 1) that shows it, 0
// when no single line does.
struct Zeilenfehler {
    int zeile = 0;
    std::string text;
};

// Without blanks, tabs and carriage returns at either end.
inline std::string_view Ohne_Rand(std::string_view s)
{
    const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && leer(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && leer(s.back()))
        s.remove_suffix(1);
    return s;
}

// A piece of the file shortened for a message: a binary file must not fill
// the box.
inline std::string Gekuerzt(std::string_view s)
{
    std::string t(s.substr(0, 40));
    if (s.size() > 40)
        t += "...";
    return t;
}
