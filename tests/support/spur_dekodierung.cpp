/*
 * Rebuilds step pulses from a recorded port trace. In each write to the data register, a clock bit
 * rising per axis counts as a step, and its direction bit, inverted for left-turning axes, gives
 * +1 or -1. A pulse ends at the first write with every clock bit low. Writes two above the data
 * address are collected as control bytes.
 */
#include "support/spur_dekodierung.h"

Dekodierte_Spur Spur_dekodieren(const Gemeinsamer_Zustand& z,
                                const std::vector<Simulierter_Port::Schreibvorgang>& spur)
{
    const uint16_t daten = static_cast<uint16_t>(z.Konfig.Maschine.Portadresse);
    const Portbelegung& b = z.Konfig.Belegung;
    int alle_takte = 0;
    // This is the mask of all clock bits, used to find the falling edge that closes a whole pulse.
    for (Achse a : Ausgabereihenfolge)
        alle_takte |= b.Bit_Takt[a][1];
    Dekodierte_Spur d;
    uint8_t vorher = 0;
    bool hoch = false;
    for (const auto& s : spur) {
        if (s.adresse == daten + 2)
            d.steuerbytes.push_back(s.byte);
        if (s.adresse != daten)
            continue;
        Taktimpuls neu;
        bool steigt = false;
        for (Achse a : Ausgabereihenfolge) {
            const int takt = b.Bit_Takt[a][1];
            // Only a 0-to-1 change of this axis's clock bit is a step, so a bit that stays high
            // over several writes counts once.
            if ((s.byte & takt) == 0 || (vorher & takt) != 0)
                continue;
            const bool richtung_1 = (s.byte & b.Bit_Richtung[a][1]) != 0;
            const bool aufwaerts = z.Konfig.Maschine.Links_drehend(a) ? !richtung_1 : richtung_1;
            neu.schritt[a] = aufwaerts ? 1 : -1;
            d.schritte[a] += neu.schritt[a];
            steigt = true;
        }
        if (steigt) {
            neu.steigend = s.zeit;
            d.impulse.push_back(neu);
            hoch = true;
        }
        const bool alle_tief = (s.byte & alle_takte) == 0;
        if (hoch && alle_tief) {
            d.impulse.back().fallend = s.zeit;
            hoch = false;
        }
        vorher = s.byte;
    }
    return d;
}
