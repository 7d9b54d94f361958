#include "support/pruefstand.h"

#include <fstream>
#include <random>
#include <sstream>

Pruefstand::Pruefstand(Anzeige* fenster, Zeichenflaeche* bild, Zeichenflaeche* vorschaubild)
    : umgebung(bed, fenster != nullptr ? *fenster : anz, port, uhr, bild, vorschaubild)
{
    std::random_device r;
    dir = std::filesystem::temp_directory_path() / ("kelvaro-test-" + std::to_string(r()) + std::to_string(r()));
    std::filesystem::create_directories(dir);
    z.Konfig.Verzeichnis = dir.string();
    port.Spur_aufzeichnen(&uhr);
}

Pruefstand::~Pruefstand()
{
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
}

void Pruefstand::Schreiben(const std::string& name, const std::string& inhalt) const
{
    std::ofstream f(dir / name, std::ios::binary);
    f << inhalt;
}

std::string Pruefstand::Lesen(const std::string& name) const
{
    std::ifstream f(dir / name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::pair<int, int>> Pruefstand::Schreibvorgaenge() const
{
    std::vector<std::pair<int, int>> v;
    for (const auto& s : port.Spur())
        v.emplace_back(s.adresse, s.byte);
    return v;
}
