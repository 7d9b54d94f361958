#pragma once
#include <cstdint>
#include <string>

struct Vorschauzustand {
    int16_t Pfad_zeichnen = 0;
    int16_t Trockenlauf = 0;
    bool Fenster_offen = false;
    std::string Label31;  // preview and processing time field
};
