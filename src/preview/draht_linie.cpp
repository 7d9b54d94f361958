#include "preview/draht_linie.h"

#include "app/kontext.h"

// The preview drawing comes with the preview window; until then there is no
// wire line to toggle.
void Draht_Linie_umschalten(Kontext&) {}
