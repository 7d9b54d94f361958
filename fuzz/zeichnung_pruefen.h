#pragma once
// The checks both drawing readers share: a refusal names a line inside the
// file and leaves nothing; a drawing read becomes rows that a side can hold,
// in whole micrometres, or is refused in words.
#include "harness.h"

#include "contour/kurven.h"

#include <algorithm>
#include <cmath>

namespace fuzzing {

inline void Check_drawing(std::string_view text, const Zeichnung_Ergebnis& e)
{
    if (e.fehler) {
        // Line breaks as XML counts them: CR LF, LF and a lone CR.
        long zeilen = 1;
        for (size_t i = 0; i < text.size(); ++i)
            zeilen += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        if (e.fehler->zeile < 0 || e.fehler->zeile > zeilen + 1)
            Fail("refusal names a line outside the file", text);
        if (e.fehler->text.empty())
            Fail("refusal without words", text);
        if (!e.zeichnung.zuege.empty())
            Fail("refused file left pieces behind", text);
        return;
    }
    for (const Zug& z : e.zeichnung.zuege)
        for (const Kurve& k : z.teile)
            if (const auto* n = std::get_if<Nurbs>(&k); n && Nurbs_pruefen(*n))
                Fail("an inconsistent spline passed the reader", text);
    // A coarse tolerance keeps each run short; the rows' rules do not depend on it.
    const Zeichnungspunkte p = Zeichnung_in_Mikrometer(e.zeichnung, 0.5);
    if (p.fehler) {
        if (!p.punkte.empty())
            Fail("refused drawing left rows behind", text);
        return;
    }
    if (p.punkte.empty() || p.punkte.size() > static_cast<size_t>(Zeichnung_Hoechste_Punktzahl))
        Fail("row count out of range", text);
    for (const auto& [x, y] : p.punkte)
        if (!std::isfinite(x) || !std::isfinite(y) || x != std::floor(x) || y != std::floor(y) ||
            std::fabs(x) > 1e9 + 1 || std::fabs(y) > 1e9 + 1)
            Fail("row not in whole, bounded micrometres", text);
}

} // namespace fuzzing
