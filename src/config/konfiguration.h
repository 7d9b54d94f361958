#pragma once
#include <array>
#include <cstdint>
#include <string>

// Fixed machine data, kept in the parameter file. Per-axis values always in
// the order XR, YR, XL, YL.
struct Maschinendatensatz {
    int16_t Signalform = 0;          // 0 direction/step, 1 unipolar through 7475 latches
    double Verzoegerung = 1000000;   // carried through the file, used nowhere else
    int16_t V_Positionieren = 250;   // mm/min
    int16_t V_Schneiden = 80;        // mm/min
    double Tastenschritt = 1;        // mm per jog
    int16_t Vollsteps_XR = 200, Vollsteps_YR = 200, Vollsteps_XL = 200, Vollsteps_YL = 200;
    int16_t Drehrichtung_XR = 1, Drehrichtung_YR = 1, Drehrichtung_XL = 1, Drehrichtung_YL = 1;
    double Spindelsteigung_XR = 1.25, Spindelsteigung_YR = 1.25, Spindelsteigung_XL = 1.25,
           Spindelsteigung_YL = 1.25;  // mm per revolution
    int16_t Portadresse = 888;
    double Spiel_XR = 1, Spiel_YR = 1, Spiel_XL = 1, Spiel_YL = 1;  // steps, stored only
    double Verfahrweg_XR = 600, Verfahrweg_YR = 300, Verfahrweg_XL = 600, Verfahrweg_YL = 300;  // mm
    bool operator==(const Maschinendatensatz&) const = default;
};

// Block and carriage geometry, kept in the material file and in cut files.
struct Materialdaten {
    double Blockhoehe = 50;     // mm
    double Blockbreite = 1000;  // mm, along the cutting direction X
    double Blocklaenge = 500;   // mm, along the wire
    int16_t Schlittenabstand = 600;  // mm, free wire length
    int16_t Materiallage = 50;       // mm, left carriage to the block's left face
    bool operator==(const Materialdaten&) const = default;
};

// A signal's two values added to its register byte: [0] when the signal is
// inactive (always 0), [1] when it is active.
using Signalwerte = std::array<int16_t, 2>;
// Logical state 0/1 to the index used in the signal's values.
using Inversion = std::array<int16_t, 2>;
inline constexpr Inversion Normal{0, 1};
inline constexpr Inversion Invertiert{1, 0};

struct Portbelegung {
    Signalwerte Datenbit_1{0, 1}, Datenbit_2{0, 2}, Datenbit_3{0, 4}, Datenbit_4{0, 8};
    Signalwerte Datenbit_5{0, 16}, Datenbit_6{0, 32}, Datenbit_7{0, 64}, Datenbit_8{0, 128};
    Signalwerte Bit_Draht{0, 1}, Bit_Pin14{0, 2}, Bit_Boost{0, 4}, Bit_Sleep{0, 8};

    // The twelve entries in file order.
    std::array<Signalwerte*, 12> Eintraege()
    {
        return {&Datenbit_1, &Datenbit_2, &Datenbit_3, &Datenbit_4, &Datenbit_5, &Datenbit_6,
                &Datenbit_7, &Datenbit_8, &Bit_Draht,  &Bit_Pin14,  &Bit_Boost,  &Bit_Sleep};
    }
};

struct Konfiguration {
    Maschinendatensatz Maschine;
    Materialdaten Material;
    Portbelegung Belegung;
    Inversion Inv_Draht = Normal;
    Inversion Inv_Boost = Normal;
    Inversion Inv_Sleep = Normal;
    // Directory of the three configuration files.
    std::string Verzeichnis;
};
