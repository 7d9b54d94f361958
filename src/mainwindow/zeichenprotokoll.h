#pragma once
#include "base/zeichenflaeche.h"

#include <string>

// Records what is drawn as text, one operation per line in the order drawn:
//   clear | clear-overlay
//   line X1 Y1 X2 Y2 COLOUR MODE STYLE   (MODE copy|notxor|invert, STYLE solid|dot|dashdotdot)
//   fill X1 Y1 X2 Y2 COLOUR | frame X1 Y1 X2 Y2 COLOUR
//   text X Y POINTS COLOUR TEXT
// Coordinates in drawing units exactly as computed, in the number form of the
// cut files; colours as six lower-case hex digits RRGGBB. For the tests and
// the batch tool's pictures of a job.
class Zeichenprotokoll final : public Zeichenflaeche {
public:
    const std::string& Text() const { return text_; }
    void Leeren() { text_.clear(); }

    void Loeschen() override;
    void Overlay_loeschen() override;
    void Linie(double x1, double y1, double x2, double y2, Farbe farbe, Stiftmodus modus,
               Linienart art) override;
    void Rechteck_fuellen(double x1, double y1, double x2, double y2, Farbe farbe) override;
    void Rechteck_rahmen(double x1, double y1, double x2, double y2, Farbe farbe) override;
    void Text(double x, double y, double punkte, Farbe farbe, std::string_view text) override;
    void Groesse_setzen(double, double) override {}

private:
    void Rechteck(const char* wort, double x1, double y1, double x2, double y2, Farbe farbe);
    void Zahl(double v);
    void Farbwert(Farbe f);
    std::string text_;
};
