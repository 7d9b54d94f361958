/*
 * Reads and writes the kerf settings file and answers whether the speed-based kerf model can be
 * used. Reading resets the kerf to its defaults and then handles each name=value pair in a
 * callback. Unknown names are ignored; a bad value is reported and leaves the default. Unreadable
 * measured points keep their raw text and error, so writing can preserve them. Fugenmodell_fehler
 * and Fugenkurve_in_Kraft refit the stored points on every call. Writing always emits the widths
 * and the open side, and the later settings only when they differ from a default Schnittfuge.
 */
#include "config/schnittfuge_datei.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/einstellungsdatei.h"
#include "config/fugenmodell.h"
#include "config/wertebereiche.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// A number in its range, or the complaint and the default.
void Zahl_lesen(Kontext& k, const std::string& pfad, std::string_view name, std::string_view wert,
                const Wertebereich& b, double& ziel)
{
    // On a failed parse or out-of-range value, ziel keeps its prior value: the default, since
    // Schnittfuge_lesen reset the kerf first.
    const auto zahl = zahl::Streng(wert);
    if (!zahl || !Im_Bereich(*zahl, b))
        Einstellung_unbrauchbar(k, pfad, name, "keine " + Bereich_Text(b));
    else
        ziel = *zahl;
}

// One of two words, or the complaint and the default.
template <class T>
bool Wahl_lesen(Kontext& k, const std::string& pfad, std::string_view name, std::string_view wert,
                const std::array<const char*, 2>& woerter, const std::array<T, 2>& werte, T& ziel)
{
    // Exact, case-sensitive match; "Links" is rejected. It returns true in every case, like each
    // branch of the callback.
    if (wert == woerter[0])
        ziel = werte[0];
    else if (wert == woerter[1])
        ziel = werte[1];
    else
        Einstellung_unbrauchbar(k, pfad, name, std::string("weder ") + woerter[0] + " noch " + woerter[1]);
    return true;
}

std::string Unbrauchbar_Text(const std::string& pfad, const std::string& grund)
{
    return "In " + pfad + " ist Messpunkte unbrauchbar: " + grund +
           ". Mit dem Fugenmodell nach Geschwindigkeit wird nicht geschnitten, bis die Messpunkte berichtigt sind.";
}

} // namespace

void Schnittfuge_lesen(Kontext& k)
{
    Schnittfuge& f = k.z.Konfig.Fuge;
    // The reset makes a missing name keep its default and drops values from an earlier read.
    f = Schnittfuge{};
    const std::string pfad = Einstellungsdatei_pfad(k, Schnittfuge_Datei);
    const bool gelesen = Einstellungsdatei_lesen(k, pfad, [&](std::string_view name, std::string_view wert) {
        if (name == "Offene_Kontur")
            return Wahl_lesen(k, pfad, name, wert, {"links", "rechts"}, {Fugenseite::Links, Fugenseite::Rechts},
                              f.Offene_Kontur);
        if (name == "Fugenmodell")
            return Wahl_lesen(k, pfad, name, wert, {"fest", "Geschwindigkeit"},
                              {Fugenart::Fest, Fugenart::Geschwindigkeit}, f.Modell);
        if (name == "Vorschubregel")
            return Wahl_lesen(k, pfad, name, wert, {"wie_bisher", "genau"},
                              {Vorschubregel::Wie_bisher, Vorschubregel::Genau}, f.Regel);
        if (name == "Messpunkte") {
            // The raw text is stored only alongside an error; readable points are kept as the
            // parsed list alone.
            Messpunktliste l = Messpunkte_lesen(wert);
            f.Messpunkte = std::move(l.punkte);
            f.Messpunkte_Fehler = std::move(l.fehler);
            f.Messpunkte_Rohtext = f.Messpunkte_Fehler.empty() ? std::string() : std::string(wert);
            return true;
        }
        if (name == "Vorheizen") {
            Zahl_lesen(k, pfad, name, wert, bereich::Vorheizen, f.Vorheizen);
            return true;
        }
        if (name == "Drahtdehnung_max") {
            Zahl_lesen(k, pfad, name, wert, bereich::Drahtdehnung, f.Drahtdehnung_max);
            return true;
        }
        // 0 for the left width, 1 for the right, -1 for any other name, which is passed over.
        const int seite = name == "Schnittfuge_links" ? 0 : name == "Schnittfuge_rechts" ? 1 : -1;
        if (seite < 0)
            return true;
        Zahl_lesen(k, pfad, name, wert, bereich::Schnittfuge, f.Breite[static_cast<size_t>(seite)]);
        return true;
    });
    // Shown already; the defaults stand in for the whole file.
    if (!gelesen) {
        // Einstellungsdatei_lesen reported false, so the defaults from the reset above stay in
        // place.
        k.z.Konfig.Durch_Vorgaben_ersetzt(Schnittfuge_Datei);
        return;
    }
    // A model that cannot be used is said at once, not only at the first
    // cut; the batch tool then ends every command before it moves.
    if (const auto fehler = Fugenmodell_fehler(k.z)) {
        // The model's error is shown and the file marked as replaced by defaults, as after a
        // failed read; Fuge itself keeps what was read.
        k.bed.Fehlerhinweis(*fehler);
        k.z.Konfig.Durch_Vorgaben_ersetzt(Schnittfuge_Datei);
    }
}

