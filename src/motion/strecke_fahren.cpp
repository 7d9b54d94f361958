#include "motion/strecke_fahren.h"

#include "base/kontext.h"
#include "base/schrittsenke.h"
#include "base/zahlen.h"
#include "motion/maschinendaten_pruefen.h"
#include "motion/phasen_ausgeben.h"
#include "motion/takt_richtung_ausgeben.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool Links(Achse a) { return a == Achse::XL || a == Achse::YL; }

// Whole cycles for a fractional step count, halves to even; no move takes
// more than 2^31 - 1 cycles.
Zyklus Zyklen(double schritte)
{
    const double n = zahl::Runden_gerade(schritte);
    if (!(n > 0))
        return 0;
    constexpr Zyklus Hoechstens = std::numeric_limits<int32_t>::max();
    if (n >= static_cast<double>(Hoechstens))
        return Hoechstens;
    return static_cast<Zyklus>(n);
}

// The sine of the lead carriage's path angle against its longer axis; 1 when
// the carriage moves along one axis only.
double Winkelfaktor(const Achswerte<double>& schrittzahl, Achse leitachse)
{
    const bool links = Links(leitachse);
    const double a = std::fabs(zahl::Runden_gerade(schrittzahl[links ? Achse::XL : Achse::XR]));
    const double b = std::fabs(zahl::Runden_gerade(schrittzahl[links ? Achse::YL : Achse::YR]));
    if (a == 0 || b == 0)
        return 1;
    const double gross = std::max(a, b);
    const double klein = std::min(a, b);
    return gross / std::sqrt(gross * gross + klein * klein);
}

// Intervals and first step positions, with `takt` stepping in every cycle.
void Schritte_verteilen(Schrittplan& p, const Achswerte<double>& schrittzahl, Achse takt)
{
    for (Achse a : Ausgabereihenfolge) {
        double intervall = 0;
        double naechster = 0;
        if (a == takt) {
            if (schrittzahl[a] != 0)
                intervall = naechster = 1;
        } else if (schrittzahl[a] > 0) {
            intervall = schrittzahl[takt] / schrittzahl[a];
            naechster = intervall / 2;
        }
        if (naechster > 0 && naechster < 1)
            naechster = 1;
        p.Intervall[a] = intervall;
        p.Naechster_Schritt[a] = naechster;
    }
}

// The same for a move paced by an axis that is not the lead axis. Every first
// step lies half a cycle later than above: an axis raised to cycle 1 there
// would put its step after the last one exactly on the move's end, where the
// summed intervals may fall a hair short and add a step. Here a whole count
// always gives exactly that many steps.
void Schritte_verteilen_mittig(Schrittplan& p, const Achswerte<double>& schrittzahl, Achse takt)
{
    for (Achse a : Ausgabereihenfolge) {
        const double intervall = schrittzahl[a] > 0 ? schrittzahl[takt] / schrittzahl[a] : 0;
        p.Intervall[a] = intervall;
        p.Naechster_Schritt[a] = intervall > 0 ? (intervall + 1) / 2 : 0;
    }
}

// A target may lie this far outside the travel and still count as inside:
// the counters hold whole steps, so a job's rows and its way back home land
// up to half a step beside the planned place, and the micrometres of the
// plan meet the millimetres of the counters with some rounding.
double Zielspiel_um(const Gemeinsamer_Zustand& z, Achse a)
{
    const Maschinendatensatz& m = z.Konfig.Maschine;
    constexpr double Rundung_um = 5;
    return m.Spindelsteigung[a] / m.Vollsteps[a] * 1000 + Rundung_um;
}

std::string Millimeter(double um)
{
    return zahl::Dialogtext(zahl::Runden_Stellen(um / 1000, 3)) + " mm";
}

