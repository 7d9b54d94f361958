#pragma once
#include "base/zustand/konfiguration.h"

#include <array>
#include <string>

// A GRBL board on a serial line in place of the parallel port: what the
// windows and the cut need of it beyond its controller (Kontext::grbl).
struct Grblzustand {
    bool Verbunden = false;        // it answered on the line
    // The board in use (Grbl set), or the parallel port (Grbl clear).
    Maschinenverbindung Verbindung;
    std::string Verbindungsfehler; // why it did not answer when connected
    std::array<double, 4> WPos{};  // work position X Y Z A as reported, mm
    // The wire power of "M3" for the job about to stream, read from the
    // G-code settings when the board was found ready.
    double Drahtleistung = 0;
    // Its cutting moves in inverse time (G93), likewise.
    bool Inverse_Zeit = false;
    // A job streams: the idle poll leaves the line to it.
    bool Streamt = false;
};
