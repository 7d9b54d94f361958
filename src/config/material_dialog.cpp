#include "config/material_dialog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/maschinendaten.h"
#include "config/schnittfuge_datei.h"
#include "contour/konturzustand_aendern.h"

namespace {

constexpr Dialogfeld Felder[Materialfeldzahl] = {
    {"Styroblockhöhe", bereich::Blockmass},
    {"Styroblocklänge", bereich::Blockmass},
    {"Styroblockbreite", bereich::Blockmass},
    {"Abstand linker Schlitten zum Styroblock", bereich::Materiallage},
    {"Schlittenabstand", bereich::Schlittenabstand},
};

constexpr Dialogfeld Fugen[2] = {
    {"Schnittfuge links", bereich::Schnittfuge},
    {"Schnittfuge rechts", bereich::Schnittfuge},
};

} // namespace

const char* Materialfeld_Name(int feld)
{
    return feld < Materialfeldzahl ? Felder[feld].Name : Fugen[feld - Materialfeldzahl].Name;
}

Fugenfelder Fuge_Dialog_laden(const Gemeinsamer_Zustand& z)
{
    const Schnittfuge& f = z.Konfig.Fuge;
    return {{zahl::Dialogtext(f.Breite[0]), zahl::Dialogtext(f.Breite[1])}, f.Offene_Kontur};
}

Dialogausgang Material_Ok(Kontext& k, const Materialfelder& text)
{
    return Material_Ok(k, text, Fuge_Dialog_laden(k.z));
}

Materialfelder Material_Dialog_laden(const Gemeinsamer_Zustand& z)
{
    const Materialdaten& m = z.Konfig.Material;
    return {zahl::Dialogtext(m.Blockhoehe), zahl::Dialogtext(m.Blocklaenge), zahl::Dialogtext(m.Blockbreite),
            zahl::Dialogtext(m.Materiallage), zahl::Dialogtext(m.Schlittenabstand)};
}

Dialogausgang Material_Ok(Kontext& k, const Materialfelder& text, const Fugenfelder& fuge)
{
    switch (k.bed.Meldung("Material- und Maschinen Daten ändern ?", "Daten ändern",
                          Bedienung::Knoepfe::JaNeinAbbrechen, Bedienung::Symbol::Frage)) {
    case Bedienung::Antwort::Ja: break;
    case Bedienung::Antwort::Nein: return {.Schliessen = true};
    default: return {};
    }
    double wert[Materialfeldzahl];
    for (int i = 0; i < Materialfeldzahl; ++i) {
        const Feldwert w = Feld_umwandeln(text[i], Felder[i]);
        if (!w.Wert) {
            Feld_ablehnen(k, w.Meldung);
            return {.Feld = i};
        }
        wert[i] = *w.Wert;
    }
    double breite[2];
    for (int s = 0; s < 2; ++s) {
        const Feldwert w = Feld_umwandeln(fuge.Breite[static_cast<size_t>(s)], Fugen[s]);
        if (!w.Wert) {
            Feld_ablehnen(k, w.Meldung);
            return {.Feld = Fugenfeld_links + s};
        }
        breite[s] = *w.Wert;
    }
    Materialdaten& m = k.z.Konfig.Material;
    Als_geaendert_markieren(k.z.Kontur);
    m.Blockhoehe = wert[0];
    m.Blocklaenge = wert[1];
    m.Blockbreite = wert[2];
    m.Materiallage = static_cast<int16_t>(wert[3]);
    m.Schlittenabstand = static_cast<int16_t>(wert[4]);
    Schnittfuge& f = k.z.Konfig.Fuge;
    f.Breite = {breite[0], breite[1]};
    f.Offene_Kontur = fuge.Offene_Kontur;
    Materialdaten_schreiben(k);
    Schnittfuge_schreiben(k);
    return {.Schliessen = true};
}

void Material_Dialog_schliessen(Kontext& k)
{
    k.anz.Bild_zeichnen();
    k.anz.Bedienelemente_aktualisieren();
}
