#pragma once

struct Kontext;

// Toggles the wire line of the preview drawing around the switch-off message.
void Draht_Linie_umschalten(Kontext& k);
