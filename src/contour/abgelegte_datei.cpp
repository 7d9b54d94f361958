/*
 * Decides by file extension which dropped files the contour view takes, and sends each to the
 * importer of its kind.
 */
#include "contour/abgelegte_datei.h"

#include "base/dateien.h"
#include "base/kontext.h"
#include "contour/hpgl_import.h"
#include "contour/profil_import.h"
#include "contour/zeichnung_import.h"

bool Ablegbare_Datei(const std::string& pfad)
{
    return Dateiendung_ist(pfad, ".plt") || Dateiendung_ist(pfad, ".dat") || Ist_Zeichnungsdatei(pfad);
}

void Abgelegte_Datei_importieren(Kontext& k, const std::string& pfad)
{
    // Any selector value other than 1 imports into side 0.
    const int seite = k.z.Ansicht.Gewaehlte_Seite == 1 ? 1 : 0;
    // The empty braces pass each importer's default options.
    if (Dateiendung_ist(pfad, ".dat"))
        Profil_importieren(k, seite, pfad, {});
    else if (Ist_Zeichnungsdatei(pfad))
        Zeichnung_importieren(k, seite, pfad, {});
    else if (Dateiendung_ist(pfad, ".plt"))
        Plotdatei_importieren(k, seite, pfad);
}
