#include "app/spur.h"

#include "app/dateien.h"
#include "config/zahlen.h"

std::string Spur_Text(const Simulierter_Port& port, uint64_t frequenz)
{
    std::string text;
    const auto& spur = port.Spur();
    if (spur.empty())
        return text;
    text.reserve(spur.size() * 20);
    const uint64_t erste = spur.front().zeit;
    for (const auto& s : spur) {
        // Nanoseconds, exactly, whatever the counter's frequency.
        const unsigned __int128 zaehler = s.zeit - erste;
        const uint64_t ns = static_cast<uint64_t>(zaehler * 1000000000u / frequenz);
        text += zahl::Ganzzahl_Text(s.adresse);
        text += ' ';
        text += zahl::Ganzzahl_Text(s.byte);
        text += ' ';
        text += zahl::Tausendstel_Text(ns);
        text += '\n';
    }
    return text;
}

std::optional<Dateifehler> Spur_speichern(const Simulierter_Port& port, uint64_t frequenz,
                                          const std::string& pfad)
{
    return Dateiinhalt_schreiben(pfad, Spur_Text(port, frequenz));
}
