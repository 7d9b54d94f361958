#pragma once
#include "app/programmumgebung.h"
#include "base/kontext.h"
#include "platform/simulierte_uhr.h"
#include "platform/simulierter_port.h"
#include "support/skript_bedienung.h"

#include <filesystem>
#include <string>

// A fresh record with scripted seams, a simulated port that keeps a trace,
// and an empty temporary directory as the configuration directory. A window
// under test may take the place of the counting Anzeige, and drawing
// surfaces those of the empty ones (contour view, preview window).
struct Pruefstand {
    Skript_Bedienung bed;
    Zaehl_Anzeige anz;
    Simulierte_Uhr uhr;
    Simulierter_Port port;
    Programmumgebung umgebung;
    Gemeinsamer_Zustand& z = umgebung.z;
    Kontext& k = umgebung.k;
    std::filesystem::path dir;

    explicit Pruefstand(Anzeige* fenster = nullptr, Zeichenflaeche* bild = nullptr,
                        Zeichenflaeche* vorschaubild = nullptr);
    ~Pruefstand();
    Pruefstand(const Pruefstand&) = delete;
    Pruefstand& operator=(const Pruefstand&) = delete;

    std::string Pfad(const std::string& name) const { return (dir / name).string(); }
    void Schreiben(const std::string& name, const std::string& inhalt) const;
    std::string Lesen(const std::string& name) const;
    // A saved job of two rectangles (20 x 10 mm left, 10 x 8 mm right, one
    // pairing group each), both sides shown, named job.sto, not yet saved.
    void Rechteckjob_laden();
    // The trace as "address byte" pairs.
    std::vector<std::pair<int, int>> Schreibvorgaenge() const;
};
