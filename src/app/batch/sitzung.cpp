/*
 * Implements the batch session and the helpers its commands share: checking the start-up, opening
 * a job through the open command, writing drawings, and reading option lists and sizes. It also
 * refuses outputs that would overwrite an input or the backup. Argumente_lesen sorts a command's
 * arguments into files and option values. The other helpers are used by the option readers or
 * before any file is written.
 */
#include "app/batch/sitzung.h"

#include "app/batch/befehle.h"
#include "app/konfigurationsverzeichnis.h"
#include "base/dateien.h"
#include "base/ui/bildflaeche.h"
#include "base/zahlen.h"
#include "contour/dateibefehle.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

// The surroundings take references to bed, anz, port and uhr, which are declared before umgebung
// and so are already built. Without a given surface, drawing goes into the session's own records.
Sitzung::Sitzung(const Batch_Aufruf& aufruf, Zeichenflaeche* bild, Zeichenflaeche* vorschaubild)
    : umgebung{bed, anz, port, uhr, bild ? bild : &protokoll, vorschaubild ? vorschaubild : &vorschauprotokoll}
{
    z.Konfig.Verzeichnis = Konfigurationsverzeichnis_waehlen(aufruf.verzeichnis, Programmverzeichnis());
    if (aufruf.status)
        port.Statusbyte_setzen(*aufruf.status);
}

bool Sitzung::Start_in_Ordnung()
{
    const std::vector<std::string>& ersetzt = z.Konfig.Ersetzt_durch_Vorgaben;
    // The check passes only when no error box was shown and no settings file was replaced by
    // defaults.
    if (!bed.fehler_gezeigt && ersetzt.empty())
        return true;
    std::string was;
    // The replaced files are joined with commas, so X and Y give "X, Y". When none was replaced
    // but an error was shown, a general name is used instead.
    for (const std::string& datei : ersetzt)
        was += (was.empty() ? "" : ", ") + datei;
    if (was.empty())
        was = "die Einstellungsdateien";
    Abbruch("Beim Programmstart ließen sich die Einstellungen nicht lesen oder schreiben; bitte " + was +
            " in " + z.Konfig.Verzeichnis + " prüfen. Es wurde nichts ausgeführt.");
    return false;
}

bool Sitzung::Oeffnen(const std::string& pfad)
{
    // The file dialog is answered by pfad only during M_oefnen and is cleared after it, so no
    // later dialog gets this answer.
    bed.dateien = {pfad};
    M_oefnen(k);
    bed.dateien.clear();
    // Success is judged by whether a cut file name was recorded.
    return !z.Kontur.Schnittdatei.empty();
}

int Zeichnung_schreiben(Sitzung& s, const Bildflaeche* bild, const Zeichenprotokoll& protokoll,
                        const std::string& pfad)
{
    const auto fehler =
        bild != nullptr ? Als_PNG_speichern(*bild, pfad) : Dateiinhalt_schreiben(pfad, protokoll.Text());
    if (fehler) {
        Fehler_melden(s.k, *fehler);
        return 1;
    }
    return s.Ergebnis();
}

bool Bild_bereitstellen(const std::string& ausgabe, std::unique_ptr<Bildflaeche>& bild)
{
    if (!Als_PNG(ausgabe))
        return true;
    if (!Grafik_bereitstellen()) {
        std::cerr << "kelvaro-batch: keine Grafik für das Bild verfügbar\n";
        return false;
    }
    bild = std::make_unique<Bildflaeche>();
    // As large as a screen may be.
    bild->Groesste_seite_setzen(16384.0 * 15);
    return true;
}

bool Als_PNG(const std::string& pfad)
{
    // The check is case-sensitive: "a.png" qualifies, while "a.PNG" and a bare "png" do not.
    return pfad.size() >= 4 && pfad.compare(pfad.size() - 4, 4, ".png") == 0;
}

std::optional<Bedienung::Groesse> Groesse_lesen(const std::string& text)
{
    // The width is the text before the first x and the height the text after it. "1920x1080" gives
    // 1920 by 1080, while "0x5" or a text without an x gives nothing.
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    const auto b = zahl::Streng_Ganzzahl(text.substr(0, x));
    const auto h = zahl::Streng_Ganzzahl(text.substr(x + 1));
    if (!b || !h || *b < 1 || *h < 1)
        return std::nullopt;
    return Bedienung::Groesse{*b, *h};
}

namespace {

// Whether two names lead to one file: the same existing file (through links
// too) or, for one not yet there, the same place.
bool Gleicher_Ort(const std::string& a, const std::string& b)
{
    if (Dieselbe_Datei(a, b))
        return true;
    std::error_code ec1, ec2;
    const auto pa = std::filesystem::weakly_canonical(a, ec1);
    const auto pb = std::filesystem::weakly_canonical(b, ec2);
    // A path that cannot be canonicalised never counts as the same place.
    return !ec1 && !ec2 && pa == pb;
}

} // namespace

std::string Ziel_kollidiert(const std::string& ziel, std::initializer_list<std::string> eingaben,
                            const std::string& sicherung)
{
    for (const std::string& e : eingaben)
        if (Gleicher_Ort(ziel, e))
            return ziel + " ist zugleich die Eingabe " + e + "; es wird nichts überschrieben.";
    if (!sicherung.empty() && Gleicher_Ort(ziel, sicherung))
        return ziel + " ist zugleich die Sicherungskopie " + sicherung + " dieses Laufs; es wird nichts überschrieben.";
    return {};
}

std::string Argumente_lesen(const std::vector<std::string>& rest, std::initializer_list<Befehlsoption> optionen,
                            std::vector<std::string>& dateien)
{
    for (size_t j = 0; j < rest.size(); ++j) {
        if (rest[j].rfind("--", 0) != 0) {
            dateien.push_back(rest[j]);
            continue;
        }
        const Befehlsoption* o = nullptr;
        // When a name is listed twice, the later option wins.
        for (const Befehlsoption& k : optionen)
            if (rest[j] == k.name)
                o = &k;
        if (o == nullptr)
            return "unbekannte Option " + rest[j];
        // The next argument is always taken as the value, even when it starts with --. An option
        // last on the line gets a null value.
        const std::string* wert = j + 1 < rest.size() ? &rest[++j] : nullptr;
        if (std::string falsch = o->lesen(wert); !falsch.empty())
            return falsch;
    }
    return {};
}

Messpunktliste Messpunkte_der_Befehlszeile(std::string text)
{
    std::replace(text.begin(), text.end(), ';', ',');
    return Messpunkte_lesen(text, ',');
}

std::vector<std::string> Listenteile(const std::string& text, const char* trenner)
{
    std::vector<std::string> teile;
    size_t anfang = 0;
    while (true) {
        const size_t ende = text.find_first_of(trenner, anfang);
        // For "40,60", the first pass takes "40" and the second, with no separator left, the rest,
        // "60". A trailing separator yields a final empty part.
        teile.push_back(text.substr(anfang, ende == std::string::npos ? ende : ende - anfang));
        if (ende == std::string::npos)
            return teile;
        anfang = ende + 1;
    }
}
