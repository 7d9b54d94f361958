#pragma once
// A silent record for the benchmarks: no messages, simulated port and
// clock, nothing drawn.
#include "app/programmumgebung.h"
#include "base/kontext.h"
#include "platform/simulierte_uhr.h"
#include "platform/simulierter_port.h"
#include "stumme_bedienung.h"

struct Stiller_Stand {
    Stumme_Bedienung bed;
    Anzeige anz;
    Simulierter_Port port;
    Simulierte_Uhr uhr;
    Programmumgebung umgebung{bed, anz, port, uhr};
    Gemeinsamer_Zustand& z = umgebung.z;
    Kontext& k = umgebung.k;
};
