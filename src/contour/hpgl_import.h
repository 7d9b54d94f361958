#pragma once
#include <string>

struct Kontext;

// "&Datei" -> "&importieren" -> "Linke Datei" (side 0) / "Rechte Datei"
// (side 1): empties the side, resets the other side's pairing, asks for a
// plot file and reads it into the side.
void Datei_importieren(Kontext& k, int seite);

// The same with the file given (a file dropped onto the contour view).
void Plotdatei_importieren(Kontext& k, int seite, const std::string& pfad);

// Asks for the plot file (a cancelled dialog is reported as an error) and
// reads it into the current side.
void HPGL_Datei_oeffnen(Kontext& k);

// Names the file in the caption and as Dateipfad, then reads it.
void HPGL_Datei_uebernehmen(Kontext& k, const std::string& pfad);

// Reads the plot file named by Dateipfad into the current side: the offset
// row, one row per coordinate pair, the end row, then the contour shifted so
// that its smallest X and Y are 0. The file is read piece by piece, so its
// size does not matter. A file that cannot be read to its end leaves the
// side empty and not loaded.
void HPGL_einlesen(Kontext& k);
