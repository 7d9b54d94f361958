#include "config/schnittfuge_datei.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/einstellungsdatei.h"

#include <string>
#include <string_view>

void Schnittfuge_lesen(Kontext& k)
{
    Schnittfuge& f = k.z.Konfig.Fuge;
    f = Schnittfuge{};
    const std::string pfad = Einstellungsdatei_pfad(k, Schnittfuge_Datei);
    Einstellungsdatei_lesen(k, pfad, [&](std::string_view name, std::string_view wert) {
        if (name == "Offene_Kontur") {
            if (wert == "links")
                f.Offene_Kontur = Fugenseite::Links;
            else if (wert == "rechts")
                f.Offene_Kontur = Fugenseite::Rechts;
            else
                Einstellung_unbrauchbar(k, pfad, name, "weder links noch rechts");
            return true;
        }
        const int seite = name == "Schnittfuge_links" ? 0 : name == "Schnittfuge_rechts" ? 1 : -1;
        if (seite < 0)
            return true;
        const auto breite = zahl::Streng(wert);
        // Wider than a block face makes no sense; it would only be a typing error.
        if (!breite || !(*breite >= 0) || *breite > 1000)
            Einstellung_unbrauchbar(k, pfad, name, "keine Zahl von 0 bis 1000");
        else
            f.Breite[static_cast<size_t>(seite)] = *breite;
        return true;
    });
}

void Schnittfuge_schreiben(Kontext& k)
{
    const Schnittfuge& f = k.z.Konfig.Fuge;
    std::string text = "; Schnittfuge je Blockseite in mm (0 = aus)\r\n";
    text += "Schnittfuge_links=";
    text += zahl::Text(f.Breite[0]);
    text += "\r\nSchnittfuge_rechts=";
    text += zahl::Text(f.Breite[1]);
    text += "\r\n; Seite offener Konturen, in Schneiderichtung gesehen: links oder rechts\r\n";
    text += "Offene_Kontur=";
    text += f.Offene_Kontur == Fugenseite::Links ? "links" : "rechts";
    text += "\r\n";
    Einstellungsdatei_schreiben(k, Einstellungsdatei_pfad(k, Schnittfuge_Datei), text, f == Schnittfuge{});
}
