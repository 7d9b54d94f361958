/*
 * Polls the limit switch through the port and builds the text shown after it trips.
 */
#include "motion/endschalter_verwaltung.h"

#include "base/kontext.h"
#include "motion/portausgabe.h"

std::string Endschalter_Meldung(std::string_view beendet)
{
    std::string text = "Der Endschalter (Pin 11) hat ausgelöst; ";
    text += beendet;
    text += ".\rDer Draht ist aus, die Motoren sind abgeschaltet. Bitte die Schlitten vom Endschalter frei "
            "machen, bevor weiter verfahren wird.";
    return text;
}

void Endschalter_abfragen(Kontext& k)
{
    const uint8_t status = k.port.PortIn(Statusregister(k.z));
    // Bit 7 clear means tripped: status 0x7F gives true, 0x80 gives false.
    k.z.Bewegung.Endschalter_ausgeloest = (status & 0x80) == 0;
}