std::optional<std::string> Fugenmodell_fehler(const Gemeinsamer_Zustand& z)
{
    const Schnittfuge& f = z.Konfig.Fuge;
    // With the fixed kerf, no points, readable or not, produce an error.
    if (f.Modell != Fugenart::Geschwindigkeit)
        return std::nullopt;
    // The path is built from Verzeichnis, because only the shared state is at hand here.
    const std::string pfad = z.Konfig.Verzeichnis + '/' + Schnittfuge_Datei;
    // A read error wins over the fit, which is only tried on readable points.
    if (!f.Messpunkte_Fehler.empty())
        return Unbrauchbar_Text(pfad, f.Messpunkte_Fehler);
    const Fugenanpassung a = Fugenmodell_anpassen(f.Messpunkte);
    if (!a.kurve)
        return Unbrauchbar_Text(pfad, a.fehler);
    return std::nullopt;
}

std::optional<Fugenkurve> Fugenkurve_in_Kraft(const Gemeinsamer_Zustand& z)
{
    const Schnittfuge& f = z.Konfig.Fuge;
    // Otherwise the fit's curve, itself empty when the fit fails.
    if (f.Modell != Fugenart::Geschwindigkeit || !f.Messpunkte_Fehler.empty())
        return std::nullopt;
    return Fugenmodell_anpassen(f.Messpunkte).kurve;
}

bool Messpunkte_eintragen(Kontext& k, const std::vector<Messpunkt>& punkte)
{
    // The fit comes before any change, so refused points leave the model, points and file as they
    // were.
    const Fugenanpassung anpassung = Fugenmodell_anpassen(punkte);
    if (!anpassung.kurve) {
        k.bed.Fehlerhinweis("Die Fugenbreiten ergeben kein Fugenmodell: " + anpassung.fehler +
                            ". Es wurde nichts eingetragen.");
        return false;
    }
    Schnittfuge& f = k.z.Konfig.Fuge;
    // Switches to the speed model even when the fixed one was chosen.
    f.Modell = Fugenart::Geschwindigkeit;
    f.Messpunkte = punkte;
    f.Messpunkte_Fehler.clear();
    f.Messpunkte_Rohtext.clear();
    Schnittfuge_schreiben(k);
    return true;
}

void Schnittfuge_schreiben(Kontext& k)
{
    const Schnittfuge& f = k.z.Konfig.Fuge;
    // A default Schnittfuge is the reference for which optional lines are written.
    const Schnittfuge vorgabe;
    // Every line ends in \r\n, matching the other configuration files.
    std::string text = "; Schnittfuge je Blockseite in mm (0 = aus)\r\n";
    text += "Schnittfuge_links=";
    text += zahl::Text(f.Breite[0]);
    text += "\r\nSchnittfuge_rechts=";
    text += zahl::Text(f.Breite[1]);
    text += "\r\n; Seite offener Konturen, in Schneiderichtung gesehen: links oder rechts\r\n";
    text += "Offene_Kontur=";
    text += f.Offene_Kontur == Fugenseite::Links ? "links" : "rechts";
    text += "\r\n";
    // What came later is written only once it is used: a file of the fixed
    // kerf keeps its lines exactly.
    const bool unlesbar = !f.Messpunkte_Fehler.empty();
    // The model and points block appears when the model is not the default, points exist, or
    // unreadable raw text must be kept.
    if (f.Modell != vorgabe.Modell || !f.Messpunkte.empty() || unlesbar) {
        text += "; Fuge fest oder nach Geschwindigkeit; Messpunkte GESCHWINDIGKEIT:FUGE in mm/min:mm\r\n";
        text += "Fugenmodell=";
        text += f.Modell == Fugenart::Fest ? "fest" : "Geschwindigkeit";
        // Points that could not be read stay as the user wrote them, to be
        // mended; saving another setting must not throw them away.
        text += "\r\nMesspunkte=" + (unlesbar ? f.Messpunkte_Rohtext : Messpunkte_Text(f.Messpunkte)) + "\r\n";
    }
    if (f.Vorheizen != vorgabe.Vorheizen)
        text += "; Sekunden Heizen über dem Block vor dem Eintauchen\r\nVorheizen=" + zahl::Text(f.Vorheizen) + "\r\n";
    if (f.Regel != vorgabe.Regel)
        text += "; Vorschub des führenden Schlittens: wie_bisher oder genau\r\nVorschubregel=genau\r\n";
    if (f.Drahtdehnung_max != vorgabe.Drahtdehnung_max)
        text += "; Längenänderung des Drahts in mm, ab der die Prüfung warnt\r\nDrahtdehnung_max=" +
                zahl::Text(f.Drahtdehnung_max) + "\r\n";
    // The last argument tells Einstellungsdatei_schreiben whether every setting equals its
    // default.
    Einstellungsdatei_schreiben(k, Einstellungsdatei_pfad(k, Schnittfuge_Datei), text, f == vorgabe);
}
