#pragma once
#include "base/dateien.h"
#include "platform/simulierter_port.h"

#include <optional>
#include <string>

// The trace of port writes as text, written while the run goes on: one line
// per write, "ADDRESS BYTE TIME", address and byte in decimal, TIME in
// microseconds since the first write with three decimals.
class Spurdatei final : public Spurempfaenger {
public:
    explicit Spurdatei(uint64_t frequenz) : frequenz_(frequenz) {}

    // Opened before the run, so a trace that cannot be written is reported
    // before anything moves.
    std::optional<Dateifehler> Oeffnen(const std::string& pfad) { return datei_.Oeffnen(pfad); }
    void Aufnehmen(uint64_t zeit, uint16_t adresse, uint8_t byte) override;
    // Within a move the lines gather in the buffer; at its end they go to
    // the file, so a reader of the trace sees a stop when it happens.
    void Durchschreiben() override { datei_.Durchschreiben(); }
    std::optional<Dateifehler> Schliessen() { return datei_.Schliessen(); }
    bool Fehlerhaft() const { return datei_.Fehlerhaft(); }

private:
    Protokolldatei datei_;
    uint64_t frequenz_;
    std::optional<uint64_t> erste_;
    std::string zeile_;
};
