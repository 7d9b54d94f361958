#pragma once
#include "platform/port.h"

#include <memory>
#include <optional>

// A real parallel port through the kernel's ppdev driver (/dev/parportN).
// Only the user's access to the device file is needed, never root rights.
// Addresses are taken relative to the base address: +0 data, +1 status,
// +2 control; other addresses are ignored and read as 255.
class Ppdev_Port final : public Port {
public:
    // Opens and claims the device; on failure returns null and says why.
    static std::unique_ptr<Ppdev_Port> Oeffnen(const std::string& geraet, uint16_t basis,
                                               std::string& fehler);
    ~Ppdev_Port() override;

    void PortOut(uint16_t adresse, uint8_t byte) override;
    uint8_t PortIn(uint16_t adresse) override;
    void Basisadresse_melden(uint16_t basis) override { basis_ = basis; }
    std::string Beschreibung() const override;

    uint16_t Basis() const { return basis_; }

private:
    Ppdev_Port(int fd, std::string geraet, uint16_t basis)
        : fd_(fd), geraet_(std::move(geraet)), basis_(basis) {}
    int fd_;
    std::string geraet_;
    uint16_t basis_;
};

// The ppdev device whose base address, as the kernel lists it under
// /proc/sys/dev/parport, equals the given address.
std::optional<std::string> Ppdev_Geraet_fuer_Adresse(uint16_t adresse,
                                                     const std::string& proc_wurzel = "/proc/sys/dev/parport");