// Whatever the counters say and whatever the caller computed, a move whose
// target leaves an axis's travel is never started. A job's start is its
// origin and the job keeps within 0 .. Verfahrweg, as the soft limits judged
// its plan; a jog may go as far as the travel to either side of the origin
// the user set. The preview's simulation drives nothing and is not judged.
// The lines naming each axis, empty when the move may run.
std::string Ziel_ausserhalb(const Gemeinsamer_Zustand& z, const Achswerte<double>& d)
{
    const Bewegungszustand& b = z.Bewegung;
    if (b.Auftrag_laeuft && b.Vorschau_aktiv)
        return {};
    std::string zeilen;
    for (Achse a : Achsreihenfolge) {
        // An axis that stays where it is leaves nothing.
        if (d[a] == 0)
            continue;
        const double ziel = Position_mm(z, a) * 1000 + d[a];
        const double weg = z.Konfig.Maschine.Verfahrweg[a] * 1000;
        const double spiel = Zielspiel_um(z, a);
        const bool innen = b.Auftrag_laeuft ? ziel >= -spiel && ziel <= weg + spiel : std::fabs(ziel) <= weg + spiel;
        if (innen)
            continue;
        zeilen += std::string("Achse ") + Achsnamen[a] + ": Ziel " +
                  (std::isfinite(ziel) ? Millimeter(ziel) : std::string("nicht berechenbar")) + ", Verfahrweg " +
                  (b.Auftrag_laeuft ? "0 bis " + Millimeter(weg) : Millimeter(weg) + " zu jeder Seite des Nullpunkts") +
                  ".\r";
    }
    return zeilen;
}

// A refused move moves nothing. A job ends there as after a stop, wire off
// and drivers asleep, and says why once it has ended; a jog says it at once.
void Fahrt_verweigern(Kontext& k, const std::string& zeilen)
{
    Bewegungszustand& b = k.z.Bewegung;
    if (!b.Auftrag_laeuft) {
        k.bed.Fehlerhinweis("Die Fahrt hätte den Verfahrweg der Maschine verlassen und wurde nicht ausgeführt.\r" +
                            zeilen + "Es wurde nichts verfahren.");
        return;
    }
    b.Stopp_angefordert = true;
    b.Angehalten_Stoerung = true;
    b.Angehalten_Titel = "Fehler";
    b.Angehalten_Text = "Der Schnitt wurde angehalten: die nächste Fahrt hätte den Verfahrweg der Maschine "
                        "verlassen.\r" +
                        zeilen +
                        "Sie wurde nicht ausgeführt; der Draht ist aus. Bitte Kontur, Materialdaten und die festen "
                        "Maschinendaten prüfen.";
    b.Angehalten_Warnung = false;
}

} // namespace

Achswerte<double> Taktraten(const Maschinendatensatz& m, double vorschub)
{
    Achswerte<double> taktrate;
    for (Achse a : Achsreihenfolge) {
        const double rate = std::floor((vorschub / 60) / (m.Spindelsteigung[a] / (2 * static_cast<double>(m.Vollsteps[a]))));
        taktrate[a] = rate < 1 ? 1 : rate;
    }
    return taktrate;
}

Achse Leitachse(const Achswerte<double>& s)
{
    const double dL = std::sqrt(s[Achse::XL] * s[Achse::XL] + s[Achse::YL] * s[Achse::YL]);
    const double dR = std::sqrt(s[Achse::XR] * s[Achse::XR] + s[Achse::YR] * s[Achse::YR]);
    if (dL > dR)
        return s[Achse::XL] > s[Achse::YL] ? Achse::XL : Achse::YL;
    return s[Achse::XR] > s[Achse::YR] ? Achse::XR : Achse::YR;
}

Achse Leitachse_waehlen(Gemeinsamer_Zustand& z)
{
    Bewegungszustand& b = z.Bewegung;
    if (b.Vorschub < 0.01)
        b.Vorschub = 0.01;
    b.Taktrate = Taktraten(z.Konfig.Maschine, b.Vorschub);
    return Leitachse(b.Schrittzahl);
}

