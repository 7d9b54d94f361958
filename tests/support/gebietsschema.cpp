/*
 * Switches the process to a German locale, falling back to compiling one with localedef into a
 * temporary directory that LOCPATH then points at.
 */
#include "support/gebietsschema.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

bool Deutsches_Gebietsschema()
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr)
        return true;
    const auto dir = std::filesystem::temp_directory_path() / "kelvaro-locale";
    std::filesystem::create_directories(dir);
    const std::string befehl = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    // A failing exit status is tolerated when the compiled locale already exists there, such as
    // one left by an earlier run.
    if (std::system(befehl.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8"))
        return false;
    ::setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}
