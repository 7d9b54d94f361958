#include "support/spur_dekodierung.h"

#include "motion/achsdaten.h"

namespace {

struct Leitungen {
    int16_t richtung, takt;
};

Leitungen Leitungen_der_Achse(const Portbelegung& b, Achse a)
{
    switch (a) {
    case Achse::XL: return {b.Datenbit_1[1], b.Datenbit_2[1]};
    case Achse::YL: return {b.Datenbit_3[1], b.Datenbit_4[1]};
    case Achse::XR: return {b.Datenbit_5[1], b.Datenbit_6[1]};
    default: return {b.Datenbit_7[1], b.Datenbit_8[1]};
    }
}

} // namespace

Dekodierte_Spur Spur_dekodieren(const Gemeinsamer_Zustand& z,
                                const std::vector<Simulierter_Port::Schreibvorgang>& spur)
{
    const uint16_t daten = static_cast<uint16_t>(z.Konfig.Maschine.Portadresse);
    const Achse achsen[] = {Achse::XL, Achse::YL, Achse::XR, Achse::YR};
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
        for (Achse a : achsen) {
            const Leitungen l = Leitungen_der_Achse(z.Konfig.Belegung, a);
            if ((s.byte & l.takt) == 0 || (vorher & l.takt) != 0)
                continue;
            const bool richtung_1 = (s.byte & l.richtung) != 0;
            const bool aufwaerts = Drehrichtung(z.Konfig.Maschine, a) == 1 ? !richtung_1 : richtung_1;
            neu.schritt[a] = aufwaerts ? 1 : -1;
            d.schritte[a] += neu.schritt[a];
            steigt = true;
        }
        if (steigt) {
            neu.steigend = s.zeit;
            d.impulse.push_back(neu);
            hoch = true;
        }
        const bool alle_tief = (s.byte & (z.Konfig.Belegung.Datenbit_2[1] | z.Konfig.Belegung.Datenbit_4[1] |
                                          z.Konfig.Belegung.Datenbit_6[1] | z.Konfig.Belegung.Datenbit_8[1])) == 0;
        if (hoch && alle_tief) {
            d.impulse.back().fallend = s.zeit;
            hoch = false;
        }
        vorher = s.byte;
    }
    return d;
}
