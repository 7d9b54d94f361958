#pragma once
#include "mainwindow/zeichenprotokoll.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

// One entry of the drawing record, read back: "line", "text", "clear" or
// "clear-overlay". A text keeps its x, y and size in x1, y1, x2.
struct Eintrag {
    std::string art;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string farbe;  // RRGGBB
    std::string modus;  // copy | notxor | invert
    std::string text;
};

inline std::vector<Eintrag> Lesen(const std::string& protokoll)
{
    std::vector<Eintrag> v;
    std::istringstream zeilen(protokoll);
    std::string zeile;
    while (std::getline(zeilen, zeile)) {
        std::istringstream s(zeile);
        Eintrag e;
        s >> e.art;
        if (e.art == "line") {
            std::string stil;
            s >> e.x1 >> e.y1 >> e.x2 >> e.y2 >> e.farbe >> e.modus >> stil;
        } else if (e.art == "text") {
            s >> e.x1 >> e.y1 >> e.x2 >> e.farbe;
            std::getline(s, e.text);
            if (!e.text.empty() && e.text[0] == ' ')
                e.text.erase(0, 1);  // the separator, not the text's own blank
        }
        v.push_back(e);
    }
    return v;
}

inline bool Gleich(double a, double b) { return std::fabs(a - b) < 1e-6; }

inline bool Gleiche_Linie(const Eintrag& a, const Eintrag& b)
{
    return a.art == "line" && b.art == "line" && Gleich(a.x1, b.x1) && Gleich(a.y1, b.y1) && Gleich(a.x2, b.x2) &&
           Gleich(a.y2, b.y2) && a.farbe == b.farbe && a.modus == b.modus;
}

// The preview's geometry worked out from the window's proportions, for a
// screen of the given size in pixels (15 twips each) and a block.
struct Erwartete_Geometrie {
    double W, H, xL, yL, xR, yR, k, M, B, T, d, n;

    Erwartete_Geometrie(int breite_px, int hoehe_px, double blockbreite, double blockhoehe)
    {
        W = breite_px * 15.0;
        H = hoehe_px * 15.0;
        xL = 0.14 * W;
        yL = 0.72 * H;
        xR = 0.097 * W;
        yR = 0.54 * H;
        // 0.86 W times 15/16 for 600 mm.
        k = 0.86 * W * 15 / 16 / 600;
        M = std::min(600 / blockbreite, 250 / blockhoehe);
        B = blockbreite * k * M;
        T = blockhoehe * k * 0.96 * M;
        d = 50 * k * M;
        n = blockbreite / 50;
    }
};

// A job of two small rectangles, saved under a file name, so that the cut
// driver runs it without asking anything.
inline void Rechtecke_laden(Pruefstand& p) { p.Rechteckjob_laden(); }
