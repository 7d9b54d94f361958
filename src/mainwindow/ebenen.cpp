/*
 * Keeps the plane entries of the view menu and the two side selectors in step with which sides
 * hold data. It does this by writing flags into the view state and the contour state, which the
 * window reads back when it mirrors its controls. Seite_geleert falls back either to
 * Ebenen_sperren or to showing the other side alone through Seite_sichtbar_machen.
 */
#include "mainwindow/ebenen.h"

#include "app/kontext.h"

void Seite_sichtbar_machen(Kontext& k, int seite)
{
    Ansichtzustand& a = k.z.Ansicht;
    Konturzustand& c = k.z.Kontur;
    a.Ebene_LR_aktiv = true;
    if (seite == 0)
        a.Ebene_Links_aktiv = true;
    else
        a.Ebene_Rechts_aktiv = true;
    // Exactly one plane is checked, the one for the given side, and never the combined entry.
    a.Ebene_Links_Haken = seite == 0;
    a.Ebene_Rechts_Haken = seite == 1;
    a.Ebene_LR_Haken = false;
    c.Seite_aktiv[seite] = true;
    c.Gewaehlte_Seite = static_cast<int16_t>(seite);
}

void Ebenen_sperren(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Ebene_Links_aktiv = a.Ebene_Rechts_aktiv = a.Ebene_LR_aktiv = false;
    a.Ebene_Links_Haken = a.Ebene_Rechts_Haken = a.Ebene_LR_Haken = false;
    k.z.Kontur.Seite_aktiv[0] = k.z.Kontur.Seite_aktiv[1] = false;
    // -1 means no side is chosen, so the window leaves both selectors unchecked.
    k.z.Kontur.Gewaehlte_Seite = -1;
}

void Ebenen_beide_freigeben(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Ebene_Links_aktiv = a.Ebene_Rechts_aktiv = a.Ebene_LR_aktiv = true;
    a.Ebene_Links_Haken = a.Ebene_Rechts_Haken = false;
    a.Ebene_LR_Haken = true;
}

void Seite_geleert(Kontext& k, int seite)
{
    // Sides are 0 (left) and 1 (right), so 1 - seite is the other side.
    const int andere = 1 - seite;
    if (!k.z.Kontur.Seite_aktiv[andere]) {
        Ebenen_sperren(k);
        return;
    }
    Ansichtzustand& a = k.z.Ansicht;
    (seite == 0 ? a.Ebene_Links_aktiv : a.Ebene_Rechts_aktiv) = false;
    k.z.Kontur.Seite_aktiv[seite] = false;
    Seite_sichtbar_machen(k, andere);
}
