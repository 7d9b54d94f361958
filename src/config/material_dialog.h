#pragma once
// The commands of the material and carriage dialog "Form_Maschinen_Material"
// on the texts of its five fields. The window calls them and mirrors.
#include "config/dialogfeld.h"

#include <array>
#include <string>

struct Gemeinsamer_Zustand;

// Text1(0) .. Text1(4): the block's height, length and width, the distance
// from the left carriage to the block, the distance between the carriages.
inline constexpr int Materialfeldzahl = 5;
using Materialfelder = std::array<std::string, Materialfeldzahl>;

// The sketch has no labels; these name the fields in messages and tool tips.
const char* Materialfeld_Name(int feld);

Materialfelder Material_Dialog_laden(const Gemeinsamer_Zustand& z);
// "Ok": asks, and on Yes takes the five values over, marks the job as
// changed and writes the material file.
Dialogausgang Material_Ok(Kontext& k, const Materialfelder& text);
// Every way out, once: the contour view follows the (possibly new) block.
void Material_Dialog_schliessen(Kontext& k);
