#pragma once
#include "base/schrittsenke.h"

// The preview's side of a cut: its time field and path switch in the record.
// The simulated steps and their drawing come with the preview window; until
// then a move sent here changes nothing.
class Vorschau_Senke final : public Vorschau_Anschluss {
public:
    void Schritte(Kontext&, const Schrittplan&) override {}
    void Zeit_anzeigen(Kontext& k, const std::string& text) override;
    void Pfad_zeichnen(Kontext& k, bool an) override;
};
