#include "preview/vorschau_senke.h"

#include "base/kontext.h"

void Vorschau_Senke::Zeit_anzeigen(Kontext& k, const std::string& text)
{
    k.z.Vorschau.Label31 = text;
    k.anz.Bedienelemente_aktualisieren();
}

void Vorschau_Senke::Pfad_zeichnen(Kontext& k, bool an)
{
    k.z.Vorschau.Pfad_zeichnen = an;
}
