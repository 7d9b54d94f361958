#include "motion/takt_richtung_ausgeben.h"

#include "base/kontext.h"
#include "base/schrittplan.h"
#include "motion/endschalter_verwaltung.h"
#include "motion/portausgabe.h"
#include "motion/schrittzaehlung.h"
#include "motion/xtimer.h"

// Nothing in the cycle loop may allocate, format text or take a lock: the
// edges are timed by spinning on the clock, and every cost there delays them.

double Taktperiode(const Schrittplan& plan, double g)
{
    if (plan.Genau_ms > 0)
        return plan.Genau_ms / g;
    // f counts half periods; a diagonal (w < 1) shortens the cycle.
    return 1000 * plan.w / (plan.f * g) * plan.Periodenfaktor;
}

namespace {

struct Laufende_Bewegung {
    Achswerte<int16_t> richtung;
    uint64_t nummer;
};

// Direction bits and sleep line as the move needs them, with all step lines
// low.
void Ausgang_vorbereiten(Kontext& k)
{
    Steuerport_schreiben(k, 1);
    Datenport_schreiben(k, Kein_Takt);
}

// A move started from the event handling has run to its end inside this one.
// It left its own direction bits behind, lowered the sleep line and restarted
// the shared timer; this move takes its directions and the sleep line back
// and measures its next deadline from now.
void Nach_verschachtelter_Bewegung(Kontext& k, Laufende_Bewegung& lauf, xTimer& timer, double p,
                                   double& frist, double& ablesung)
{
    Bewegungszustand& b = k.z.Bewegung;
    b.Richtungsbit = lauf.richtung;
    lauf.nummer = b.Bewegungsnummer;
    Ausgang_vorbereiten(k);
    timer.Halt();
    ablesung = timer.RunTime();
    frist = ablesung + p / 2;
}

} // namespace

void Takt_Richtung_ausgeben(Kontext& k, const Schrittplan& plan)
{
    Schrittplan p = plan;
    Bewegungszustand& b = k.z.Bewegung;
    Laufende_Bewegung lauf{b.Richtungsbit, b.Bewegungsnummer};

    b.Endschalter_ausgeloest = false;
    Ausgang_vorbereiten(k);
    xTimer timer = Bewegungstimer(k);
    timer.Calibrieren();
    timer.Start();

    double periode = Taktperiode(p, b.Geschwindigkeitsfaktor);
    double frist = periode / 2;
    double ablesung = 0;
    for (Zyklus i = 1; i <= p.N; ++i) {
        k.bed.Ereignisse_verarbeiten();
        if (b.Bewegungsnummer != lauf.nummer)
            Nach_verschachtelter_Bewegung(k, lauf, timer, periode, frist, ablesung);
        // A stop seen in the events: the wire goes off and the drivers
        // sleep before anything else; the step lines are low since the last
        // cycle.
        if (b.Stopp_angefordert) {
            Anhalten_ausgeben(k);
            return;
        }
        Endschalter_abfragen(k);
        if (b.Endschalter_ausgeloest) {
            // A carriage against its switch: the wire must not go on heating
            // where it stands, so the whole job ends here as after a stop.
            Anhalten_ausgeben(k);
            b.Endschalter_Halt = true;
            b.Stopp_angefordert = true;
            return;
        }

        Achswerte<int> takt;
        for (Achse a : Ausgabereihenfolge)
            takt[a] = Schritt_nehmen(k, p, a, i);
        Datenport_schreiben(k, takt);

        // A speed button pressed during the events counts from this cycle's
        // low phase on.
        periode = Taktperiode(p, b.Geschwindigkeitsfaktor);
        ablesung = timer.Warten_bis(frist, ablesung);
        Datenport_schreiben(k, Kein_Takt);
        ablesung = timer.Warten_bis(ablesung + periode / 2, ablesung);
        frist = ablesung + periode / 2;
    }
    Steuerport_schreiben(k, 0);
}
