#include "mainwindow/bildsteuerung.h"

#include "app/kontext.h"

// The drawing itself comes with the contour view; until then the window is
// only told to show the (empty) picture again.
void Bild_zeichnen(Kontext& k)
{
    k.anz.Bild_anzeigen();
}

void Bild_loeschen(Kontext& k)
{
    k.anz.Bild_anzeigen();
}
