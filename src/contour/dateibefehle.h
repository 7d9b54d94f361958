#pragma once

struct Kontext;

// The commands of the menu "&Datei" that work on cut files.

// "&Neu": both tables emptied and the block geometry reset, without asking.
void M_Neu(Kontext& k);
// "&Öffnen": a cut file chosen in the dialog replaces tables and geometry.
void M_oefnen(Kontext& k);
// "&speichern": writes the cut file last opened or saved; without one (or
// without both sides loaded) it is "speichern &unter".
void M_speichern(Kontext& k);
// "speichern &unter": writes both sides to a cut file chosen in the dialog.
void M_speichern_unter(Kontext& k);
// The same; true when the chosen file was written.
bool Speichern_unter(Kontext& k);
// "Beenden" and the window's close box: offers to save unsaved changes, then
// ends the program whatever the answer.
void Beenden_mit_Rueckfrage(Kontext& k);
