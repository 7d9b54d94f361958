#pragma once
#include "base/zustand/konfiguration.h"

#include <array>
#include <string>

// A GRBL board on a serial line in place of the parallel port: what the
// status bar and the jog window show of it.
struct Grblzustand {
    bool Aktiv = false;            // the board drives the machine
    bool Verbunden = false;        // it answered on the line
    Maschinenverbindung Verbindung;  // the device and speed in use
    std::string Anschluss_Text;    // "/dev/ttyUSB0, 115200 Baud"
    std::string Verbindungsfehler; // why it did not answer when connected
    std::string Zustand;           // the state word of its last report
    bool Position_bekannt = false;
    std::array<double, 4> MPos{};  // machine position X Y Z A, mm
    std::array<double, 4> WPos{};  // work position, mm
    bool Heizung_an = false;       // the spindle output, as reported
    int Vorschub_Override = 100;   // percent, as reported
    // A job streams: the idle poll leaves the line to it.
    bool Streamt = false;
};
