#pragma once
#include "base/zustand.h"

// Marks a cut, a simulation or a G-code export as running for as long as it
// lives: the tables are in their prepared form until the backup is read back,
// so commands reached meanwhile through the event handling of a move or a
// message box must leave them alone.
struct Auftrag {
    explicit Auftrag(Gemeinsamer_Zustand& z) : z_(z) { z_.Bewegung.Auftrag_laeuft = true; }
    ~Auftrag() { z_.Bewegung.Auftrag_laeuft = false; }
    Auftrag(const Auftrag&) = delete;
    Auftrag& operator=(const Auftrag&) = delete;
    Gemeinsamer_Zustand& z_;
};
