#pragma once
#include "motion/strecke_fahren.h"
#include "support/pruefstand.h"
#include "support/spur_dekodierung.h"

// A test bench for moves: default machine data (6.25 µm per step on every
// axis), the positioning feed, and helpers that move by whole steps.
struct Fahrstand : Pruefstand {
    static constexpr double Mikrometer_je_Schritt = 6.25;

    Fahrstand() { z.Bewegung.Vorschub = 250; }

    void Schritte_fahren(double xl, double yl, double xr, double yr)
    {
        const double s = Mikrometer_je_Schritt;
        Strecke_fahren(k, xl * s, yl * s, xr * s, yr * s);
    }
    Dekodierte_Spur Dekodiert() const { return Spur_dekodieren(z, port.Spur()); }
    // Clock counter (ns) at the last move's timer start, plus its calibration.
    double Nullpunkt_ns() const
    {
        const xTimer_Stand& t = z.Bewegung.Zeitgeber;
        return static_cast<double>(t.Startzaehler) + t.Korrektur * 1e6;
    }
};
