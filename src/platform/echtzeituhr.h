#pragma once
#include "platform/uhr.h"

// The steady clock of the system, in nanoseconds.
class Echtzeituhr final : public Uhr {
public:
    uint64_t Frequenz() const override { return 1000000000u; }
    uint64_t Zaehler() override;
};
