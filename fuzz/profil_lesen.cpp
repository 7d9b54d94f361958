// The airfoil coordinate reader on arbitrary text: it either refuses with a
// line inside the text, or gives a profile that a side can hold, in the
// chord's range, finite, its nose between the two surfaces.
#include "harness.h"

#include "contour/profil_import.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzzing::AsText(data, size);
    const Profil_Ergebnis e = Profil_lesen(text);
    const Profil& p = e.profil;
    if (e.fehler) {
        const long zeilen = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (e.fehler->zeile < 1 || e.fehler->zeile > zeilen + 1)
            fuzzing::Fail("refusal names a line outside the file");
        if (!p.x.empty() || !p.y.empty())
            fuzzing::Fail("refused file left points behind");
        return 0;
    }
    if (p.x.size() != p.y.size() || p.x.size() < 3 || p.x.size() > static_cast<size_t>(Profil_Hoechste_Punktzahl))
        fuzzing::Fail("point count out of range");
    for (size_t i = 0; i < p.x.size(); ++i)
        if (!std::isfinite(p.y[i]) || !(p.x[i] >= -0.01 && p.x[i] <= 1.01))
            fuzzing::Fail("coordinate out of range");
    const size_t vorn = static_cast<size_t>(std::min_element(p.x.begin(), p.x.end()) - p.x.begin());
    if (vorn == 0 || vorn + 1 == p.x.size())
        fuzzing::Fail("nose at an end: one surface only");
    // Whole micrometres at the largest chord, finite.
    Profilvorgaben v;
    v.Sehne_mm = 100000;
    v.Verwindung_Grad = 45;
    v.Dicke_Prozent = 1000;
    for (const auto& [x, y] : Profil_in_Mikrometer(p, v))
        if (!std::isfinite(x) || !std::isfinite(y) || x != std::floor(x) || y != std::floor(y))
            fuzzing::Fail("micrometres not whole and finite");
    return 0;
}
