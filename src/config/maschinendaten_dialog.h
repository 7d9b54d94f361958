#pragma once
// The commands of the fixed machine data dialog "Form_Maschinendaten" on the
// texts and choices of its controls. The window calls them and mirrors.
#include "base/achsen.h"
#include "config/dialogfeld.h"

#include <array>
#include <string>

inline constexpr int Maschinendatenfeldzahl = 20;

struct Maschinendatenfelder {
    // Text1(0) .. Text1(19); see Maschinendatenfeld_Name for which is which.
    std::array<std::string, Maschinendatenfeldzahl> Text1;
    bool Option10 = false;        // "Ausgabe Form" unipolar; else Option9, bipolar
    Achswerte<bool> Links{};      // "Drehrichtung" "links" chosen; else "rechts"
    std::array<bool, 3> Check1{}; // wire, boost, sleep negated
    // "Maschinenanschluss": the parallel port, or a GRBL board on a serial
    // device at a baud rate.
    bool Grbl = false;
    std::string Grbl_Geraet;
    std::string Grbl_Baud;
};

// The refused field numbers of the connection, after the twenty Text1 fields.
inline constexpr int Feld_Grbl_Geraet = Maschinendatenfeldzahl;
inline constexpr int Feld_Grbl_Baud = Maschinendatenfeldzahl + 1;

// The field's label, with the carriage where two frames share it.
const char* Maschinendatenfeld_Name(int feld);

// The controls as the data stand. The check boxes act as they are set, which
// changes nothing. The step counts are the real ones, also while the preview
// simulates with fewer.
Maschinendatenfelder Maschinendaten_Dialog_laden(Kontext& k);
// A check box takes effect at once, confirmed or not: the inversion of wire
// (0), boost (1) or sleep (2).
void Maschinendaten_Check_geklickt(Kontext& k, int box, bool an);
// The left carriage's travel follows the right one's.
void Maschinendaten_Feld_verlassen(Maschinendatenfelder& f, int feld);

// A key typed into a field: Enter sends the focus to "&OK" and, like every
// key, passes the key filter (so it is not inserted).
struct Feldtaste {
    int Taste;           // what the field receives; 0 nothing
    bool Fokus_auf_OK;
};
Feldtaste Maschinendaten_Taste(int taste);

// "&OK": asks, and on Yes takes everything over, shows or hides "Init",
// announces the port address and writes the machine data file; the window
// then has the control byte written and closes.
Dialogausgang Maschinendaten_OK(Kontext& k, const Maschinendatenfelder& f);
// Every way out, once: the main window shows what changed.
void Maschinendaten_Dialog_schliessen(Kontext& k);
