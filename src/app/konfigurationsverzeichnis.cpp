#include "app/konfigurationsverzeichnis.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

std::string Programmverzeichnis()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec).string() : exe.parent_path().string();
}

std::string Konfigurationsverzeichnis_waehlen(const std::string& vorgabe,
                                              const std::string& programmverzeichnis)
{
    std::error_code ec;
    if (!vorgabe.empty()) {
        // Without it every file would fail and the program run on defaults.
        fs::create_directories(vorgabe, ec);
        return vorgabe;
    }
    // An installed program (its manual lies in ../share/kelvaro) keeps the
    // files in the user's folder even where it could write its own: root
    // must not leave them among the system's programs.
    const bool installiert = fs::exists(fs::path(programmverzeichnis) / ".." / "share" / "kelvaro", ec);
    if (!installiert && ::access(programmverzeichnis.c_str(), W_OK | X_OK) == 0)
        return programmverzeichnis;
    fs::path basis;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
        basis = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        basis = fs::path(home) / ".config";
    else
        return programmverzeichnis;
    const fs::path dir = basis / "kelvaro";
    fs::create_directories(dir, ec);
    return dir.string();
}
