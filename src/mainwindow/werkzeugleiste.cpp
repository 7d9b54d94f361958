/*
 * Runs the main window's own commands on the shared state. BTN_Klick validates a button number,
 * resets the view's pointer and edit state, then calls the matching entry of the Befehle table.
 * Speed_Manuell steps the speed factor and writes its percentage text for display. The two toggles
 * flip a view flag and redraw. Vorschau_2D cycles the view kind through three states and draws
 * whatever the new state needs.
 */
#include "mainwindow/werkzeugleiste.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/punktbearbeitung.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/objekt_bearbeiten.h"
#include "mainwindow/punktwahl.h"
#include "motion/portausgabe.h"
#include "motion/schneiden.h"

#include <algorithm>
#include <cmath>

namespace {

// The buttons' commands, by number.
void (*const Befehle[15])(Kontext&) = {
    Material_Anzeigen_umschalten,    // 0
    Objekt_drehen,                   // 1
    Objekt_spiegeln,                 // 2
    Objekt_skalieren,                // 3
    Schneiderichtung_aendern,        // 4
    Objekt_anfang_aendern,           // 5
    Punkt_loeschen,                  // 6
    Punkt_einfuegen,                 // 7
    Punkt_verschieben,               // 8
    Stuetzstellen_Anzeige_umschalten,  // 9
    Zoom_mit_Maus,                   // 10
    Zoom_minus_Mitte,                // 11
    Zoom_auf_Objekt,                 // 12
    Ansicht_gesamt,                  // 13
    Motoren_stromlos,                // 14
};

} // namespace

void BTN_Klick(Kontext& k, int nummer)
{
    // Only the 15 entries of Befehle are valid; any other number returns without touching the
    // state.
    if (nummer < 0 || nummer > 14)
        return;
    Ansichtzustand& a = k.z.Ansicht;
    // The reset comes before the command, so every command starts with no zoom pointer, input mode
    // or edit mode left active.
    a.Zoomzeiger = false;
    a.Eingabemodus_beenden();
    a.Bearbeitungsmodus = Bearbeitung::Keine;
    Befehle[nummer](k);
}

void Speed_Manuell(Kontext& k, int nummer)
{
    if (nummer != 0 && nummer != 1)
        return;
    // Button 0 passes true and button 1 passes false.
    Geschwindigkeit_stufen(k.z.Bewegung, nummer == 0);
    const double f = k.z.Bewegung.Geschwindigkeitsfaktor;
    // Fifteen digits, so that twenty steps of 0.05 read 200 and not 199.99...
    k.z.Ansicht.Geschwindigkeit_Text = zahl::Text(zahl::Runden_Stellen(f * 100, 15 - 3)) + " %";
}

void Material_Anzeigen_umschalten(Kontext& k)
{
    // The flag only affects drawing, so the whole picture is drawn again at once.
    k.z.Ansicht.Material_Anzeigen = !k.z.Ansicht.Material_Anzeigen;
    Bild_zeichnen(k);
}

void Stuetzstellen_Anzeige_umschalten(Kontext& k)
{
    k.z.Ansicht.Stuetzstellen_Anzeige = !k.z.Ansicht.Stuetzstellen_Anzeige;
    Bild_zeichnen(k);
}

void Vorschau_2D(Kontext& k)
{
    Ansichtsart& t = k.z.Ansicht.Tabellenansicht;
    // Entering the table view draws nothing. The carriage path and the contour are drawn when
    // their views are entered.
    switch (t) {
    case Ansichtsart::Kontur: t = Ansichtsart::Tabelle; break;
    case Ansichtsart::Tabelle:
        t = Ansichtsart::Schlittenbahn;
        Schlittenbahn_zeichnen(k);
        break;
    case Ansichtsart::Schlittenbahn:
        t = Ansichtsart::Kontur;
        Bild_zeichnen(k);
        break;
    }
}
