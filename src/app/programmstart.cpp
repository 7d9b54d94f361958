#include "app/programmstart.h"

#include "base/kontext.h"
#include "config/maschinendaten.h"
#include "motion/portausgabe.h"

void Programmstart(Kontext& k)
{
    Gemeinsamer_Zustand& z = k.z;
    // The limit switch reads as tripped while status bit 7 is clear; nothing
    // to set up for that here.
    z.Bewegung.Geschwindigkeitsfaktor = 1;
    z.Ansicht.Geschwindigkeit_Text = "100 %";
    z.Port.Phasenmuster = {0, 5, 9, 10, 6};
    z.Port.Latchbit[Achse::XL] = {0, 16};
    z.Port.Latchbit[Achse::YL] = {0, 32};
    z.Port.Latchbit[Achse::XR] = {0, 64};
    z.Port.Latchbit[Achse::YR] = {0, 128};
    z.Port.Phase = {1, 1, 1, 1};
    Portbelegung_lesen(k);
    z.Kontur.Aktuelle_Seite = 3;
    z.Port.Draht_an = 0;
    Maschinendaten_lesen(k);
    k.port.Basisadresse_melden(Datenregister(z));
    z.Ansicht.Port_Text = k.port.Beschreibung();
    k.port.PortOut(Datenregister(z), 0);
    Steuerport_schreiben(k, 0);
    z.Bewegung.Parallel_fahren = true;
    Materialdaten_lesen(k);
    z.Ansicht.Init_sichtbar = z.Konfig.Maschine.Signalform == 1;
    if (z.Ansicht.Init_sichtbar)
        Motoren_stromlos(k);
}

void Programmende(Kontext& k)
{
    Draht_schalten(k, 0);
}
