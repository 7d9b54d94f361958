/*
 * Keeps the last byte written to each address. Each write is appended to the in-memory trace and
 * passed to a receiver when these are set. A read returns a written register, or the status byte
 * for an address never written.
 */
#include "platform/simulierter_port.h"

void Simulierter_Port::PortOut(uint16_t adresse, uint8_t byte)
{
    register_[adresse] = byte;
    geschrieben_[adresse] = true;
    if (spur_uhr_ != nullptr)
        spur_.push_back({spur_uhr_->Zeitstempel(), adresse, byte});
    if (empfaenger_ != nullptr)
        empfaenger_->Aufnehmen(weiter_uhr_->Zeitstempel(), adresse, byte);
}

uint8_t Simulierter_Port::PortIn(uint16_t adresse)
{
    return geschrieben_[adresse] ? register_[adresse] : status_;
}

std::string Simulierter_Port::Beschreibung() const
{
    return "Parallelport simuliert";
}
