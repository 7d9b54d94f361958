#pragma once
#include <cstdint>
#include <string>

// The parallel port as the motion code sees it: a byte written to an I/O
// address lands there at once and in call order, a read returns the register's
// current byte. Nothing is reported back; a wrong address goes unnoticed.
class Port {
public:
    virtual ~Port() = default;
    virtual void PortOut(uint16_t adresse, uint8_t byte) = 0;
    virtual uint8_t PortIn(uint16_t adresse) = 0;

    // Told whenever the configured base address is (re)read, so a backend that
    // maps addresses onto a device can pick the device for that address.
    virtual void Basisadresse_melden(uint16_t /*basis*/) {}
    // The writes so far are to reach whatever records them (a trace file)
    // now: called when a move ends and after every write of the control
    // byte (wire, drivers), so a stop is on record at once.
    virtual void Durchschreiben() {}
    // What the user is told about where the port writes go.
    virtual std::string Beschreibung() const { return {}; }
};
