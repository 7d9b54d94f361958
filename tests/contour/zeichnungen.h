#pragma once
// What the tests of the drawing readers share: the rows a reader's result
// gives, and how far a point lies from rows.
#include "contour/kurven.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using Punkte = std::vector<std::pair<double, double>>;

// The rows of a drawing read without complaint, not yet moved.
inline Punkte Zeilen_aus(const Zeichnung_Ergebnis& e, double tol)
{
    EXPECT_FALSE(e.fehler) << e.fehler->zeile << ": " << e.fehler->text;
    const Zeichnungspunkte p = Zeichnung_in_Mikrometer(e.zeichnung, tol);
    EXPECT_FALSE(p.fehler) << *p.fehler;
    return p.punkte;
}

// The distance of (px, py) from the polyline through the rows.
inline double Abstand_zum_Zug(double px, double py, const Punkte& zug)
{
    if (zug.size() == 1)
        return std::hypot(px - zug[0].first, py - zug[0].second);
    double m = HUGE_VAL;
    for (size_t i = 0; i + 1 < zug.size(); ++i) {
        const double sx = zug[i + 1].first - zug[i].first, sy = zug[i + 1].second - zug[i].second;
        const double ll = sx * sx + sy * sy;
        const double t = ll > 0 ? std::clamp(((px - zug[i].first) * sx + (py - zug[i].second) * sy) / ll, 0.0, 1.0) : 0;
        m = std::min(m, std::hypot(zug[i].first + t * sx - px, zug[i].second + t * sy - py));
    }
    return m;
}
