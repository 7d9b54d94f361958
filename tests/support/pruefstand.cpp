/*
 * Sets up and removes a test bench in a temporary configuration directory named by random numbers,
 * with file helpers inside it, the port's write trace as pairs and a ready two-rectangle job. The
 * constructor points the configuration at the directory and starts the port's trace on the
 * simulated clock, so writes carry its time.
 */
#include "support/pruefstand.h"

#include <array>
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
    // Gives the owner full rights first so remove_all can delete even after the directory's
    // permissions were narrowed; errors are ignored through ec.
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

void Pruefstand::Rechteckjob_laden()
{
    auto fuellen = [](Konturtabelle& t, std::initializer_list<std::array<double, 3>> punkte) {
        t.Alles_leeren();
        // Each table is framed by a 0,0,0 row at start and end, and the third value of each point
        // is cast to int32.
        t.Zeile_anhaengen(0, 0, 0);
        for (const auto& q : punkte)
            t.Zeile_anhaengen(q[0], q[1], static_cast<int32_t>(q[2]));
        t.Zeile_anhaengen(0, 0, 0);
    };
    Konturzustand& c = z.Kontur;
    fuellen(c.Tabelle[0], {{0, 0, 0}, {20000, 0, 0}, {20000, 10000, 0}, {0, 10000, 1}});
    fuellen(c.Tabelle[1], {{5000, 0, 0}, {15000, 0, 0}, {15000, 8000, 0}, {5000, 8000, 1}});
    z.Ansicht.Seite_aktiv[0] = z.Ansicht.Seite_aktiv[1] = true;
    c.Aktuelle_Seite = Konturseite::Rechts;
    c.Dateipfad = Pfad("job.sto");
    c.Daten_geaendert = true;
}
