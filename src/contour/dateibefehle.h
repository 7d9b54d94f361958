#pragma once

#include <string>

struct Kontext;

// The commands of the menu "&Datei" that work on cut files.

// Unsaved changes: asks whether to save them first (Ja saves under a chosen
// name, Nein discards, Abbrechen keeps everything as it is). True when the
// command that asked may go on: nothing unsaved, discarded, or saved.
bool Ungespeichertes_klaeren(Kontext& k);
// The same before an import replaces one side: asked only when that side
// holds a contour (importing the second side of a new job asks nothing).
bool Ersetzen_klaeren(Kontext& k, int seite);

// "&Neu": both tables emptied and the block geometry reset, after the
// question about unsaved changes.
void M_Neu(Kontext& k);
// "&Öffnen": after the question about unsaved changes, a cut file chosen in
// the dialog replaces tables and geometry.
void M_oefnen(Kontext& k);
// A cut file named without a dialog: from "Zuletzt geöffnet" or the
// command line. As "&Öffnen" after its dialog, except that a file that is
// not there is said ("Die Datei ... wurde nicht gefunden.") before anything
// is asked or emptied.
enum class Oeffnen_Ergebnis { Gelesen, Nicht_gelesen, Fehlt };
Oeffnen_Ergebnis Schnittdatei_oeffnen(Kontext& k, const std::string& pfad);
// "&speichern": writes the cut file last opened or saved; without one (or
// without both sides loaded) it is "speichern &unter".
void M_speichern(Kontext& k);
// "speichern &unter": writes both sides to a cut file chosen in the dialog;
// a name without extension gets ".sto".
void M_speichern_unter(Kontext& k);
// The same; true when the chosen file was written.
bool Speichern_unter(Kontext& k);
// "Beenden" and the window's close box: the question about unsaved changes,
// then the end of the program, unless the user cancelled or the save failed.
void Beenden_mit_Rueckfrage(Kontext& k);
