#pragma once
#include <string>

// Where the three configuration files live: the directory given on the
// command line (created when missing); otherwise the program's own directory; and when that cannot
// be written or the program is installed (its manual in ../share/kelvaro), the user's
// configuration directory ($XDG_CONFIG_HOME/kelvaro, else ~/.config/kelvaro), created when missing.
std::string Konfigurationsverzeichnis_waehlen(const std::string& vorgabe,
                                              const std::string& programmverzeichnis);

// The directory of the running executable.
std::string Programmverzeichnis();
