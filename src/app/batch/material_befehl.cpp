/*
 * Runs the material command: it loads the material and kerf fields as the dialog would open them,
 * and lets options overwrite single fields. Numbers are written in the form the dialog shows them.
 * It then presses the dialog's Ok with its questions answered yes. Values the dialog refuses are
 * reported by Material_Ok itself, and the exit status follows from whether the dialog would close
 * and whether any error was shown.
 */
#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/zahlen.h"
#include "config/material_dialog.h"

#include <optional>

namespace {

// A number of the command line (decimal point) as the dialog's field shows
// it, or nothing when it is none.
std::optional<std::string> Feldtext(const std::string* wert)
{
    // A missing value and a text that zahl::Streng refuses both give nothing. A number is turned
    // back into the dialog's own text, so the dialog's checks see it as if typed.
    const auto zahl = wert ? zahl::Streng(*wert) : std::nullopt;
    if (!zahl)
        return std::nullopt;
    return zahl::Dialogtext(*zahl);
}

Befehlsoption Zahlenoption(const char* name, std::string& feld)
{
    return {name, [name, &feld](const std::string* wert) -> std::string {
                const auto text = Feldtext(wert);
                if (!text)
                    return std::string(name) + " verlangt eine Zahl (mit Dezimalpunkt)";
                feld = *text;
                return {};
            }};
}

Befehlsoption Wahloption(const char* name, const char* ja, const char* nein, const std::function<void(bool)>& setzen)
{
    // Everything is captured by copy, the setter included. Only the exact words ja and nein are
    // accepted, and a missing value is refused like a wrong one.
    return {name, [=](const std::string* wert) -> std::string {
                if (wert && *wert == ja)
                    setzen(true);
                else if (wert && *wert == nein)
                    setzen(false);
                else
                    return std::string(name) + " verlangt " + ja + " oder " + nein;
                return {};
            }};
}

} // namespace

int Material_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Sitzung s(aufruf);
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    // The dialog's fields as it would open them; the options change some.
    Materialfelder material = Material_Dialog_laden(s.z);
    // The options below write into these fields by index and by member, so both must be loaded
    // before the arguments are read.
    Fugenfelder fuge = Fuge_Dialog_laden(s.z);
    const Befehlsoption punkte{"--points", [&fuge](const std::string* wert) -> std::string {
                                   if (!wert)
                                       return "--points verlangt Messpunkte V:K,V:K,... (mm/min:mm)";
                                   const Messpunktliste gelesen =
                                       wert ? Messpunkte_der_Befehlszeile(*wert) : Messpunktliste{{}, "fehlt"};
                                   // A refused list returns before the loaded points are cleared,
                                   // so the table stays as the dialog loaded it.
                                   if (!gelesen.fehler.empty())
                                       return "--points verlangt Messpunkte V:K,V:K,... (mm/min:mm)";
                                   // As the dialog's table shows them.
                                   fuge.Messpunkte.clear();
                                   for (const Messpunkt& p : gelesen.punkte)
                                       fuge.Messpunkte.push_back({zahl::Dialogtext(p.v), zahl::Dialogtext(p.k)});
                                   return {};
                               }};
    std::vector<std::string> dateien;
    if (const std::string falsch = Argumente_lesen(
            rest,
            {Zahlenoption("--height", material[0]), Zahlenoption("--length", material[1]),
             Zahlenoption("--width", material[2]), Zahlenoption("--position", material[3]),
             Zahlenoption("--carriage-distance", material[4]), Zahlenoption("--kerf-left", fuge.Breite[0]),
             Zahlenoption("--kerf-right", fuge.Breite[1]),
             Wahloption("--open-side", "right", "left",
                        [&fuge](bool rechts) { fuge.Offene_Kontur = rechts ? Fugenseite::Rechts : Fugenseite::Links; }),
             Wahloption("--kerf-model", "speed", "fixed",
                        [&fuge](bool v) { fuge.Modell = v ? Fugenart::Geschwindigkeit : Fugenart::Fest; }),
             punkte,
             Wahloption("--exact-feed", "yes", "no", [&fuge](bool genau) { fuge.Vorschub_genau = genau; }),
             Zahlenoption("--preheat", fuge.Vorheizen), Zahlenoption("--wire-stretch", fuge.Drahtdehnung_max)},
            dateien);
        !falsch.empty())
        return Aufruffehler(falsch);
    if (!dateien.empty())
        return Aufruffehler("material nimmt nur Optionen, keine Dateien");
    // "Ok" and its question answered "Ja", as the user who typed the command
    // asked for; a refused value is named as the dialog names it.
    s.bed.fragen_bejahen = true;
    const Dialogausgang aus = Material_Ok(s.k, material, fuge);
    s.bed.fragen_bejahen = false;
    // A dialog that would stay open refused a value. That refusal has already been reported, so
    // only the exit status is set here.
    if (!aus.Schliessen)
        return 1;
    return s.Ergebnis();
}
