#include "preview/vorschau_senke.h"

#include "base/kontext.h"
#include "preview/vorschau_schritte.h"

void Vorschau_Senke::Schritte(Kontext& k, const Schrittplan& plan)
{
    Vorschau_Schritte(k, plan);
}

void Vorschau_Senke::Draht_Linie_umschalten(Kontext& k)
{
    // A cut from the main window has no wire line to toggle.
    if (k.z.Vorschau.Fenster_offen)
        ::Draht_Linie_umschalten(k);
}

void Vorschau_Senke::Zeit_anzeigen(Kontext& k, const std::string& text)
{
    k.z.Vorschau.Bearbeitungszeit_Text = text;
    k.anz.Bedienelemente_aktualisieren();
}

void Vorschau_Senke::Pfad_zeichnen(Kontext& k, bool an)
{
    k.z.Vorschau.Pfad_zeichnen = an;
}
