#pragma once
#include "base/schrittsenke.h"

// The preview's side of a cut: the moves are simulated in its drawing area,
// and its time field and wire line follow the driver.
class Vorschau_Senke final : public Vorschau_Anschluss {
public:
    void Schritte(Kontext& k, const Schrittplan& plan) override;
    void Draht_Linie_umschalten(Kontext& k) override;
    void Zeit_anzeigen(Kontext& k, const std::string& text) override;
    void Pfad_zeichnen(Kontext& k, bool an) override;
};
