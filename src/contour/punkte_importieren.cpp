/*
 * Loads a list of points into one side as its new contour, or, when the import failed, leaves that
 * side empty and reports why. Every path starts with Import_beginnen and ends with
 * Import_abschliessen, so the job is renamed after the file and marked changed even when nothing
 * was read.
 */
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "contour/konturoperationen.h"

namespace {

// What every import does to the job before its points arrive: the side made
// current and emptied, the other side's pairing reset, the file named.
void Import_beginnen(Kontext& k, int seite, const std::string& pfad)
{
    Konturzustand& c = k.z.Kontur;
    c.Aktuelle_Seite = Seite_von(seite);
    Seite_zuruecksetzen(k);
    k.z.Ansicht.Eingabemodus_beenden();
    c.Letzter_Dateiname = pfad;
    k.z.Ansicht.Titel_zeigen(Titelquelle::Import, pfad);
    k.anz.Bedienelemente_aktualisieren();
    c.Daten_geaendert = true;
    c.Dateipfad = pfad;
}

} // namespace

void Punkte_importieren(Kontext& k, int seite, const std::string& pfad,
                        const std::vector<std::pair<double, double>>& punkte)
{
    Import_beginnen(k, seite, pfad);
    // The first (0, 0) row is the side's offset row and the last is its end row, with the file's
    // points between them; points beyond the table's capacity are not appended.
    Punkt_anhaengen(k, 0, 0);
    for (const auto& [x, y] : punkte)
        Punkt_anhaengen(k, x, y);
    Punkt_anhaengen(k, 0, 0);
    Minimum_abziehen(k, Spalte::X);
    Minimum_abziehen(k, Spalte::Y);
    Import_abschliessen(k, seite);
}

void Import_gescheitert(Kontext& k, int seite, const std::string& pfad, const std::string& meldung)
{
    Import_beginnen(k, seite, pfad);
    // The side was already emptied by Import_beginnen; this marks it as holding no contour.
    k.z.Ansicht.Seite_geleert(seite);
    k.bed.Fehlerhinweis(meldung);
    Import_abschliessen(k, seite);
}

void Import_gescheitert(Kontext& k, int seite, const std::string& pfad, const Dateifehler& fehler)
{
    Import_beginnen(k, seite, pfad);
    k.z.Ansicht.Seite_geleert(seite);
    Fehler_melden(k, fehler);
    Import_abschliessen(k, seite);
}
