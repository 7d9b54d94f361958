#pragma once
#include "base/achsen.h"
#include "base/zustand/kalibrierschnitt.h"
#include "base/zeichenflaeche.h"

#include <cstdint>
#include <optional>
#include <string>

// One carriage of the simulation: where its wire end stands and where its
// path was last drawn, in twips of the drawing area.
struct Simulierter_Schlitten {
    double u = 0, v = 0;              // X and Y in half-steps (a step moves 2)
    double p = 0, q = 0;              // the screen offsets from the base point, whole twips
    double Letzter_X = 0, Letzter_Y = 0;  // where the path was last drawn; 0 = unset
    int16_t Schrittvorzeichen = 0;    // last change of u or v, 0 after a segment
    bool Begonnen = false;            // false: the next step starts from u = v = 0
};

// The preview window "Kontrollaus" and its simulation. The window mirrors the
// texts; the preview subsystem owns every member.
struct Vorschauzustand {
    bool Fenster_offen = false;
    bool Pfad_zeichnen = false;  // the steps leave a path in the drawing
    bool Trockenlauf = false;    // the automatic pass: no messages, no wire line, no pause
    void Trockenlauf_beenden() { Trockenlauf = false; }
    int16_t Zeichenintervall = 15;      // steps between two redraws of the wire line
    int16_t Verzoegerung_Vorschau = 0;  // pause per step, 0..200 (200 minus the slider)

    // The drawing area, in twips: the screen's width and height.
    double W = 0, H = 0;
    double Vorschau_Massstab = 1;
    bool Szene_unmoeglich = false;  // a block size of 0 or below: no scene
    // While set, the window simulates and cuts this calibration cut instead
    // of the job.
    std::optional<Kalibrierschnitt> Kalibrierung;

    // Simulation: [0] left carriage, [1] right carriage.
    Simulierter_Schlitten Schlitten[2];
    int16_t Zeichenzaehler = 0;              // redraw counter, never reset
    double Draht_x1 = 0, Draht_y1 = 0, Draht_x2 = 0, Draht_y2 = 0;  // the wire line's ends
    Farbe Drahtfarbe{200, 200, 200};
    // The wire line as it stands in the drawing: drawn in this pass, and in
    // which colour, so erasing it draws the very same line again.
    bool Drahtlinie_sichtbar = false;
    Farbe Drahtlinie_Farbe{200, 200, 200};
    int16_t Gezeigter_Drahtzustand = -1;     // -1 before the first display
    uint64_t Ereignisse_zugelassen = 0;      // steady clock when events last ran in a pass

    // What the window shows.
    std::string Drahtzustand_Text;          // Label24: "Schneidestrom aus" / "Schneidestrom ein"
    bool Drahtzustand_rot = false;          // Label24's red background (wire on), else white
    int16_t Verzoegerungsregler = 200;      // HScroll1, the simulation's speed slider, 0..200
    std::string Verzoegerungsregler_Text = "200";  // Label4, the slider's value
    std::string Blockhoehe_Text, Blockbreite_Text, Blocklaenge_Text;  // Label15, Label16, Label17
    std::string Vorschauzeit_Text = "00:00:00";     // Label29, the preview time
    std::string Bearbeitungszeit_Text = "00:00:00"; // Label31, the processing time or the estimate
};
