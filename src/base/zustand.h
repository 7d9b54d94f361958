#pragma once
#include "base/zustand/ansichtzustand.h"
#include "base/zustand/bewegungszustand.h"
#include "base/zustand/grblzustand.h"
#include "base/zustand/konfiguration.h"
#include "base/zustand/konturzustand.h"
#include "base/zustand/manuellzustand.h"
#include "base/zustand/portzustand.h"
#include "base/zustand/vorschauzustand.h"

// The one record of the program's state, alive from start to end. Each group
// belongs to one subsystem; others read it or go through its operations.
#ifndef PRUEF_KONFIG
#define PRUEF_KONFIG
#define PRUEF_PORT
#define PRUEF_BEWEGUNG
#define PRUEF_MANUELL
#define PRUEF_KONTUR
#define PRUEF_VORSCHAU
#define PRUEF_ANSICHT
#define PRUEF_GRBL
#endif
struct Gemeinsamer_Zustand {
    PRUEF_KONFIG Konfiguration Konfig;
    PRUEF_PORT Portzustand Port;
    PRUEF_BEWEGUNG Bewegungszustand Bewegung;
    PRUEF_MANUELL Manuellzustand Manuell;
    PRUEF_KONTUR Konturzustand Kontur;
    PRUEF_VORSCHAU Vorschauzustand Vorschau;
    PRUEF_ANSICHT Ansichtzustand Ansicht;
    PRUEF_GRBL Grblzustand Grbl;
};

// A job runs or a move is under way: a command reached through the event
// handling of a move must neither start a job nor touch the job's tables.
inline bool Maschine_beschaeftigt(const Gemeinsamer_Zustand& z)
{
    return z.Bewegung.Auftrag_laeuft || z.Bewegung.Fahrten > 0;
}
