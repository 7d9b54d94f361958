#pragma once
#include "base/achsen.h"

#include <array>
#include <string>

// Where the jog window is to put the keyboard focus the next time it shows
// the record: on "Verfahren", in the first distance field, or on the window
// itself, where the jog keys act.
enum class Manuell_Fokus { Keiner, Verfahren, Text1, Fenster };

// The jog window "Manuell Verfahren" as it is to be shown. The motion
// subsystem owns it; the window mirrors it and hands back only what the user
// typed into the distance fields. Whether both carriages move together is
// motion state (Bewegung.Parallel_fahren).
struct Manuellzustand {
    bool Fenster_offen = false;
    bool Zeitgeber_an = false;          // Timer1, refreshing the positions
    bool Schneiden = false;             // Option4 "Schneiden" chosen, else Option3 "Positionieren"
    bool Rechte_Seite_aktiv = false;    // frame "rechte Seite" with its fields and buttons
    // Text1..Text4: left X, left Y, right X, right Y in mm, as typed.
    std::array<std::string, 4> Abstand{"0", "0", "0", "0"};
    // Label17..Label20: the positions of XR, YR, XL, YL in mm.
    Achswerte<std::string> Position_Text{"0", "0", "0", "0"};
    // Command9, the wire switch: its caption and whether it shows red (the
    // wire is on) rather than green.
    std::string Draht_Text = "Schneidedraht Ein";
    bool Draht_rot = false;
    Manuell_Fokus Fokus = Manuell_Fokus::Keiner;
    // Moves started from the window and not yet ended; a jog started inside
    // a running one counts twice.
    int Laufende_Fahrten = 0;
};
