#include "contour/zeichnung_import.h"

#include "base/dateien.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/dateibefehle.h"
#include "contour/dxf_lesen.h"
#include "contour/konturoperationen.h"
#include "contour/svg_lesen.h"

namespace {

// A drawing of a part is a few megabytes at most; a much bigger file is
// no drawing for a foam cutter and would only take memory.
constexpr size_t Groesste_Zeichnung = 256u * 1024 * 1024;

std::string Abgelehnt(const std::string& pfad, const Zeichnungsfehler& f)
{
    std::string t = "Die Zeichnung ";
    t += pfad;
    t += " wurde nicht übernommen.\r";
    if (f.zeile > 0) {
        t += "Zeile ";
        t += zahl::Ganzzahl_Text(f.zeile);
        t += ": ";
    }
    t += f.text;
    return t;
}

std::string Ebenenliste(const std::vector<std::string>& ebenen)
{
    std::string t;
    for (const std::string& e : ebenen) {
        if (!t.empty())
            t += ", ";
        t += '"';
        t += e;
        t += '"';
    }
    return t.empty() ? std::string("keine") : t;
}

// The reader by the file's name: ".svg" is SVG, everything else DXF.
Zeichnung_Ergebnis Lesen(const std::string& pfad, std::string_view text, const std::string& ebene)
{
    return Dateiendung_ist(pfad, ".svg") ? SVG_lesen(text, ebene) : DXF_lesen(text, ebene);
}

} // namespace

bool Ist_Zeichnungsdatei(const std::string& pfad) { return Dateiendung_ist(pfad, ".dxf") || Dateiendung_ist(pfad, ".svg"); }

Zeichnung_Ergebnis Zeichnungsdatei_lesen(const std::string& pfad, const std::string& ebene)
{
    const Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Zeichnung);
    if (inhalt.fehler) {
        Zeichnung_Ergebnis e;
        e.fehler = Zeichnungsfehler{0, inhalt.fehler->Beschreibung};
        return e;
    }
    return Lesen(pfad, inhalt.text, ebene);
}

bool Zeichnung_importieren(Kontext& k, int seite, const std::string& pfad, const Zeichnungsvorgaben& v)
{
    // The running job works on tables it has prepared; replacing one now
    // would corrupt it.
    if (Maschine_beschaeftigt(k.z)) {
        k.bed.Hinweis("Während des Schneidens kann keine Datei importiert werden.");
        return false;
    }
    if (const auto falsch = Toleranz_pruefen(v.Toleranz_mm)) {
        k.bed.Fehlerhinweis(*falsch);
        return false;
    }
    // A failed import empties the side as a failed plot import does: the
    // unsaved contour it holds is asked about first.
    if (!Ersetzen_klaeren(k, seite))
        return false;
    const Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Zeichnung);
    if (inhalt.fehler) {
        Import_gescheitert(k, seite, pfad, *inhalt.fehler);
        return false;
    }
    const Zeichnung_Ergebnis gelesen = Lesen(pfad, inhalt.text, v.Ebene);
    if (gelesen.fehler) {
        Import_gescheitert(k, seite, pfad, Abgelehnt(pfad, *gelesen.fehler));
        return false;
    }
    if (!v.Ebene.empty() && gelesen.zeichnung.zuege.empty()) {
        const std::string t = "auf der Ebene \"" + v.Ebene + "\" liegt nichts (Ebenen der Datei: " +
                              Ebenenliste(gelesen.zeichnung.ebenen) + ").";
        Import_gescheitert(k, seite, pfad, Abgelehnt(pfad, {0, t}));
        return false;
    }
    const Zeichnungspunkte punkte = Zeichnung_in_Mikrometer(gelesen.zeichnung, v.Toleranz_mm);
    if (punkte.fehler) {
        Import_gescheitert(k, seite, pfad, Abgelehnt(pfad, {0, *punkte.fehler}));
        return false;
    }
    Punkte_importieren(k, seite, pfad, punkte.punkte);
    return true;
}
