#include "motion/phasen_ausgeben.h"

#include "base/kontext.h"
#include "base/schrittplan.h"
#include "motion/portausgabe.h"
#include "motion/schrittzaehlung.h"
#include "motion/xtimer.h"

double Phasenperiode(const Schrittplan& plan)
{
    if (plan.Genau_ms > 0)
        return plan.Genau_ms;
    return 1000 / (plan.f * plan.w) * plan.Periodenfaktor;
}

namespace {

void Achse_ausgeben(Kontext& k, Schrittplan& p, Achse a, Zyklus i)
{
    if (Schritt_nehmen(k, p, a, i))
        Phase_weiterschalten(k.z, a);
    Phase_latchen(k, a);
}

} // namespace

void Phasenrichtung_setzen(Gemeinsamer_Zustand& z)
{
    for (Achse a : Ausgabereihenfolge)
        z.Port.Phasenrichtung[a] = z.Bewegung.Richtungsbit[a] == 1 ? -1 : 1;
}

void Phasen_ausgeben(Kontext& k, const Schrittplan& plan)
{
    Schrittplan p = plan;
    Bewegungszustand& b = k.z.Bewegung;
    Phasenrichtung_setzen(k.z);
    const Achswerte<int16_t> phasenrichtung = k.z.Port.Phasenrichtung;
    const Achswerte<int16_t> richtung = b.Richtungsbit;
    uint64_t nummer = b.Bewegungsnummer;

    xTimer timer = Bewegungstimer(k);
    timer.Calibrieren();
    timer.Start();

    // The deadline moves on by one period per cycle, so the cycles keep
    // their pace from the start on.
    const double periode = Phasenperiode(p);
    double frist = periode;
    double ablesung = 0;
    for (Zyklus i = 1; i <= p.N; ++i) {
        // The stop key and the stop button reach the loop through the
        // events, once per cycle as in the direction/step loop.
        k.bed.Ereignisse_verarbeiten();
        if (b.Bewegungsnummer != nummer) {
            // A jog ran nested inside: this move's directions back.
            k.z.Port.Phasenrichtung = phasenrichtung;
            b.Richtungsbit = richtung;
            nummer = b.Bewegungsnummer;
        }
        if (b.Stopp_angefordert) {
            Anhalten_ausgeben(k);
            return;
        }
        for (Achse a : Ausgabereihenfolge)
            Achse_ausgeben(k, p, a, i);
        ablesung = timer.Warten_bis(frist, ablesung);
        frist += periode;
    }
}
