#include "app/programmstart.h"

#include "base/kontext.h"
#include "config/maschinendaten.h"
#include "config/schnittfuge_datei.h"
#include "config/verbindung_datei.h"
#include "motion/portausgabe.h"

void Programmstart(Kontext& k)
{
    Gemeinsamer_Zustand& z = k.z;
    // The record starts in the start-up state (speed 100 %, wire off, phase
    // tables, latch bits, nothing loaded); what follows comes from the files
    // and goes to the port.
    Portbelegung_lesen(k);
    Maschinendaten_lesen(k);
    k.port.Basisadresse_melden(Datenregister(z));
    z.Ansicht.Port_zeigen(k.port.Beschreibung());
    k.port.PortOut(Datenregister(z), 0);
    Steuerport_schreiben(k, 0);
    Materialdaten_lesen(k);
    Schnittfuge_lesen(k);
    Verbindung_lesen(k);
    z.Ansicht.Init_zeigen(z.Konfig.Maschine.Signalform == 1);
    if (z.Ansicht.Init_sichtbar)
        Motoren_stromlos(k);
}

void Programmende(Kontext& k)
{
    // The machine data hold their real step counts again, and the wire goes
    // off on the real port, whatever a preview left behind.
    k.z.Konfig.Vollsteps_zuruecksetzen();
    Vorschau_ausschalten(k);
    Draht_schalten(k, 0);
}
