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
struct Gemeinsamer_Zustand {
    Konfiguration Konfig;
    Portzustand Port;
    Bewegungszustand Bewegung;
    Manuellzustand Manuell;
    Konturzustand Kontur;
    Vorschauzustand Vorschau;
    Ansichtzustand Ansicht;
    Grblzustand Grbl;
};

// The preview simulates with 5 steps per motor turn. These keep the real
// counts in the preview's record meanwhile, so that whoever drives the
// machine next, the preview's own cut or any other command, has them back.
inline void Vollsteps_reduzieren(Gemeinsamer_Zustand& z, int16_t schritte)
{
    if (!z.Vorschau.Vollsteps_reduziert) {
        z.Vorschau.Vollsteps_Sicherung = z.Konfig.Maschine.Vollsteps;
        z.Vorschau.Vollsteps_reduziert = true;
    }
    for (Achse a : Achsreihenfolge)
        z.Konfig.Maschine.Vollsteps[a] = schritte;
}

inline void Vollsteps_zuruecksetzen(Gemeinsamer_Zustand& z)
{
    if (!z.Vorschau.Vollsteps_reduziert)
        return;
    z.Konfig.Maschine.Vollsteps = z.Vorschau.Vollsteps_Sicherung;
    z.Vorschau.Vollsteps_reduziert = false;
}

// The machine's real step counts, wherever they are kept at the moment: in
// the preview's record while it simulates with fewer, else in the machine
// data. What the user reads, enters and saves are always these.
inline Achswerte<int16_t>& Vollsteps_der_Maschine(Gemeinsamer_Zustand& z)
{
    return z.Vorschau.Vollsteps_reduziert ? z.Vorschau.Vollsteps_Sicherung : z.Konfig.Maschine.Vollsteps;
}

inline const Achswerte<int16_t>& Vollsteps_der_Maschine(const Gemeinsamer_Zustand& z)
{
    return z.Vorschau.Vollsteps_reduziert ? z.Vorschau.Vollsteps_Sicherung : z.Konfig.Maschine.Vollsteps;
}

// A job runs or a move is under way: a command reached through the event
// handling of a move must neither start a job nor touch the job's tables.
inline bool Maschine_beschaeftigt(const Gemeinsamer_Zustand& z)
{
    return z.Bewegung.Auftrag_laeuft || z.Bewegung.Fahrten > 0;
}
