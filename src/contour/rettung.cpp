/*
 * Keeps unsaved tables across an unasked end and offers them again at the next start.
 * Rettung_schreiben writes the cut file text first and the note second, so the note only names a
 * file that was written. Rettung_anbieten reads the note back, reopens the file through
 * Datei_lesen and gives the job back the name the note recorded.
 */
#include "contour/rettung.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "contour/dateibefehle.h"
#include "contour/schnittdatei.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string Notiz(const Kontext& k) { return k.z.Konfig.Verzeichnis + "/Kelvaro_Rettung.txt"; }

bool Etwas_geladen(const Gemeinsamer_Zustand& z)
{
    return z.Kontur.Tabelle[0].Zeilen() > 0 || z.Kontur.Tabelle[1].Zeilen() > 0;
}

} // namespace

bool Rettung_schreiben(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    // With no change, or both tables empty, there is nothing to keep, which counts as success.
    if (!c.Daten_geaendert || !Etwas_geladen(k.z))
        return true;
    // The job's own cut file: Dateipfad may name an imported plot file by now,
    // which is not the job.
    const std::string& job = c.Schnittdatei;
    const std::string rettung =
        job.empty() ? k.z.Konfig.Verzeichnis + "/Kelvaro_Rettung.sto" : job + ".rettung";
    const std::string text = Schnittdatei_Text(k.z.Konfig.Material, c.Tabelle);
    if (const auto fehler = Dateiinhalt_schreiben(rettung, text)) {
        Fehler_melden(k, *fehler);
        return false;
    }
    // The note's first line is the recovery file and its second the job's cut file, which is empty
    // for a job never saved.
    if (const auto fehler = Dateiinhalt_schreiben(Notiz(k), rettung + "\n" + job + "\n")) {
        Fehler_melden(k, *fehler);
        return false;
    }
    return true;
}

void Rettung_anbieten(Kontext& k)
{
    const Dateiinhalt gelesen = Dateiinhalt_lesen(Notiz(k), 4096);
    if (gelesen.fehler)
        return;
    const std::string& notiz = gelesen.text;
    // A note "a.sto.rettung\nx.sto\n" gives the recovery file "a.sto.rettung" and the job "x.sto".
    // A note without a line end is all recovery path, with no job name.
    const size_t zeilenende = notiz.find('\n');
    const std::string rettung = notiz.substr(0, zeilenende);
    const std::string job =
        zeilenende == std::string::npos ? std::string() : notiz.substr(zeilenende + 1, notiz.find('\n', zeilenende + 1) - zeilenende - 1);
    std::error_code fehler;
    const bool vorhanden = !rettung.empty() && std::filesystem::is_regular_file(rettung, fehler);
    // Removed before asking, so a refused offer is not repeated at the next start.
    std::remove(Notiz(k).c_str());
    if (!vorhanden)
        return;
    const auto antwort = k.bed.Meldung("Beim letzten Beenden waren Daten nicht gespeichert. Sie wurden in\r" + rettung +
                                           "\rgesichert. Jetzt öffnen?",
                                       "Ungespeicherte Daten", Bedienung::Knoepfe::JaNein, Bedienung::Symbol::Frage);
    // Opened by name at start, a job may be there already, or changed since.
    if (antwort != Bedienung::Antwort::Ja || !Ungespeichertes_klaeren(k))
        return;
    Konturzustand& c = k.z.Kontur;
    // A failed read has already shown its error, and the job then keeps no name.
    if (!Datei_lesen(k, rettung))
        return;
    // Saved under the job's own name again, never over the recovery file
    // by accident.
    c.Dateipfad = job;
    c.Schnittdatei = job;
    c.Daten_geaendert = true;
    k.z.Ansicht.Titel_zeigen(Titelquelle::Auftrag, job);
    // A job that was never saved has no name to save under.
    k.z.Ansicht.Speichern_freigeben(!job.empty());
    k.anz.Bedienelemente_aktualisieren();
    k.anz.Bild_zeichnen();
}
