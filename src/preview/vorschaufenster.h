#pragma once

struct Kalibrierschnitt;
struct Kontext;

// The commands of the preview window "Kontrollaus". The window calls them
// and then mirrors the preview's record; none of them runs while a cut or
// simulation is under way (they would then be reached from its messages).

// The menu item "Daten schneiden Vorschau": moves are simulated from now on,
// and the window is opened.
void Daten_schneiden_Vorschau(Kontext& k);
// The calibration dialog's "Simulieren": the window as for the job, but it
// simulates and cuts this calibration cut until it closes or the menu item
// opens it for the job again.
void Kalibrierschnitt_Vorschau(Kontext& k, const Kalibrierschnitt& kalibrierung);
// Each time the window is created: the drawing area for the screen, the
// block values, the wire state, the step counts reduced, the scene.
void Vorschau_laden(Kontext& k);
// Each time the window becomes active after another window of the program:
// the scene again and the silent automatic pass.
void Vorschau_aktiviert(Kontext& k);
// One pass of the job driver in the window.
void nochmal_Vorschau(Kontext& k);
void HScroll1_geaendert(Kontext& k, int wert);
void Vorschau_langsam(Kontext& k);
void Vorschau_schnell(Kontext& k);
// "Daten schneiden": the real cut, with its messages.
void Vorschau_Daten_schneiden(Kontext& k);
// "Material und Maschinendaten ändern": the drawing area cleared and the
// material dialog opened; when it closes, the window is activated again.
void Vorschau_Material_aendern(Kontext& k);
// "Zurück" and every other way of closing the window: the real step counts
// and real output again. False while a pass runs; the window then stays.
bool Vorschau_zurueck(Kontext& k);
// The time since `Startzeit` as "hh:mm:ss" in the preview time field.
void Vorschauzeit_anzeigen(Kontext& k);
