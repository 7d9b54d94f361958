#pragma once
#include <cstdint>
#include <string>

struct Vorschauzustand {
    bool Pfad_zeichnen = false;  // the steps leave a path in the drawing
    bool Trockenlauf = false;    // the automatic pass: no messages, no wire line
    bool Fenster_offen = false;
    std::string Label31;  // preview and processing time field
};
