/*
 * Builds the main window's caption and keeps the plane entries and side selectors in step as sides
 * gain or lose contours. Seite_geleert hands over to Seite_geladen for the remaining side, or to
 * Seiten_gesperrt when neither side holds data.
 */
#include "base/zustand/ansichtzustand.h"

std::string Fenstertitel_bilden(Titelquelle quelle, const std::string& datei)
{
    std::string titel = quelle == Titelquelle::Import ? "Kelvaro 2002" : "Kelvaro 2003";
    // An empty file name leaves the bare program name, without a trailing blank.
    if (!datei.empty())
        titel += " " + datei;
    return titel;
}

void Ansichtzustand::Eingabemodus_beenden()
{
    Zoomzeiger = false;
    Ansicht_gesperrt = false;
    Eingabe_Y_aktiv = true;
    Bearbeitungsmodus = Bearbeitung::Keine;
    Drehen_sichtbar = Koordinaten_sichtbar = Drehkreuz_sichtbar = Gleich_skalieren_sichtbar = false;
    Eingabefokus_X = false;
}

void Ansichtzustand::Seite_geladen(int seite)
{
    Ebene_LR_aktiv = true;
    (seite == 0 ? Ebene_Links_aktiv : Ebene_Rechts_aktiv) = true;
    Ebene_Links_Haken = seite == 0;
    Ebene_Rechts_Haken = seite == 1;
    Ebene_LR_Haken = false;
    Seite_aktiv[seite] = true;
    Gewaehlte_Seite = static_cast<int16_t>(seite);
}

void Ansichtzustand::Seite_geleert(int seite)
{
    const int andere = 1 - seite;
    // When the other side is empty too, everything is disabled at once and this side's flags need
    // no separate clearing.
    if (!Seite_aktiv[andere]) {
        Seiten_gesperrt();
        return;
    }
    (seite == 0 ? Ebene_Links_aktiv : Ebene_Rechts_aktiv) = false;
    Seite_aktiv[seite] = false;
    // Choosing the remaining side also turns the LR check off, leaving only its own plane checked.
    Seite_geladen(andere);
}

void Ansichtzustand::Seiten_gesperrt()
{
    Ebene_Links_aktiv = Ebene_Rechts_aktiv = Ebene_LR_aktiv = false;
    Ebene_Links_Haken = Ebene_Rechts_Haken = Ebene_LR_Haken = false;
    Seite_aktiv[0] = Seite_aktiv[1] = false;
    Gewaehlte_Seite = -1;
}

void Ansichtzustand::Beide_Seiten_geladen()
{
    Ebene_Links_aktiv = Ebene_Rechts_aktiv = Ebene_LR_aktiv = true;
    Ebene_Links_Haken = Ebene_Rechts_Haken = false;
    Ebene_LR_Haken = true;
    Seite_aktiv[0] = Seite_aktiv[1] = true;
    Gewaehlte_Seite = 1;
}
