#pragma once

#include <string>
#include <string_view>

struct Kontext;

// Polls the limit switch on bit 7 of the status register. The port inverts
// that line, so a clear bit means the switch has tripped; the result goes to
// Endschalter_ausgeloest.
void Endschalter_abfragen(Kontext& k);

// The message after a tripped switch ended a job or jog; `beendet` says what
// ended where ("die Fahrt wurde beendet").
std::string Endschalter_Meldung(std::string_view beendet);
