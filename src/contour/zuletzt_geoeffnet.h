#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct Kontext;

// "Zuletzt geöffnet" in the menu "&Datei": the cut files last opened or
// saved, newest first, kept in a small file beside the configuration files
// (one path a line), so the list outlives the program.
inline constexpr const char* Zuletzt_Datei = "Kelvaro_Zuletzt.INI";
inline constexpr size_t Zuletzt_Anzahl = 8;

// The list as the file holds it; a missing or unreadable file is an empty
// list (the list is a convenience, nothing depends on it).
std::vector<std::string> Zuletzt_lesen(const Kontext& k);
// `pfad` to the top (once only), the oldest beyond eight dropped, the file
// rewritten. A failed write is reported. Returns the new list.
std::vector<std::string> Zuletzt_merken(Kontext& k, const std::string& pfad);
// A file that has gone leaves the list.
std::vector<std::string> Zuletzt_entfernen(Kontext& k, const std::string& pfad);
