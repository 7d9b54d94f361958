#pragma once
#include <vector>

// A calibration cut: one straight vertical slot per speed, to measure the
// kerf each speed melts.
struct Kalibrierschnitt {
    std::vector<double> geschwindigkeiten{40, 60, 80, 120, 160};  // mm/min
    double tiefe = 20;    // mm, from the block's top surface down
    double abstand = 15;  // mm between the slots, the first one from the block's front
};
