/*
 * Converts between the configuration's block dimensions and kerf settings and the dialog's text
 * fields, and validates and stores them. Loading turns numbers into dialog text. The measured
 * points come from the parsed list, or from the raw text split back into rows when the file's
 * points could not be read. Material_Ok checks in a fixed order: five material fields, two kerf
 * widths, the measured points with their fit, the pre-heat, then the wire stretch. The first
 * failure returns its field number. Only when all pass does it mark the contour changed, store the
 * values and write both files.
 */
#include "config/material_dialog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/fugenmodell.h"
#include "config/maschinendaten.h"
#include "config/schnittfuge_datei.h"
#include "contour/konturzustand_aendern.h"

namespace {

// The order matches Materialfelder and the wert indices Material_Ok stores from.
constexpr Dialogfeld Felder[Materialfeldzahl] = {
    {"Styroblockhöhe", bereich::Blockmass},
    {"Styroblocklänge", bereich::Blockmass},
    {"Styroblockbreite", bereich::Blockmass},
    {"Abstand linker Schlitten zum Styroblock", bereich::Materiallage},
    {"Schlittenabstand", bereich::Schlittenabstand},
};

// Index s is the block side; a refused width returns Fugenfeld_links + s, which is 5 or 6.
constexpr Dialogfeld Fugen[2] = {
    {"Schnittfuge links", bereich::Schnittfuge},
    {"Schnittfuge rechts", bereich::Schnittfuge},
};
constexpr Dialogfeld Vorheizen_Feld{"Vorheizen", bereich::Vorheizen, true};
constexpr Dialogfeld Drahtdehnung_Feld{"Drahtdehnung höchstens", bereich::Drahtdehnung, true};

// A number of the file as the dialog shows it (decimal comma); a text that
// is none stays as it was written, for the user to mend.
std::string Als_Dialogtext(std::string_view text)
{
    // Only a strict parse is reformatted; for example, text parsed as 1.5 is reshown in
    // decimal-comma form.
    if (const auto wert = zahl::Streng(text))
        return zahl::Dialogtext(*wert);
    return std::string(text);
}

// The unreadable Messpunkte of the file as table rows, part by part.
std::vector<std::array<std::string, 2>> Rohzeilen(std::string_view text)
{
    std::vector<std::array<std::string, 2>> zeilen;
    for (const Messpunkttext& t : Messpunkte_zerlegen(text))
        zeilen.push_back({Als_Dialogtext(t.v), t.k ? Als_Dialogtext(*t.k) : std::string()});
    return zeilen;
}

} // namespace

const char* Materialfeld_Name(int feld)
{
    // feld must lie in 0..6: below 5 names a material field, 5 and 6 the kerf sides.
    return feld < Materialfeldzahl ? Felder[feld].Name : Fugen[feld - Materialfeldzahl].Name;
}

Fugenfelder Fuge_Dialog_laden(const Gemeinsamer_Zustand& z)
{
    const Schnittfuge& f = z.Konfig.Fuge;
    Fugenfelder felder;
    felder.Breite = {zahl::Dialogtext(f.Breite[0]), zahl::Dialogtext(f.Breite[1])};
    felder.Offene_Kontur = f.Offene_Kontur;
    felder.Modell = f.Modell;
    for (const Messpunkt& p : f.Messpunkte)
        felder.Messpunkte.push_back({zahl::Dialogtext(p.v), zahl::Dialogtext(p.k)});
    // With unreadable points, the table shows the raw text instead of the partly parsed list, and
    // the error travels along.
    if (!f.Messpunkte_Fehler.empty()) {
        felder.Messpunkte = Rohzeilen(f.Messpunkte_Rohtext);
        felder.Messpunkte_Fehler = f.Messpunkte_Fehler;
    }
    felder.Vorschub_genau = f.Regel == Vorschubregel::Genau;
    felder.Vorheizen = zahl::Dialogtext(f.Vorheizen);
    felder.Drahtdehnung_max = zahl::Dialogtext(f.Drahtdehnung_max);
    return felder;
}

Fugenpunkte_Ergebnis Fugenpunkte_lesen(const std::vector<std::array<std::string, 2>>& tabelle)
{
    Fugenpunkte_Ergebnis e;
    for (size_t i = 0; i < tabelle.size(); ++i) {
        const auto& zeile = tabelle[i];
        // A row blank or all spaces in both cells is skipped, yet numbering keeps table positions:
        // a bad third row after a blank second is "Messpunkt 3".
        if (zeile[0].find_first_not_of(' ') == std::string::npos && zeile[1].find_first_not_of(' ') == std::string::npos)
            continue;
        const auto v = zahl::Komma_Streng(zeile[0]);
        const auto k = zahl::Komma_Streng(zeile[1]);
        // Clearing the points means a result never carries both points and an error.
        if (!v || !k) {
            e.punkte.clear();
            e.fehler = "Messpunkt " + zahl::Ganzzahl_Text(static_cast<long long>(i) + 1) +
                       ": Geschwindigkeit und Fugenbreite müssen Zahlen sein.";
            return e;
        }
        e.punkte.push_back({*v, *k});
    }
    return e;
}

