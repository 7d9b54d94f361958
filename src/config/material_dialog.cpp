#include "config/material_dialog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/maschinendaten.h"

namespace {

constexpr Dialogfeld Felder[Materialfeldzahl] = {
    {"Styroblockhöhe", Feldform::Zahl},
    {"Styroblocklänge", Feldform::Zahl},
    {"Styroblockbreite", Feldform::Zahl},
    {"Abstand linker Schlitten zum Styroblock", Feldform::Ganzzahl},
    {"Schlittenabstand", Feldform::Ganzzahl},
};

} // namespace

const char* Materialfeld_Name(int feld)
{
    return Felder[feld].Name;
}

Materialfelder Material_Dialog_laden(const Gemeinsamer_Zustand& z)
{
    const Materialdaten& m = z.Konfig.Material;
    return {zahl::Dialogtext(m.Blockhoehe), zahl::Dialogtext(m.Blocklaenge), zahl::Dialogtext(m.Blockbreite),
            zahl::Dialogtext(m.Materiallage), zahl::Dialogtext(m.Schlittenabstand)};
}

Dialogausgang Material_Ok(Kontext& k, const Materialfelder& text)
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
    Materialdaten& m = k.z.Konfig.Material;
    k.z.Kontur.Daten_geaendert = true;
    m.Blockhoehe = wert[0];
    m.Blocklaenge = wert[1];
    m.Blockbreite = wert[2];
    m.Materiallage = static_cast<int16_t>(wert[3]);
    m.Schlittenabstand = static_cast<int16_t>(wert[4]);
    Materialdaten_schreiben(k);
    return {.Schliessen = true};
}

void Material_Dialog_schliessen(Kontext& k)
{
    k.anz.Bild_zeichnen();
    k.anz.Bedienelemente_aktualisieren();
}
