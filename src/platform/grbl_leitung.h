#pragma once
#include <string>
#include <string_view>

// The serial line to a GRBL board as the controller code sees it: bytes out,
// bytes in. The device behind it is the serial port in the program and a
// simulated board in the tests.
class Grbl_Leitung {
public:
    virtual ~Grbl_Leitung() = default;
    // All bytes on their way; false when the line is gone (the board was
    // unplugged), which the caller treats like an alarm.
    virtual bool Senden(std::string_view bytes) = 0;
    // What has arrived, waiting at most `wartezeit_ms` for the first byte;
    // empty when nothing came.
    virtual std::string Empfangen(int wartezeit_ms) = 0;
    virtual bool Offen() const = 0;
    // The device and its speed, for the status bar and the messages.
    virtual std::string Beschreibung() const = 0;
};
