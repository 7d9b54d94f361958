#pragma once
#include <sstream>
#include <string>
#include <vector>

// The lines of a text, split at each line feed as std::getline does: a
// carriage return before it stays part of its line, the empty rest after a
// last line feed is none.
inline std::vector<std::string> Zeilen(const std::string& text)
{
    std::vector<std::string> z;
    std::istringstream s(text);
    for (std::string zeile; std::getline(s, zeile);)
        z.push_back(zeile);
    return z;
}
