#pragma once
#include "base/zustand.h"
#include "platform/simulierter_port.h"

#include <cstdint>
#include <vector>

// Reads the step and direction lines of a direction/step trace back, the way
// the drivers would see them.
struct Taktimpuls {
    uint64_t steigend = 0;     // counter at the rising edge
    uint64_t fallend = 0;      // counter at the falling edge (0 while high)
    Achswerte<int> schritt;    // per axis: +1 or -1 when it stepped, else 0
};

struct Dekodierte_Spur {
    std::vector<Taktimpuls> impulse;
    Achswerte<long> schritte;  // signed step sum per axis, counted as the counters count
    std::vector<uint8_t> steuerbytes;  // every byte written to the control register
};

// Decodes the data and control register writes with the port assignment,
// address and turning senses of z.
Dekodierte_Spur Spur_dekodieren(const Gemeinsamer_Zustand& z,
                                const std::vector<Simulierter_Port::Schreibvorgang>& spur);
