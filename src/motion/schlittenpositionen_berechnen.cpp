/*
 * Maps the left and right contour faces of the block onto the planes of the left and right
 * carriages. It extends the line through each pair of face points and truncates the result. Row 0
 * holds each side's offset: it is added to every later row, and its own output stays 0.
 */
#include "base/zustand/konfiguration.h"
#include "motion/schnitt_vorbereiten.h"

#include <algorithm>
#include <cmath>

void Schlittenpositionen_berechnen(const Konturtabelle& links, const Konturtabelle& rechts,
                                   const Materialdaten& m, Schlittenlisten& x, Schlittenlisten& y)
{
    // The merge leaves both sides with the same rows; the left side's count
    // rules, never reading past the right side's end.
    const int n = std::min(links.Zeilen(), rechts.Zeilen());
    const double lage = m.Materiallage;
    // This is the distance from the right face of the block to the right carriage.
    const double ueberstand = static_cast<double>(m.Schlittenabstand - m.Materiallage) - m.Blocklaenge;
    for (int s = 0; s < 2; ++s) {
        x[s].assign(n, 0.0);
        y[s].assign(n, 0.0);
    }
    const auto projizieren = [&](double links_fl, double rechts_fl, double& links_sch, double& rechts_sch) {
        // For example, with Blocklaenge 100, lage 50, a left point at 10 and a right point at 20:
        // 10 + (10 - 20) * 50 / 100 = 5.
        links_sch = std::trunc(links_fl + (links_fl - rechts_fl) * lage / m.Blocklaenge);
        rechts_sch = std::trunc(rechts_fl + (rechts_fl - links_fl) * ueberstand / m.Blocklaenge);
    };
    for (int r = 1; r < n; ++r) {
        projizieren(links.X[r] + links.X[0], rechts.X[r] + rechts.X[0], x[0][r], x[1][r]);
        projizieren(links.Y[r] + links.Y[0], rechts.Y[r] + rechts.Y[0], y[0][r], y[1][r]);
    }
}
