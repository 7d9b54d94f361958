/*
 * Implements the text recorder. Each drawing call appends one line to text_, made of a keyword,
 * numbers written through Zahl and a colour written through Farbwert. Fill and frame share one
 * layout through Rechteck. The text keeps growing until Leeren clears it.
 */
#include "mainwindow/zeichenprotokoll.h"

#include "base/zahlen.h"

void Zeichenprotokoll::Zahl(double v)
{
    // Each number brings its own leading space, so keywords are written without a trailing one.
    text_ += ' ';
    text_ += zahl::Text(v);
}

void Zeichenprotokoll::Farbwert(Farbe f)
{
    text_ += ' ';
    // The channels are packed into one 24-bit value: r=255, g=128, b=0 gives 0xFF8000, written as
    // "ff8000" in six digits.
    text_ += zahl::Hex_Text((static_cast<unsigned>(f.r) << 16) | (static_cast<unsigned>(f.g) << 8) | f.b, 6);
}

void Zeichenprotokoll::Loeschen() { text_ += "clear\n"; }

void Zeichenprotokoll::Overlay_loeschen() { text_ += "clear-overlay\n"; }

void Zeichenprotokoll::Linie(double x1, double y1, double x2, double y2, Farbe farbe, Stiftmodus modus,
                             Linienart art)
{
    text_ += "line";
    for (double v : {x1, y1, x2, y2})
        Zahl(v);
    Farbwert(farbe);
    switch (modus) {
    case Stiftmodus::Kopieren: text_ += " copy"; break;
    case Stiftmodus::Nicht_Xor: text_ += " notxor"; break;
    case Stiftmodus::Invertieren: text_ += " invert"; break;
    }
    // The style word ends the line, so it also carries the newline.
    switch (art) {
    case Linienart::Durchgezogen: text_ += " solid\n"; break;
    case Linienart::Gepunktet: text_ += " dot\n"; break;
    case Linienart::Strich_Punkt_Punkt: text_ += " dashdotdot\n"; break;
    }
}

void Zeichenprotokoll::Rechteck(const char* wort, double x1, double y1, double x2, double y2, Farbe farbe)
{
    // The caller's word starts the line, so fill and frame differ only in this word.
    text_ += wort;
    for (double v : {x1, y1, x2, y2})
        Zahl(v);
    Farbwert(farbe);
    text_ += '\n';
}

void Zeichenprotokoll::Rechteck_fuellen(double x1, double y1, double x2, double y2, Farbe farbe)
{
    Rechteck("fill", x1, y1, x2, y2, farbe);
}

void Zeichenprotokoll::Rechteck_rahmen(double x1, double y1, double x2, double y2, Farbe farbe)
{
    Rechteck("frame", x1, y1, x2, y2, farbe);
}

void Zeichenprotokoll::Text(double x, double y, double punkte, Farbe farbe, std::string_view text)
{
    text_ += "text";
    for (double v : {x, y, punkte})
        Zahl(v);
    Farbwert(farbe);
    text_ += ' ';
    // The text comes last, so it may contain spaces.
    text_ += text;
    text_ += '\n';
}
