#pragma once
// The commands of the material and carriage dialog "Form_Maschinen_Material"
// on the texts of its five fields. The window calls them and mirrors.
#include "base/zustand/konfiguration.h"
#include "config/dialogfeld.h"

#include <array>
#include <string>
#include <vector>

struct Gemeinsamer_Zustand;

// Text1(0) .. Text1(4): the block's height, length and width, the distance
// from the left carriage to the block, the distance between the carriages.
inline constexpr int Materialfeldzahl = 5;
using Materialfelder = std::array<std::string, Materialfeldzahl>;

// The sketch has no labels; these name the fields in messages and tool tips.
const char* Materialfeld_Name(int feld);

// The kerf beside the sketch: "Schnittfuge links" and "Schnittfuge rechts"
// in mm (fields 5 and 6 when refused), and the side of open contours.
// The kerf model beside them: fixed widths or the kerf after the wire's
// speed from a table of measured points (speed in mm/min, width in mm, as the
// dialog shows numbers), the feed rule of the port, the pre-heat in seconds
// and the wire length change the preflight check lets pass, in mm.
struct Fugenfelder {
    std::array<std::string, 2> Breite;
    Fugenseite Offene_Kontur = Fugenseite::Links;
    Fugenart Modell = Fugenart::Fest;
    std::vector<std::array<std::string, 2>> Messpunkte{};
    bool Vorschub_genau = false;
    std::string Vorheizen = "0";
    std::string Drahtdehnung_max = "2";
    // Why the file's points could not be read (the table then holds them as
    // written, to be mended); empty when they could.
    std::string Messpunkte_Fehler{};
    bool operator==(const Fugenfelder&) const = default;
};
inline constexpr int Fugenfeld_links = Materialfeldzahl;
// Refused fields of the kerf model's own dialog: the table of measured
// points, the pre-heat, the wire length change.
inline constexpr int Fugenfeld_Messpunkte = Materialfeldzahl + 2;
inline constexpr int Fugenfeld_Vorheizen = Materialfeldzahl + 3;
inline constexpr int Fugenfeld_Drahtdehnung = Materialfeldzahl + 4;

// The table's rows as points, or why not (naming the row); empty rows are
// passed over. The fit itself is not judged here.
struct Fugenpunkte_Ergebnis {
    std::vector<Messpunkt> punkte;
    std::string fehler;
};
Fugenpunkte_Ergebnis Fugenpunkte_lesen(const std::vector<std::array<std::string, 2>>& tabelle);

Materialfelder Material_Dialog_laden(const Gemeinsamer_Zustand& z);
Fugenfelder Fuge_Dialog_laden(const Gemeinsamer_Zustand& z);
// "Ok": asks, and on Yes takes the five values and the kerf over, marks the
// job as changed and writes the material file and the kerf file.
Dialogausgang Material_Ok(Kontext& k, const Materialfelder& text, const Fugenfelder& fuge);
// The same with the kerf left as it is.
Dialogausgang Material_Ok(Kontext& k, const Materialfelder& text);
// Every way out, once: the contour view follows the (possibly new) block.
void Material_Dialog_schliessen(Kontext& k);
