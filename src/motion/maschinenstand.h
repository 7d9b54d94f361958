#pragma once
#include <string>

struct Gemeinsamer_Zustand;

// The machine as the main window's status bar shows it while the parallel
// port drives it: the four axes in mm from the step counters, the wire and
// the speed factor, "XL 12,50  YL 0,00  XR 12,50  YR 0,00 mm   Draht heizt
// 105 %". Two decimals: a step is a few micrometres, the display is for the
// eye.
std::string Maschinenstand_Text(const Gemeinsamer_Zustand& z);
