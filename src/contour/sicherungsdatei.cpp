#include "contour/sicherungsdatei.h"

#include "base/dateien.h"
#include "base/kontext.h"
#include "contour/dateibefehle.h"
#include "contour/schnittdatei.h"

namespace {

bool Folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters (not bytes: an umlaut is one) in a UTF-8 text.
size_t Zeichenzahl(std::string_view s)
{
    size_t n = 0;
    for (char c : s)
        n += Folgebyte(c) ? 0 : 1;
    return n;
}

bool Ist_bak(std::string_view endung)
{
    if (endung.size() != 3)
        return false;
    for (size_t i = 0; i < 3; ++i)
        if ((endung[i] | 0x20) != "bak"[i])
            return false;
    return true;
}

// A file already under the backup's name is overwritten only when it reads
// as a cut file, as the backup of an earlier job does; anything else, or
// what cannot be read, belongs to someone else. A device, pipe or folder
// there is left to the writer, which refuses it.
bool Fremde_Datei(const std::string& pfad)
{
    if (Vorhanden_und_keine_Datei(pfad))
        return false;
    const Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Schnittdatei);
    if (inhalt.fehler)
        return inhalt.fehler->Nummer != dateifehler::Nicht_gefunden;
    Materialdaten material;
    Konturtabelle tabelle[2];
    return Schnittdatei_einlesen(inhalt.text, material, tabelle).has_value();
}

} // namespace

std::string Sicherungsname(std::string_view pfad)
{
    // The file name's extension: after its last point, unless that point
    // opens the name (".sto" alone is a name, not an extension).
    const size_t name = pfad.find_last_of('/') == std::string_view::npos ? 0 : pfad.find_last_of('/') + 1;
    const size_t punkt = pfad.find_last_of('.');
    if (punkt != std::string_view::npos && punkt > name) {
        const std::string_view endung = pfad.substr(punkt + 1);
        if (Zeichenzahl(endung) == 3 && !Ist_bak(endung))
            return std::string(pfad.substr(0, punkt + 1)) + "bak";
    }
    return std::string(pfad) + ".bak";
}

void Daten_gesichert_pruefen(Kontext& k, std::string_view unterbleibt)
{
    Konturzustand& c = k.z.Kontur;
    if (!c.Dateipfad.empty()) {
        std::string sicherung = Sicherungsname(c.Dateipfad);
        // A link may make the backup's name lead to the job itself.
        if (Dieselbe_Datei(sicherung, c.Dateipfad))
            sicherung = c.Dateipfad + ".bak";
        bool gesichert = false;
        if (Fremde_Datei(sicherung)) {
            k.bed.Fehlerhinweis("Die Sicherungsdatei " + sicherung +
                                " wurde nicht geschrieben: unter diesem Namen liegt schon eine Datei, die keine "
                                "Schnittdatei ist. Sie bleibt, wie sie ist; " + std::string(unterbleibt) +
                                ".\rBitte die Datei umbenennen oder verschieben.");
        } else {
            gesichert = Datei_schreiben(k, sicherung,
                                        "Die Sicherungsdatei " + sicherung + " konnte nicht geschrieben werden; " +
                                            std::string(unterbleibt) + ".");
        }
        // Without a backup the job could not restore the tables it is about
        // to reshape: it must not start.
        if (gesichert)
            c.Sicherungsdatei = sicherung;
        else
            c.Daten_geaendert = true;
        k.anz.Bedienelemente_aktualisieren();
        return;
    }
    k.bed.Hinweis("Daten Müssen Sie erst speichern", "Fehler");
    if (Speichern_unter(k))
        c.Sicherungsdatei = c.Dateipfad;  // the job ends on the file just saved
    else
        c.Daten_geaendert = true;
    k.anz.Bedienelemente_aktualisieren();
}

void Sicherung_zuruecklesen(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    Datei_lesen(k, c.Sicherungsdatei);
    c.Daten_geaendert = true;
    k.anz.Bedienelemente_aktualisieren();
}
