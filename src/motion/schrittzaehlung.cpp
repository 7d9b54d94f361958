#include "motion/schrittzaehlung.h"

#include "base/kontext.h"
#include "base/schrittplan.h"

// Both conversions give 0 for an axis whose data would divide by zero;
// moves and cuts refuse such data beforehand (Maschinendaten_fehler).

double Mikrometer_in_Schritte(const Gemeinsamer_Zustand& z, Achse a, double mikrometer)
{
    return Mikrometer_in_Schritte(z.Konfig.Maschine, a, mikrometer);
}

double Mikrometer_in_Schritte(const Maschinendatensatz& m, Achse a, double mikrometer)
{
    if (m.Vollsteps[a] == 0)
        return 0;
    const double mikrometer_je_schritt = m.Spindelsteigung[a] / m.Vollsteps[a] * 1000;
    if (mikrometer_je_schritt == 0)
        return 0;
    return mikrometer / mikrometer_je_schritt;
}

double Position_mm(const Gemeinsamer_Zustand& z, Achse a)
{
    return Position_mm(z.Konfig.Maschine, a, z.Bewegung.Schrittzaehler[a]);
}

double Position_mm(const Maschinendatensatz& m, Achse a, double zaehler)
{
    if (m.Vollsteps[a] == 0)
        return 0;
    return zaehler * m.Spindelsteigung[a] / m.Vollsteps[a];
}

void Position_zaehlen(Kontext& k, Achse a)
{
    Bewegungszustand& b = k.z.Bewegung;
    const bool richtung_1 = b.Richtungsbit[a] == 1;
    // With the motor's turning sense reversed, direction bit 1 is the
    // negative direction; otherwise it is the positive one.
    const bool aufwaerts = k.z.Konfig.Maschine.Links_drehend(a) ? !richtung_1 : richtung_1;
    b.Schrittzaehler[a] += aufwaerts ? 1 : -1;
}

int Schritt_nehmen(Kontext& k, Schrittplan& plan, Achse a, Zyklus i)
{
    if (!Schritt_faellig(plan, a, i))
        return 0;
    Position_zaehlen(k, a);
    return 1;
}
