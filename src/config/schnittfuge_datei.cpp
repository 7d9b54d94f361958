#include "config/schnittfuge_datei.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/einstellungsdatei.h"
#include "config/wertebereiche.h"

#include <string>
#include <string_view>

void Schnittfuge_lesen(Kontext& k)
{
    Schnittfuge& f = k.z.Konfig.Fuge;
    f = Schnittfuge{};
    const std::string pfad = Einstellungsdatei_pfad(k, Schnittfuge_Datei);
    const bool gelesen = Einstellungsdatei_lesen(k, pfad, [&](std::string_view name, std::string_view wert) {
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
        if (!breite || !Im_Bereich(*breite, bereich::Schnittfuge))
            Einstellung_unbrauchbar(k, pfad, name, "keine " + Bereich_Text(bereich::Schnittfuge));
        else
            f.Breite[static_cast<size_t>(seite)] = *breite;
        return true;
    });
    // Shown already; the defaults stand in for the whole file.
    if (!gelesen)
        k.z.Konfig.Durch_Vorgaben_ersetzt(Schnittfuge_Datei);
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
