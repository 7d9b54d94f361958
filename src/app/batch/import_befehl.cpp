#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/dateien.h"
#include "base/zahlen.h"
#include "contour/dateibefehle.h"
#include "contour/hpgl_import.h"
#include "contour/profil_import.h"
#include "contour/zeichnung_import.h"

namespace {

// Imports one side; false (with the reason shown) when the file could not be
// read or holds no contour point.
bool Seite_importieren(Sitzung& s, int seite, const std::string& pfad)
{
    s.bed.fehler_gezeigt = false;
    s.bed.dateien = {pfad};
    Datei_importieren(s.k, seite);
    if (s.bed.fehler_gezeigt)
        return false;
    // Offset row, end row and at least one point between them.
    return s.z.Kontur.Tabelle[seite].Zeilen() >= 3;
}

// An airfoil coordinate file for one side, as "Profil importieren..." reads it.
bool Profilseite_importieren(Sitzung& s, int seite, const std::string& pfad, const Profilvorgaben& v)
{
    s.bed.fehler_gezeigt = false;
    return Profil_importieren(s.k, seite, pfad, v) && !s.bed.fehler_gezeigt;
}

// A drawing (DXF, SVG) for one side, as "DXF/SVG importieren ..." reads it.
bool Zeichnungsseite_importieren(Sitzung& s, int seite, const std::string& pfad, const Zeichnungsvorgaben& v)
{
    s.bed.fehler_gezeigt = false;
    return Zeichnung_importieren(s.k, seite, pfad, v) && !s.bed.fehler_gezeigt;
}

// --tolerance and --layer, for every drawing side: true when `a` was one of
// them (with `falsch` set when its value is wrong).
bool Zeichnungsoption(const std::string& a, const std::string* wert, Zeichnungsvorgaben& z, std::string& falsch)
{
    if (a == "--tolerance") {
        const auto t = wert ? zahl::Streng(*wert) : std::nullopt;
        if (!t || Toleranz_pruefen(*t))
            falsch = "--tolerance verlangt eine Sehnentoleranz von 0.001 bis 1 mm";
        else
            z.Toleranz_mm = *t;
        return true;
    }
    if (a == "--layer") {
        if (!wert || wert->empty())
            falsch = "--layer verlangt den Namen einer Ebene";
        else
            z.Ebene = *wert;
        return true;
    }
    return false;
}

// The import command's options for airfoil files and drawings; the rest
// stays in `dateien`. An empty text when all were understood, else the usage
// error.
std::string Importoptionen_lesen(const std::vector<std::string>& rest, std::vector<std::string>& dateien,
                                 Profilvorgaben (&v)[2], Zeichnungsvorgaben& z)
{
    for (size_t j = 0; j < rest.size(); ++j) {
        const std::string& a = rest[j];
        if (a.rfind("--", 0) != 0) {
            dateien.push_back(a);
            continue;
        }
        std::string falsch;
        const std::string* naechstes = j + 1 < rest.size() ? &rest[j + 1] : nullptr;
        if (Zeichnungsoption(a, naechstes, z, falsch)) {
            if (!falsch.empty())
                return falsch;
            ++j;
            continue;
        }
        const bool sehne = a == "--chord" || a == "--chord-left" || a == "--chord-right";
        const bool drehung = a == "--twist-left" || a == "--twist-right";
        if (!sehne && !drehung) {
            std::string t = "unbekannte Option ";
            t += a;
            return t;
        }
        const auto wert = j + 1 < rest.size() ? zahl::Streng(rest[++j]) : std::nullopt;
        if (!wert || (sehne && !(*wert > 0))) {
            std::string t = a;
            t += sehne ? " verlangt eine Profiltiefe in mm größer als 0" : " verlangt einen Winkel in Grad";
            return t;
        }
        for (int seite = 0; seite < 2; ++seite) {
            const bool gilt = a == "--chord" || a.ends_with(seite == 0 ? "-left" : "-right");
            if (gilt)
                (sehne ? v[seite].Sehne_mm : v[seite].Verwindung_Grad) = *wert;
        }
    }
    return {};
}


} // namespace

int Import_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Sitzung s(aufruf);
    std::vector<std::string> dateien;
    Profilvorgaben vorgaben[2];
    Zeichnungsvorgaben zeichnung;
    if (const std::string falsch = Importoptionen_lesen(rest, dateien, vorgaben, zeichnung); !falsch.empty())
        return Aufruffehler(falsch);
    if (dateien.size() != 3)
        return Aufruffehler("import verlangt LINKS.plt RECHTS.plt ZIEL.sto");
    if (const std::string t = Ziel_kollidiert(Mit_Endung(dateien[2], ".sto"), {dateien[0], dateien[1]});
        !t.empty())
        return Aufruffehler(t);
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    for (int seite = 0; seite < 2; ++seite) {
        const std::string& pfad = dateien[static_cast<size_t>(seite)];
        const bool gelesen = Dateiendung_ist(pfad, ".dat")            ? Profilseite_importieren(s, seite, pfad, vorgaben[seite])
                             : Ist_Zeichnungsdatei(pfad) ? Zeichnungsseite_importieren(s, seite, pfad, zeichnung)
                                                         : Seite_importieren(s, seite, pfad);
        if (!gelesen)
            return s.Abbruch("Die Datei " + pfad + " ergab keine Kontur; es wurde keine Schnittdatei geschrieben.");
    }
    s.bed.fehler_gezeigt = false;
    s.bed.dateien = {dateien[2]};
    M_speichern_unter(s.k);
    return s.Ergebnis();
}
