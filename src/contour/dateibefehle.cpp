#include "contour/dateibefehle.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "contour/konturoperationen.h"
#include "contour/schnittdatei.h"

#include <filesystem>
#include <string_view>

namespace {

constexpr std::string_view Filter = "Schneid Dateien (*.STO)|*.sto";

// A dialog answered with nothing or with the bare pattern chose no file.
bool Keine_Datei(const std::string& pfad) { return pfad.empty() || pfad == "*.sto"; }

void Datei_gewaehlt(Kontext& k, const std::string& pfad)
{
    k.z.Kontur.Letzter_Dateiname = pfad;
    k.z.Ansicht.Titel_zeigen(Titelquelle::Auftrag, pfad);
    k.z.Kontur.Dateipfad = pfad;
}

} // namespace

bool Ungespeichertes_klaeren(Kontext& k)
{
    if (!k.z.Kontur.Daten_geaendert)
        return true;
    switch (k.bed.Meldung("Datei ist noch nicht gespeichert", "Daten Speichern ?",
                          Bedienung::Knoepfe::JaNeinAbbrechen, Bedienung::Symbol::Frage)) {
    case Bedienung::Antwort::Ja: return Speichern_unter(k);
    case Bedienung::Antwort::Nein: return true;
    default: return false;
    }
}

bool Ersetzen_klaeren(Kontext& k, int seite)
{
    return k.z.Kontur.Tabelle[seite].Zeilen() == 0 || Ungespeichertes_klaeren(k);
}

void M_Neu(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    if (!Ungespeichertes_klaeren(k))
        return;
    k.z.Ansicht.Speichern_freigeben(false);
    c.Daten_geaendert = false;
    k.z.Ansicht.Eingabemodus_beenden();
    c.Aktuelle_Seite = Konturseite::Keine;
    Seite_zuruecksetzen(k);
    c.Aktueller_Punkt[0] = c.Aktueller_Punkt[1] = 0;
    // A new job has no cut file yet, whatever Dateipfad still names, and
    // the caption says so.
    c.Schnittdatei.clear();
    k.z.Ansicht.Titel_zeigen(Titelquelle::Auftrag, {});
    k.z.Konfig.Material_fuer_neuen_Auftrag();
    k.anz.Bedienelemente_aktualisieren();
}

namespace {

// Only a file chosen replaces the tables; a cancelled dialog leaves them,
// and whether they were saved, as they were.
bool Datei_laden(Kontext& k, const std::string& pfad)
{
    Konturzustand& c = k.z.Kontur;
    c.Daten_geaendert = false;
    Datei_gewaehlt(k, pfad);
    const bool gelesen = Datei_lesen(k);
    c.Schnittdatei = gelesen ? pfad : std::string();
    k.z.Ansicht.Speichern_freigeben(gelesen);
    k.anz.Bedienelemente_aktualisieren();
    return gelesen;
}

} // namespace

void M_oefnen(Kontext& k)
{
    if (!Ungespeichertes_klaeren(k))
        return;
    k.z.Ansicht.Eingabemodus_beenden();
    const auto wahl = k.bed.Datei_oeffnen(Filter, "öffnen von Schneid Dateien", "");
    if (wahl.abgebrochen)
        Fehler_melden(k, dateifehler::Dialog_abgebrochen());
    if (wahl.abgebrochen || Keine_Datei(wahl.pfad)) {
        k.anz.Bedienelemente_aktualisieren();
        return;
    }
    Datei_laden(k, wahl.pfad);
}

Oeffnen_Ergebnis Schnittdatei_oeffnen(Kontext& k, const std::string& pfad)
{
    // Reading empties the tables first; a file that is not there must not.
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(pfad, fehler)) {
        k.bed.Fehlerhinweis("Die Datei " + pfad + " wurde nicht gefunden.");
        return Oeffnen_Ergebnis::Fehlt;
    }
    if (!Ungespeichertes_klaeren(k))
        return Oeffnen_Ergebnis::Nicht_gelesen;
    k.z.Ansicht.Eingabemodus_beenden();
    return Datei_laden(k, pfad) ? Oeffnen_Ergebnis::Gelesen : Oeffnen_Ergebnis::Nicht_gelesen;
}

void M_speichern(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    // Dateipfad may name a plot or G-code file by now; only the cut file
    // itself is overwritten without asking.
    if (c.Schnittdatei.empty() || !k.z.Ansicht.Beide_Seiten_aktiv()) {
        M_speichern_unter(k);
        return;
    }
    c.Dateipfad = c.Schnittdatei;
    Datei_schreiben(k);
}

void M_speichern_unter(Kontext& k) { Speichern_unter(k); }

bool Speichern_unter(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    if (!k.z.Ansicht.Beide_Seiten_aktiv()) {
        k.bed.Fehlerhinweis("Es sind nicht genügent Daten vorhanden");
        return false;
    }
    k.z.Ansicht.Eingabemodus_beenden();
    const std::string vorschlag = k.z.Ansicht.M_speichern_aktiv ? c.Letzter_Dateiname : "Schneiden";
    const auto wahl = k.bed.Datei_speichern(Filter, "speicher von Schneid Dateien", vorschlag);
    if (wahl.abgebrochen) {
        Fehler_melden(k, dateifehler::Dialog_abgebrochen());
        return false;
    }
    if (Keine_Datei(wahl.pfad))
        return false;
    // As file dialogs do: a name without extension gets the filter's, so the
    // file shows in the open dialog afterwards.
    const std::string pfad = Mit_Endung(wahl.pfad, ".sto");
    Datei_gewaehlt(k, pfad);
    c.Schnittdatei = pfad;
    const bool geschrieben = Datei_schreiben(k);
    k.z.Ansicht.Speichern_freigeben(true);
    k.anz.Bedienelemente_aktualisieren();
    return geschrieben;
}

void Beenden_mit_Rueckfrage(Kontext& k)
{
    if (!Ungespeichertes_klaeren(k))
        return;
    k.z.Ansicht.Programm_beenden();
    k.anz.Bedienelemente_aktualisieren();
}
