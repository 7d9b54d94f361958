#pragma once

struct Kontext;

// The main window's own commands beside the menu: the toolbar, the speed
// buttons, the two display toggles and the view cycle "Vorschau 2D".

// A toolbar button, 0..14: the pointer back to the cross, any half-finished
// edit ended, then the button's command. So a button never leaves an edit
// half done, whatever the same command does from the menu.
void BTN_Klick(Kontext& k, int nummer);

// "+" (0) and "-" (1): the speed factor by 0.05 within 0.5..2, shown in
// percent. It acts on the next step of a running move.
void Speed_Manuell(Kontext& k, int nummer);

// "Material Anzeigen" and "Stützstellen anzeihen": check mark inverted, view
// redrawn.
void Material_Anzeigen_umschalten(Kontext& k);
void Stuetzstellen_Anzeige_umschalten(Kontext& k);

// "Vorschau 2D": contour view → table view → carriage path view → contour view.
void Vorschau_2D(Kontext& k);
