#pragma once
#include "config/konfiguration.h"
#include "contour/konturzustand.h"
#include "mainwindow/ansichtzustand.h"
#include "motion/bewegungszustand.h"
#include "motion/portzustand.h"
#include "preview/vorschauzustand.h"

// The one record of the program's state, alive from start to end. Each group
// belongs to one subsystem; others read it or go through its operations.
struct Gemeinsamer_Zustand {
    Konfiguration Konfig;
    Portzustand Port;
    Bewegungszustand Bewegung;
    Konturzustand Kontur;
    Vorschauzustand Vorschau;
    Ansichtzustand Ansicht;
};
