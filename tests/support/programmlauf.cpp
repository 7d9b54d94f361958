/*
 * Runs a program through the shell with standard input from /dev/null and its two outputs sent to
 * fresh temporary files, then reads both back and deletes them. Arguments are single-quoted so
 * spaces and quotes pass unchanged, while the environment string goes before the command as given.
 */
#include "support/programmlauf.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/wait.h>

namespace {

// Wraps the text in single quotes and turns each embedded quote into '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string Quotiert(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

Programmlauf Ausfuehren(const std::string& programm, const std::vector<std::string>& argumente,
                        const std::string& umgebung)
{
    std::random_device r;
    const std::string nummer = std::to_string(r());
    const auto fehler = std::filesystem::temp_directory_path() / ("kelvaro-stderr-" + nummer);
    const auto aus = std::filesystem::temp_directory_path() / ("kelvaro-stdout-" + nummer);
    std::string befehl = umgebung.empty() ? "" : umgebung + " ";
    befehl += Quotiert(programm);
    for (const auto& a : argumente)
    {
        befehl += ' ';
        befehl += Quotiert(a);
    }
    befehl += " </dev/null >" + Quotiert(aus.string()) + " 2>" + Quotiert(fehler.string());
    Programmlauf lauf;
    const int s = std::system(befehl.c_str());
    // The status is -1 when the shell did not end normally, for example when a signal killed it.
    lauf.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    const auto lesen = [](const std::filesystem::path& pfad) {
        std::ifstream f(pfad);
        std::stringstream text;
        text << f.rdbuf();
        std::filesystem::remove(pfad);
        return text.str();
    };
    lauf.fehlerausgabe = lesen(fehler);
    lauf.ausgabe = lesen(aus);
    return lauf;
}
