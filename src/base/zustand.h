#pragma once
#include "base/zustand/ansichtzustand.h"
#include "base/zustand/bewegungszustand.h"
#include "base/zustand/konfiguration.h"
#include "base/zustand/konturzustand.h"
#include "base/zustand/portzustand.h"
#include "base/zustand/vorschauzustand.h"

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
