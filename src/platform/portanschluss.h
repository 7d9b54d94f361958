#pragma once
#include "platform/ppdev_port.h"
#include "platform/simulierter_port.h"

#include <memory>

// Chooses where the port writes go. Left to itself it takes the ppdev device
// whose base address is the configured one and falls back to the simulated
// port when there is none or it cannot be claimed. A forced choice ("sim",
// "sim:FILE", or a device path) is kept whatever the configured address.
class Portanschluss final : public Port {
public:
    // `wahl`: "" for the automatic choice, "sim", "sim:FILE" or a device path.
    explicit Portanschluss(std::string wahl,
                           std::string proc_wurzel = "/proc/sys/dev/parport");

    void PortOut(uint16_t adresse, uint8_t byte) override { aktiv_->PortOut(adresse, byte); }
    uint8_t PortIn(uint16_t adresse) override { return aktiv_->PortIn(adresse); }
    void Basisadresse_melden(uint16_t basis) override;
    std::string Beschreibung() const override { return beschreibung_; }
    void Durchschreiben() override { aktiv_->Durchschreiben(); }

    bool Hardware() const { return hardware_ != nullptr; }
    Simulierter_Port& Simulation() { return simulation_; }
    // The file the simulated port's trace is to go to ("" when none was asked
    // for); the program streams it there.
    const std::string& Spurdatei() const { return spurdatei_; }

private:
    std::string wahl_;
    std::string proc_wurzel_;
    std::string spurdatei_;
    Simulierter_Port simulation_;
    std::unique_ptr<Ppdev_Port> hardware_;
    Port* aktiv_ = &simulation_;
    std::string beschreibung_;
};
