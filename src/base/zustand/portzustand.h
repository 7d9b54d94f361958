#pragma once
#include "base/achsen.h"

#include <array>
#include <cstdint>

// Wire heating and the unipolar output tables.
struct Portzustand {
    int16_t Draht_an = 0;     // 0 off, 1 on
    std::array<int16_t, 5> Phasenmuster{0, 5, 9, 10, 6};
    // Added to a phase pattern to strobe the axis's latch: [1] raises the
    // latch line, [0] lowers it again. In the order XR, YR, XL, YL.
    Achswerte<std::array<int16_t, 2>> Latchbit{std::array<int16_t, 2>{0, 64}, std::array<int16_t, 2>{0, 128},
                                               std::array<int16_t, 2>{0, 16}, std::array<int16_t, 2>{0, 32}};
    Achswerte<int16_t> Phase{1, 1, 1, 1};          // index into Phasenmuster, 1..4
    Achswerte<int16_t> Phasenrichtung{1, 1, 1, 1};  // +1 or -1 for the current move
};
