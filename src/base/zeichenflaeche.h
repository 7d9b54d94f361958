#pragma once
#include <cstdint>
#include <string_view>

// A colour as red, green, blue.
struct Farbe {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Farbe&) const = default;
};

// How a line's pixels combine with what is there: copied; the complement of
// (pen xor background), so drawing the same line twice restores the
// background; or the background inverted, whatever the pen.
enum class Stiftmodus { Kopieren, Nicht_Xor, Invertieren };
enum class Linienart { Durchgezogen, Gepunktet, Strich_Punkt_Punkt };
// Where the primitives draw: the picture, or the overlay above it that can be
// cleared without touching the picture.
enum class Zeichenebene { Bild, Overlay };

// The drawing surface of the contour view and the preview: a persistent
// image with an overlay on top, addressed in drawing units (twips of the
// unzoomed picture, origin top left, y down). The window shows it, tests and
// the batch tool record or render it.
class Zeichenflaeche {
public:
    virtual ~Zeichenflaeche() = default;
    // Clears the image; the overlay stays.
    virtual void Loeschen() = 0;
    virtual void Overlay_loeschen() = 0;
    virtual void Linie(double x1, double y1, double x2, double y2, Farbe farbe, Stiftmodus modus,
                       Linienart art) = 0;
    virtual void Rechteck_fuellen(double x1, double y1, double x2, double y2, Farbe farbe) = 0;
    virtual void Rechteck_rahmen(double x1, double y1, double x2, double y2, Farbe farbe) = 0;
    // The text's top left corner at (x, y).
    virtual void Text(double x, double y, double punkte, Farbe farbe, std::string_view text) = 0;
    // The picture's size in drawing units of the unzoomed picture; the
    // picture area is resized with it.
    virtual void Groesse_setzen(double breite, double hoehe) = 0;
    // The part of the picture shown from now on, stretched over the whole
    // picture area (the view window of the zoom commands). What is drawn
    // afterwards is drawn at that scale, so marks grow with the zoom.
    virtual void Ausschnitt_setzen(double /*links*/, double /*oben*/, double /*breite*/, double /*hoehe*/) {}
    // The layer the following primitives draw into; the picture at first. In
    // the overlay, the not-xor and invert modes work on what is seen there,
    // the overlay's own pixels or the picture's below them.
    virtual void Ebene_waehlen(Zeichenebene) {}
};

// Draws nothing: for runs without a view.
class Leere_Zeichenflaeche final : public Zeichenflaeche {
public:
    void Loeschen() override {}
    void Overlay_loeschen() override {}
    void Linie(double, double, double, double, Farbe, Stiftmodus, Linienart) override {}
    void Rechteck_fuellen(double, double, double, double, Farbe) override {}
    void Rechteck_rahmen(double, double, double, double, Farbe) override {}
    void Text(double, double, double, Farbe, std::string_view) override {}
    void Groesse_setzen(double, double) override {}
};
