#pragma once
#include "base/kontext.h"
#include "preview/vorschau_senke.h"

// The record and every seam of one run, put together in this one place. The
// caller hands in what differs between the desktop program, the batch tool,
// the tests and the benchmarks (dialogs, windows, port, clock, drawing
// surfaces); what is the same everywhere is built here.
class Programmumgebung {
public:
    // Without drawing surfaces of its own, the run draws nothing.
    Programmumgebung(Bedienung& bed, Anzeige& anz, Port& port, Uhr& uhr, Zeichenflaeche* bild = nullptr,
                     Zeichenflaeche* vorschaubild = nullptr)
        : k{z,
            bed,
            anz,
            port,
            uhr,
            vorschau_,
            bild != nullptr ? *bild : leer_,
            vorschaubild != nullptr ? *vorschaubild : leer_vorschau_}
    {
    }
    Programmumgebung(const Programmumgebung&) = delete;
    Programmumgebung& operator=(const Programmumgebung&) = delete;

    Gemeinsamer_Zustand z;

private:
    Vorschau_Senke vorschau_;
    Leere_Zeichenflaeche leer_;
    Leere_Zeichenflaeche leer_vorschau_;

public:
    Kontext k;
};
