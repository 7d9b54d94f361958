// What a GRBL board sends, as arbitrary bytes in arbitrary pieces: the
// controller never counts more answers than it sent lines, keeps room in
// the board's buffer once nothing is open, and never reads a position that
// is not a number.
#include "harness.h"

#include "motion/grbl_steuerung.h"
#include "platform/grbl_leitung.h"

#include <cmath>
#include <deque>

namespace {

// Hands the input over in pieces whose sizes the input's first bytes choose.
class Fuzzleitung final : public Grbl_Leitung {
public:
    explicit Fuzzleitung(std::string_view daten) : rest_(daten) {}
    bool Senden(std::string_view) override { return true; }
    std::string Empfangen(int) override
    {
        if (rest_.empty())
            return {};
        const size_t n = std::min<size_t>(rest_.size(), 1 + static_cast<unsigned char>(rest_.front()) % 97);
        std::string stueck(rest_.substr(0, n));
        rest_.remove_prefix(n);
        return stueck;
    }
    bool Offen() const override { return true; }
    std::string Beschreibung() const override { return "fuzz"; }
    bool Leer() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzleitung leitung(fuzzing::AsText(data, size));
    Simulierte_Uhr uhr;
    Grbl_Steuerung g(leitung, uhr);
    size_t gesendet = 0;
    for (const char* zeile : {"G21", "G90", "G1 X1 Y2 Z3 A4 F300", "M3 S1000", "G1 X5 Y6 Z7 A8 F80", "M5"}) {
        if (g.Passt(zeile) && g.Zeile_senden(zeile))
            ++gesendet;
    }
    while (!leitung.Leer()) {
        g.Abholen(0);
        if (g.Offene_Zeilen() > gesendet)
            fuzzing::Fail("more lines open than were sent");
        if (g.Beantwortet() > gesendet)
            fuzzing::Fail("more answers counted than lines sent");
        if (!g.Passt("") && g.Offene_Zeilen() == 0)
            fuzzing::Fail("an empty buffer has no room");
        for (const auto& lage : {g.Maschinenposition(), g.Arbeitsposition()})
            if (lage)
                for (double v : *lage)
                    if (std::isnan(v))
                        fuzzing::Fail("position not a number");
        g.Vorschub_Override_setzen(150);
    }
    return 0;
}
