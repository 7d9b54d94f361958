#include "motion/endschalter_verwaltung.h"

#include "base/kontext.h"
#include "motion/portausgabe.h"

void Endschalter_abfragen(Kontext& k)
{
    const uint8_t status = k.port.PortIn(Statusregister(k.z));
    k.z.Bewegung.Endschalter_ausgeloest = (status & 0x80) == 0;
}
