#include "contour/sicherungsdatei.h"

#include "app/kontext.h"
#include "contour/dateibefehle.h"
#include "contour/schnittdatei.h"

namespace {

bool Folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string Sicherungsname(std::string_view pfad)
{
    // Characters, not bytes: an umlaut in the extension is one character.
    size_t ende = pfad.size();
    for (int i = 0; i < 3 && ende > 0; ++i) {
        --ende;
        while (ende > 0 && Folgebyte(pfad[ende]))
            --ende;
    }
    return std::string(pfad.substr(0, ende)) + "bak";
}

void Daten_gesichert_pruefen(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    if (!c.Dateipfad.empty()) {
        c.Dateipfad_Original = c.Dateipfad;
        c.Dateipfad = Sicherungsname(c.Dateipfad);
        if (!Datei_schreiben(k)) {
            // Without a backup the job could not restore the tables it is
            // about to reshape: it must not start.
            c.Dateipfad = c.Dateipfad_Original;
            c.Daten_geaendert = -1;
        }
        k.anz.Bedienelemente_aktualisieren();
        return;
    }
    k.bed.Hinweis("Daten Müssen Sie erst speichern", "Fehler");
    if (Speichern_unter(k))
        c.Dateipfad_Original = c.Dateipfad;  // the job ends on the file just saved
    else
        c.Daten_geaendert = -1;
    k.anz.Bedienelemente_aktualisieren();
}

void Sicherung_zuruecklesen(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    Datei_lesen(k);
    c.Dateipfad = c.Dateipfad_Original;
    c.Daten_geaendert = -1;
    k.anz.Bedienelemente_aktualisieren();
}
