#pragma once
#include "platform/simulierter_port.h"

#include <optional>
#include <string>

#include "app/dateien.h"

// The trace of port writes as text: one line per write, "ADDRESS BYTE TIME",
// address and byte in decimal, TIME in microseconds since the first write
// with three decimals.
std::string Spur_Text(const Simulierter_Port& port, uint64_t frequenz);
std::optional<Dateifehler> Spur_speichern(const Simulierter_Port& port, uint64_t frequenz,
                                          const std::string& pfad);
