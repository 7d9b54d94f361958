#pragma once
#include "platform/grbl_leitung.h"
#include "platform/uhr.h"
#include "support/grbl_simulator.h"

#include <functional>
#include <string>
#include <utility>

// A simulated GRBL board in the test's own process, as the line and the
// clock of the controller at once: waiting on the line lets the board's
// time pass by as much, so every run is the same and takes no real time.
class Grbl_Testleitung final : public Grbl_Leitung, public Uhr {
public:
    explicit Grbl_Testleitung(Grbl_Sim_Einstellungen e = {}) : sim(e) {}

    Grbl_Simulator sim;
    bool offen = true;
    // Runs after every wait, with the board's time in seconds: where a test
    // unplugs the board or raises an alarm at a given moment.
    std::function<void(Grbl_Testleitung&)> nach_warten;

    bool Senden(std::string_view bytes) override
    {
        if (sim.Aufgelegt())
            offen = false;
        if (!offen)
            return false;
        gesendet += bytes;
        sim.Empfangen(bytes);
        return true;
    }
    std::string Empfangen(int wartezeit_ms) override
    {
        if (!offen)
            return {};
        jetzt_us_ += static_cast<uint64_t>(wartezeit_ms) * 1000;
        sim.Zeit_vergeht(wartezeit_ms / 1000.0);
        if (nach_warten)
            nach_warten(*this);
        // A hang-up closes the line as a read error does the serial port.
        if (sim.Aufgelegt())
            offen = false;
        return std::exchange(liegt_, std::string()) + sim.Ausgabe_abholen();
    }
    // Time passes while the program reads nothing (a message box is open):
    // what the board sends meanwhile waits in the line.
    void Pause(int ms)
    {
        jetzt_us_ += static_cast<uint64_t>(ms) * 1000;
        sim.Zeit_vergeht(ms / 1000.0);
        liegt_ += sim.Ausgabe_abholen();
    }
    bool Offen() const override { return offen; }
    std::string Beschreibung() const override { return "/dev/ttyTEST, 115200 Baud"; }

    uint64_t Frequenz() const override { return 1000000; }
    uint64_t Zaehler() override { return jetzt_us_; }
    double Sekunden() const { return static_cast<double>(jetzt_us_) / 1e6; }

    // Every byte the program sent, real-time commands included.
    std::string gesendet;

private:
    uint64_t jetzt_us_ = 0;
    std::string liegt_;
};
