#pragma once
#include "platform/uhr.h"

// A clock for the batch tool and tests: every reading advances it by a fixed
// step, so waits finish at once and every run gives the same times.
class Simulierte_Uhr final : public Uhr {
public:
    // Default: 1 GHz counter, 100 ns per reading.
    explicit Simulierte_Uhr(uint64_t frequenz = 1000000000u, uint64_t schritt = 100u)
        : frequenz_(frequenz), schritt_(schritt) {}
    uint64_t Frequenz() const override { return frequenz_; }
    uint64_t Zaehler() override
    {
        const uint64_t t = stand_;
        stand_ += schritt_;
        return t;
    }
    uint64_t Zeitstempel() override { return stand_; }
    void Vorspulen_bis(uint64_t ziel) override
    {
        if (ziel > stand_)
            stand_ = ziel;
    }
    void Vorstellen(uint64_t zaehlschritte) { stand_ += zaehlschritte; }

private:
    uint64_t frequenz_;
    uint64_t schritt_;
    uint64_t stand_ = 0;
};
