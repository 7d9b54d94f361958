/*
 * Keeps the recently opened list in a text file in the configuration directory, one path per line.
 * Reading caps the file at 64 KiB, strips a trailing CR, skips empty and repeated lines, and stops
 * at Zuletzt_Anzahl entries. Zuletzt_merken and Zuletzt_entfernen each read the file anew, change
 * the list, and rewrite it through Schreiben; the list they return is what the caller should show.
 */
#include "contour/zuletzt_geoeffnet.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"

#include <algorithm>

namespace {

std::string Pfad(const Kontext& k) { return k.z.Konfig.Verzeichnis + "/" + Zuletzt_Datei; }

std::vector<std::string> Schreiben(Kontext& k, std::vector<std::string> liste)
{
    // Cuts the oldest entries at the end, since new paths are inserted at the front.
    if (liste.size() > Zuletzt_Anzahl)
        liste.resize(Zuletzt_Anzahl);
    std::string text;
    for (const std::string& p : liste)
        text += p + "\n";
    // A failed write is only reported; the returned list still holds the change.
    if (const auto fehler = Dateiinhalt_schreiben(Pfad(k), text))
        Fehler_melden(k, *fehler);
    return liste;
}

} // namespace

std::vector<std::string> Zuletzt_lesen(const Kontext& k)
{
    const Dateiinhalt inhalt = Dateiinhalt_lesen(Pfad(k), 64 * 1024);
    std::vector<std::string> liste;
    if (inhalt.fehler)
        return liste;
    size_t anfang = 0;
    while (anfang < inhalt.text.size() && liste.size() < Zuletzt_Anzahl) {
        size_t ende = inhalt.text.find('\n', anfang);
        if (ende == std::string::npos)
            ende = inhalt.text.size();
        std::string zeile = inhalt.text.substr(anfang, ende - anfang);
        // Files written with CRLF would otherwise leave a CR on every path.
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        if (!zeile.empty() && std::find(liste.begin(), liste.end(), zeile) == liste.end())
            liste.push_back(std::move(zeile));
        anfang = ende + 1;
    }
    return liste;
}

std::vector<std::string> Zuletzt_merken(Kontext& k, const std::string& pfad)
{
    std::vector<std::string> liste = Zuletzt_lesen(k);
    // A name with a line break could not be read back as one entry.
    if (pfad.empty() || pfad.find_first_of("\r\n") != std::string::npos)
        return liste;
    std::erase(liste, pfad);
    liste.insert(liste.begin(), pfad);
    return Schreiben(k, std::move(liste));
}

std::vector<std::string> Zuletzt_entfernen(Kontext& k, const std::string& pfad)
{
    std::vector<std::string> liste = Zuletzt_lesen(k);
    // Nothing removed means the file is left untouched.
    if (std::erase(liste, pfad) == 0)
        return liste;
    return Schreiben(k, std::move(liste));
}
