#pragma once

struct Gemeinsamer_Zustand;
struct Kontext;

// The fixed geometry of the preview's oblique view, in twips of the drawing
// area (origin top left, y down) for a screen of W by H twips.
struct Vorschaugeometrie {
    double W = 0, H = 0;
    double xL = 0, yL = 0;  // left carriage's origin: front lower left corner of the block
    double xR = 0, yR = 0;  // right carriage's origin: rear lower left corner
    double k = 0;           // twips per millimetre before the scale
    double M = 1;           // Vorschau_Massstab
    double B = 0, T = 0;    // the block's width and height on the screen
    double d = 0;           // 50 mm on the screen: one ruler step
    double n = 0;           // ruler steps, not rounded
};

// The geometry for the current block. A block width or height of 0 or below
// has no scale; the scale is then 1 and `gueltig` false.
Vorschaugeometrie Vorschaugeometrie_berechnen(const Gemeinsamer_Zustand& z, bool* gueltig = nullptr);

// Draws the block, floor grid and ruler into the drawing area's picture and
// sets `Vorschau_Massstab`. For a block without a size, a notice instead.
void Szene_zeichnen(Kontext& k);