Schrittplan Schrittplan_berechnen(const Achswerte<double>& s, const Achswerte<double>& taktrate, Achse leitachse)
{
    Schrittplan p;
    p.N = Zyklen(s[leitachse]);
    p.w = Winkelfaktor(s, leitachse);
    p.f = taktrate[leitachse];
    Schritte_verteilen(p, s, leitachse);

    // An axis of the other carriage may need more steps than the lead axis;
    // the step rule would then give it a single step. Such an axis paces the
    // cycles instead, and each cycle is shortened so that the move keeps the
    // duration the lead axis's feed gives it.
    Achse takt = leitachse;
    for (Achse a : Ausgabereihenfolge)
        if (s[a] > s[takt])
            takt = a;
    if (takt != leitachse) {
        const Zyklus n = Zyklen(s[takt]);
        if (n > 0) {
            p.Periodenfaktor = static_cast<double>(std::max<Zyklus>(p.N, 1)) / static_cast<double>(n);
            p.N = n;
            Schritte_verteilen_mittig(p, s, takt);
        }
    }
    return p;
}

void Vorschubregel_anwenden(Schrittplan& plan, Vorschubregel regel, const Maschinendatensatz& m,
                            const Achswerte<double>& s, double vorschub)
{
    if (regel != Vorschubregel::Genau || plan.N <= 0)
        return;
    const auto mm = [&](Achse a) { return s[a] * m.Spindelsteigung[a] / m.Vollsteps[a]; };
    const double links = std::hypot(mm(Achse::XL), mm(Achse::YL));
    const double rechts = std::hypot(mm(Achse::XR), mm(Achse::YR));
    const double ms = std::max(links, rechts) / std::max(vorschub, 0.01) * 60000;
    if (ms > 0)
        plan.Genau_ms = ms / static_cast<double>(plan.N);
}

Schrittplan Interpolation_vorbereiten(const Gemeinsamer_Zustand& z, Achse leitachse)
{
    Schrittplan p = Schrittplan_berechnen(z.Bewegung.Schrittzahl, z.Bewegung.Taktrate, leitachse);
    Vorschubregel_anwenden(p, z.Konfig.Fuge.Regel, z.Konfig.Maschine, z.Bewegung.Schrittzahl, z.Bewegung.Vorschub);
    return p;
}

void Portsenke::Schritte(Kontext& k, const Schrittplan& plan)
{
    switch (k.z.Konfig.Maschine.Signalform) {
    case 0: Takt_Richtung_ausgeben(k, plan); break;
    case 1: Phasen_ausgeben(k, plan); break;
    default: break;  // no output form: nothing moves and nothing is counted
    }
}

void Schritte_ausgeben(Kontext& k, const Schrittplan& plan)
{
    Portsenke port;
    Schrittsenke& senke = k.z.Bewegung.Vorschau_aktiv ? static_cast<Schrittsenke&>(k.vorschau) : port;
    senke.Schritte(k, plan);
}

void Strecke_fahren(Kontext& k, double dXL, double dYL, double dXR, double dYR)
{
    if (!Maschinendaten_pruefen(k))
        return;
    Bewegungszustand& b = k.z.Bewegung;
    const Maschinendatensatz& m = k.z.Konfig.Maschine;
    // A stop belongs to the job or move it was asked for; a jog started
    // afterwards runs.
    if (b.Fahrten == 0 && !b.Auftrag_laeuft) {
        b.Stopp_angefordert = false;
        b.Endschalter_Halt = false;
    } else if (b.Stopp_angefordert)
        return;
    const Achswerte<double> d = Links_zuerst(dXL, dYL, dXR, dYR);
    if (const std::string zeilen = Ziel_ausserhalb(k.z, d); !zeilen.empty()) {
        Fahrt_verweigern(k, zeilen);
        return;
    }
    ++b.Bewegungsnummer;
    for (Achse a : Ausgabereihenfolge) {
        // A distance of 0 counts as negative.
        b.Richtungsbit[a] = ((d[a] > 0) != m.Links_drehend(a)) ? 1 : 0;
        b.Schrittzahl[a] = std::fabs(Mikrometer_in_Schritte(k.z, a, d[a]));
    }
    const Achse leitachse = Leitachse_waehlen(k.z);
    ++b.Fahrten;
    Schritte_ausgeben(k, Interpolation_vorbereiten(k.z, leitachse));
    --b.Fahrten;
    k.port.Durchschreiben();
    k.anz.Maschinenstand_zeigen();
}
