/*
 * Turns the machine state into bytes for the parallel port and writes them out. The data register
 * carries the step and direction bits, or the unipolar phase patterns through the latches. The
 * control register carries the wire, boost and sleep lines. Preview mode keeps the wire state in
 * memory and stops any real output of it.
 */
#include "motion/portausgabe.h"

#include "base/kontext.h"
#include "motion/grbl_betrieb.h"

uint16_t Datenregister(const Gemeinsamer_Zustand& z)
{
    return static_cast<uint16_t>(z.Konfig.Maschine.Portadresse);
}

uint16_t Statusregister(const Gemeinsamer_Zustand& z)
{
    // The status and control registers sit one and two addresses above the configured base.
    return static_cast<uint16_t>(z.Konfig.Maschine.Portadresse + 1);
}

uint16_t Steuerregister(const Gemeinsamer_Zustand& z)
{
    return static_cast<uint16_t>(z.Konfig.Maschine.Portadresse + 2);
}

uint8_t Datenbyte(const Gemeinsamer_Zustand& z, const Achswerte<int>& takt)
{
    const Portbelegung& b = z.Konfig.Belegung;
    const Achswerte<int16_t>& r = z.Bewegung.Richtungsbit;
    int summe = 0;
    // Adding works like OR only while no two table entries share a bit. takt[a] and the direction
    // bit must stay within the range of their tables (0 or 1).
    for (Achse a : Ausgabereihenfolge)
        summe += b.Bit_Takt[a][takt[a]] + b.Bit_Richtung[a][r[a]];
    return static_cast<uint8_t>(summe);
}

void Datenport_schreiben(Kontext& k, const Achswerte<int>& takt)
{
    k.port.PortOut(Datenregister(k.z), Datenbyte(k.z, takt));
}

uint8_t Steuerbyte_berechnen(const Gemeinsamer_Zustand& z, int sleep)
{
    const Konfiguration& c = z.Konfig;
    // Draht_an != 0 turns any nonzero value into index 1. Each Inv_ table maps a logical level to
    // the line level before the bit is looked up.
    const int summe = c.Belegung.Bit_Draht[c.Inv_Draht[z.Port.Draht_an != 0]] +
                      c.Belegung.Bit_Boost[c.Inv_Boost[0]] + c.Belegung.Bit_Sleep[c.Inv_Sleep[sleep]];
    return static_cast<uint8_t>(summe);
}

void Steuerport_schreiben(Kontext& k, int sleep)
{
    k.port.PortOut(Steuerregister(k.z), Steuerbyte_berechnen(k.z, sleep));
    k.port.Durchschreiben();
}

void Draht_schalten(Kontext& k, int an)
{
    k.z.Port.Draht_an = static_cast<int16_t>(an);
    // The state is stored and shown before the early returns, so the preview still shows the
    // switch.
    k.anz.Maschinenstand_zeigen();
    // A simulation shows the wire's state and never heats the real wire.
    if (k.z.Bewegung.Vorschau_aktiv)
        return;
    // A GRBL board heats the wire through its spindle output.
    if (k.grbl != nullptr) {
        Grbl_Draht_schalten(k, an != 0);
        return;
    }
    Steuerport_schreiben(k, 0);
}

void Anhalten_ausgeben(Kontext& k)
{
    Draht_schalten(k, 0);
}

void Vorschau_einschalten(Kontext& k)
{
    if (k.z.Bewegung.Vorschau_aktiv)
        return;
    // This must come before the flag is set, or Draht_schalten would return early and leave the
    // real wire heating.
    Draht_schalten(k, 0);
    k.z.Bewegung.Schrittzaehler_Sicherung = k.z.Bewegung.Schrittzaehler;
    k.z.Bewegung.Vorschau_aktiv = true;
}

void Vorschau_ausschalten(Kontext& k)
{
    // Whatever drives the machine next drives it with its real step counts.
    k.z.Konfig.Vollsteps_zuruecksetzen();
    // The full step counts are restored even when no preview was running.
    if (!k.z.Bewegung.Vorschau_aktiv)
        return;
    k.z.Bewegung.Vorschau_aktiv = false;
    k.z.Port.Draht_an = 0;
    k.z.Bewegung.Schrittzaehler = k.z.Bewegung.Schrittzaehler_Sicherung;
}

namespace {

void Muster_latchen(Kontext& k, int muster, Achse achse)
{
    const auto& latch = k.z.Port.Latchbit[achse];
    const uint16_t adresse = Datenregister(k.z);
    // The pattern goes out once with the latch bit set and then with it clear. For example, with
    // pattern 5 and latch bit 16, the port gets 21 and then 5.
    k.port.PortOut(adresse, static_cast<uint8_t>(muster + latch[1]));
    k.port.PortOut(adresse, static_cast<uint8_t>(muster + latch[0]));
}

} // namespace

void Phase_latchen(Kontext& k, Achse achse)
{
    Muster_latchen(k, k.z.Port.Phasenmuster[k.z.Port.Phase[achse]], achse);
}

void Motoren_stromlos(Kontext& k)
{
    for (Achse a : Ausgabereihenfolge)
        Muster_latchen(k, k.z.Port.Phasenmuster[0], a);
}

void Phase_weiterschalten(Gemeinsamer_Zustand& z, Achse achse)
{
    int16_t& phase = z.Port.Phase[achse];
    phase = static_cast<int16_t>(phase + z.Port.Phasenrichtung[achse]);
    // This wraps both ways: phase 4 plus 1 gives 5, which becomes 1, and phase 1 minus 1 gives 0,
    // which becomes 4.
    if (phase == 5)
        phase = 1;
    else if (phase == 0)
        phase = 4;
}