Dialogausgang Material_Ok(Kontext& k, const Materialfelder& text)
{
    // With unreadable stored points, Fuge_Dialog_laden returns exactly their raw rows, so the
    // check below sees them as left alone and keeps them.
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
    // As in the machine dialog, everything is converted before anything is stored.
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
    // The measured points are judged whenever there are any, so a table
    // kept for later is not stored broken; the speed model needs a fit.
    // Points of the file that could not be read and were left as they are
    // stay so: neither judged nor lost (the speed model still refuses jobs).
    const Schnittfuge& bisher = k.z.Konfig.Fuge;
    // True only when the file's points were unreadable and the table still equals their raw rows,
    // i.e. the user did not touch them.
    const bool unlesbar_belassen =
        !bisher.Messpunkte_Fehler.empty() && fuge.Messpunkte == Rohzeilen(bisher.Messpunkte_Rohtext);
    const Fugenpunkte_Ergebnis punkte =
        unlesbar_belassen ? Fugenpunkte_Ergebnis{} : Fugenpunkte_lesen(fuge.Messpunkte);
    std::string punkte_falsch = punkte.fehler;
    // A fit is needed with the speed model, or with the fixed model once any points were typed. A
    // fixed model with an empty table skips it.
    if (!unlesbar_belassen && punkte_falsch.empty() &&
        (fuge.Modell == Fugenart::Geschwindigkeit || !punkte.punkte.empty())) {
        const Fugenanpassung a = Fugenmodell_anpassen(punkte.punkte);
        if (!a.kurve)
            punkte_falsch = "Die Messpunkte der Fuge nach Geschwindigkeit sind unbrauchbar: " + a.fehler + '.';
    }
    if (!punkte_falsch.empty()) {
        Feld_ablehnen(k, punkte_falsch);
        return {.Feld = Fugenfeld_Messpunkte};
    }
    // The pre-heat and stretch are checked after the points, so a table error is reported first.
    const Feldwert vorheizen = Feld_umwandeln(fuge.Vorheizen, Vorheizen_Feld);
    if (!vorheizen.Wert) {
        Feld_ablehnen(k, vorheizen.Meldung);
        return {.Feld = Fugenfeld_Vorheizen};
    }
    const Feldwert dehnung = Feld_umwandeln(fuge.Drahtdehnung_max, Drahtdehnung_Feld);
    if (!dehnung.Wert) {
        Feld_ablehnen(k, dehnung.Meldung);
        return {.Feld = Fugenfeld_Drahtdehnung};
    }
    Materialdaten& m = k.z.Konfig.Material;
    // Reached only after every check passed, so a refused field never marks the contour changed.
    Als_geaendert_markieren(k.z.Kontur);
    m.Blockhoehe = wert[0];
    m.Blocklaenge = wert[1];
    m.Blockbreite = wert[2];
    // Both are stored as int16_t, dropping any fraction; 12.7 becomes 12.
    m.Materiallage = static_cast<int16_t>(wert[3]);
    m.Schlittenabstand = static_cast<int16_t>(wert[4]);
    Schnittfuge& f = k.z.Konfig.Fuge;
    f.Breite = {breite[0], breite[1]};
    f.Offene_Kontur = fuge.Offene_Kontur;
    f.Modell = fuge.Modell;
    // Left-alone raw text and its error survive, so Schnittfuge_schreiben writes them back
    // unchanged.
    if (!unlesbar_belassen) {
        f.Messpunkte = punkte.punkte;
        f.Messpunkte_Fehler.clear();
        f.Messpunkte_Rohtext.clear();
    }
    f.Regel = fuge.Vorschub_genau ? Vorschubregel::Genau : Vorschubregel::Wie_bisher;
    f.Vorheizen = *vorheizen.Wert;
    f.Drahtdehnung_max = *dehnung.Wert;
    Materialdaten_schreiben(k);
    Schnittfuge_schreiben(k);
    return {.Schliessen = true};
}

void Material_Dialog_schliessen(Kontext& k)
{
    // The picture is redrawn before the controls are refreshed.
    k.anz.Bild_zeichnen();
    k.anz.Bedienelemente_aktualisieren();
}
