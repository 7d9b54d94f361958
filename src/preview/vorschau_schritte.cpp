#include "preview/vorschau_schritte.h"

void Vorschau_Schritte(Kontext&, const Schrittplan&) {}

void Vorschau_Schritt(Kontext&, Achse) {}
