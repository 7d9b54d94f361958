#include "config/schnittfuge_datei.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/eintragsleser.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace {

// A settings file of a few lines; a larger one is something else.
constexpr size_t Groesste_Datei = 64u << 10;

std::string Pfad(const Kontext& k)
{
    std::string pfad = k.z.Konfig.Verzeichnis;
    pfad += '/';
    pfad += Schnittfuge_Datei;
    return pfad;
}

void Unbrauchbar(Kontext& k, const std::string& pfad, std::string_view name, const char* erwartet)
{
    std::string text = "In ";
    text += pfad;
    text += " ist ";
    text += name;
    text += ' ';
    text += erwartet;
    text += "; es gilt der Vorgabewert.";
    k.bed.Fehlerhinweis(text);
}

} // namespace

void Schnittfuge_lesen(Kontext& k)
{
    Schnittfuge& f = k.z.Konfig.Fuge;
    f = Schnittfuge{};
    const std::string pfad = Pfad(k);
    const Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Datei);
    if (inhalt.fehler) {
        if (inhalt.fehler->Nummer != dateifehler::Nicht_gefunden)
            Fehler_melden(k, *inhalt.fehler);
        return;
    }
    Einstellungszeilen_lesen(inhalt.text, [&](std::string_view name, std::string_view wert) {
        if (name == "Offene_Kontur") {
            if (wert == "links")
                f.Offene_Kontur = Fugenseite::Links;
            else if (wert == "rechts")
                f.Offene_Kontur = Fugenseite::Rechts;
            else
                Unbrauchbar(k, pfad, name, "weder links noch rechts");
            return true;
        }
        const int seite = name == "Schnittfuge_links" ? 0 : name == "Schnittfuge_rechts" ? 1 : -1;
        if (seite < 0)
            return true;
        const auto breite = zahl::Streng(wert);
        // Wider than a block face makes no sense; it would only be a typing error.
        if (!breite || !(*breite >= 0) || *breite > 1000)
            Unbrauchbar(k, pfad, name, "keine Zahl von 0 bis 1000");
        else
            f.Breite[static_cast<size_t>(seite)] = *breite;
        return true;
    });
}

void Schnittfuge_schreiben(Kontext& k)
{
    const Schnittfuge& f = k.z.Konfig.Fuge;
    const std::string pfad = Pfad(k);
    std::error_code fehler;
    if (f == Schnittfuge{} && !std::filesystem::exists(pfad, fehler))
        return;
    std::string text = "; Schnittfuge je Blockseite in mm (0 = aus)\r\n";
    text += "Schnittfuge_links=";
    text += zahl::Text(f.Breite[0]);
    text += "\r\nSchnittfuge_rechts=";
    text += zahl::Text(f.Breite[1]);
    text += "\r\n; Seite offener Konturen, in Schneiderichtung gesehen: links oder rechts\r\n";
    text += "Offene_Kontur=";
    text += f.Offene_Kontur == Fugenseite::Links ? "links" : "rechts";
    text += "\r\n";
    if (const auto f_schreiben = Dateiinhalt_schreiben(pfad, text))
        Fehler_melden(k, *f_schreiben);
}
