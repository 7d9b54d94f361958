#pragma once
#include "motion/achsen.h"

#include <array>
#include <cstdint>

// Wire heating and the unipolar output tables.
struct Portzustand {
    int16_t Draht_an = 0;     // 0 off, 1 on
    std::array<int16_t, 5> Phasenmuster{0, 5, 9, 10, 6};
    std::array<int16_t, 2> Latchbit_XL{0, 16}, Latchbit_YL{0, 32}, Latchbit_XR{0, 64},
        Latchbit_YR{0, 128};
    Achswerte<int16_t> Phase{1, 1, 1, 1};          // index into Phasenmuster, 1..4
    Achswerte<int16_t> Phasenrichtung{1, 1, 1, 1};  // +1 or -1 for the current move
};
