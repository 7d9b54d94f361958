#pragma once
#include "platform/grbl_leitung.h"

#include <memory>
#include <string>
#include <vector>

// The serial device of a GRBL board (a USB serial adapter, /dev/ttyUSB0 or
// /dev/ttyACM0): 8 data bits, no parity, one stop bit, no flow control.
// Nothing when it cannot be opened; `fehler` then says why. `beschreibung`
// is what the line calls itself in messages.
std::unique_ptr<Grbl_Leitung> Serielle_Leitung_oeffnen(const std::string& geraet, int baud,
                                                       std::string beschreibung, std::string& fehler);

struct Maschinenverbindung;

// The line to the board of a machine connection, named as messages name it:
// how both programs open a board.
std::unique_ptr<Grbl_Leitung> Grbl_Leitung_oeffnen(const Maschinenverbindung& v, std::string& fehler);

// The serial devices the system knows of now (/dev/ttyUSB0, /dev/ttyACM0,
// ...), for the choice in the machine data dialog.
std::vector<std::string> Serielle_Geraete();
