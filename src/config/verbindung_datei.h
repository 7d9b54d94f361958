#pragma once
// What drives the machine lives in a file of its own in the configuration
// folder, so the machine data file keeps its format. Lines "Name=Wert",
// ended by carriage return and line feed:
//
//   Anschluss=GRBL          (or Parallelport)
//   Geraet=/dev/ttyUSB0
//   Baud=115200
//
// Blank lines, lines starting with ";" or "[" and unknown names are passed
// over; a missing file or a missing name keeps the default (the parallel
// port; /dev/ttyUSB0 at 115200 baud once GRBL is chosen).
#include "base/zustand/konfiguration.h"

#include <optional>
#include <string>
#include <string_view>

struct Kontext;

inline constexpr const char* Verbindung_Datei = "Kelvaro_Verbindung.INI";

// The baud rates a GRBL board is run at; the dialog offers these.
inline constexpr int Grbl_Baudraten[] = {9600, 19200, 38400, 57600, 115200, 230400, 250000};

// At start-up. A missing file says nothing; a value that cannot be used is
// shown and keeps its default.
void Verbindung_lesen(Kontext& k);
// When the machine data dialog's change is confirmed. With the parallel port
// and no file yet nothing is written. A failed write is shown.
void Verbindung_schreiben(Kontext& k);

// The port choice of --port and KELVARO_PORT when it names a GRBL board:
// "grbl:GERÄT" or "grbl:GERÄT,BAUD". Nothing for any other choice (the
// parallel port's); `fehler` is set when the text starts with "grbl:" but
// cannot be used.
std::optional<Maschinenverbindung> Grbl_Wahl_lesen(std::string_view wahl, std::string& fehler);

// A serial device path: absolute, without control characters or commas.
bool Grbl_Geraet_brauchbar(std::string_view geraet);
// A baud rate: whole, from 1200 to 4000000.
std::optional<int> Grbl_Baudrate_lesen(std::string_view text);

// "/dev/ttyUSB0, 115200 Baud"
std::string Verbindung_Text(const Maschinenverbindung& v);
