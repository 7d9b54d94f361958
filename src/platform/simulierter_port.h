#pragma once
#include "platform/port.h"
#include "platform/uhr.h"

#include <array>
#include <vector>

// Receives every write of a simulated port as it happens.
class Spurempfaenger {
public:
    virtual ~Spurempfaenger() = default;
    virtual void Aufnehmen(uint64_t zeit, uint16_t adresse, uint8_t byte) = 0;
    // What was received so far is to be kept now (Port::Durchschreiben).
    virtual void Durchschreiben() {}
};

// Registers in memory. A register that was never written reads as the status
// byte, which stands for the limit switch input (128: bit 7 set, not tripped).
class Simulierter_Port final : public Port {
public:
    struct Schreibvorgang {
        uint64_t zeit;   // counter of the clock at the write
        uint16_t adresse;
        uint8_t byte;
    };

    void PortOut(uint16_t adresse, uint8_t byte) override;
    uint8_t PortIn(uint16_t adresse) override;
    std::string Beschreibung() const override;
    void Durchschreiben() override
    {
        if (empfaenger_ != nullptr)
            empfaenger_->Durchschreiben();
    }

    void Statusbyte_setzen(uint8_t byte) { status_ = byte; }
    // Last byte written to an address (0 when never written).
    uint8_t Register(uint16_t adresse) const { return register_[adresse]; }

    // With a clock given, every write is kept with its time stamp.
    void Spur_aufzeichnen(Uhr* uhr) { spur_uhr_ = uhr; }
    // Hands every write with its time stamp on as it happens, for traces of
    // runs too long to keep in memory; null stops it.
    void Spur_weitergeben(Uhr* uhr, Spurempfaenger* empfaenger)
    {
        weiter_uhr_ = uhr;
        empfaenger_ = empfaenger;
    }
    const std::vector<Schreibvorgang>& Spur() const { return spur_; }
    void Spur_leeren() { spur_.clear(); }

private:
    Uhr* spur_uhr_ = nullptr;
    Uhr* weiter_uhr_ = nullptr;
    Spurempfaenger* empfaenger_ = nullptr;
    uint8_t status_ = 128;
    std::array<uint8_t, 65536> register_{};
    std::array<bool, 65536> geschrieben_{};
    std::vector<Schreibvorgang> spur_;
};
