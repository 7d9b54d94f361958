#pragma once
// The main window on a bench, connected and shown, as a dialog test starts.
#include "mainwindow/ui/hauptprog.h"
#include "support/pruefstand.h"

struct Hauptfensterstand {
    Hauptprog fenster;
    Pruefstand p{&fenster, &fenster.Zeichnung()};

    Hauptfensterstand()
    {
        fenster.Verbinden(p.k);
        fenster.show();
    }
};
