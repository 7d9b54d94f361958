#pragma once

struct Kontext;

// Polls the limit switch on bit 7 of the status register. The port inverts
// that line, so a clear bit means the switch has tripped; the result goes to
// Endschalter_ausgeloest.
void Endschalter_abfragen(Kontext& k);
