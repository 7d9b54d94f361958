/*
 * Runs the calibrate command: it reads speeds, depth, spacing and an output form into a
 * Kalibrierschnitt, then drives the calibration cut through the shared port or GRBL runners, draws
 * it in the preview window, or builds its cut program and writes that as text. All options are
 * read before any Sitzung exists. The program form then checks the start-up, the machine data, the
 * calibration against the material and the travel of the built program, in that order, and writes
 * nothing when any of these checks fails.
 */
#include "app/batch/befehle.h"

#include "app/batch/schnitt_auftrag.h"
#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/dateien.h"
#include "base/zahlen.h"
#include "motion/maschinendaten_pruefen.h"
#include "motion/schneiden.h"
#include "motion/schnittprogramm.h"
#include "motion/verfahrweg_pruefen.h"
#include "preview/vorschaufenster.h"

#include <algorithm>

namespace {

// "40,60,80": numbers with a decimal point, at least one.
std::optional<std::vector<double>> Zahlenliste(const std::string& text)
{
    // Any part that zahl::Streng refuses refuses the whole list, so "40,60,80" gives 40, 60 and
    // 80, while "40,x" gives nothing.
    std::vector<double> zahlen;
    for (const std::string& teil : Listenteile(text, ",")) {
        const auto wert = zahl::Streng(teil);
        if (!wert)
            return std::nullopt;
        zahlen.push_back(*wert);
    }
    return zahlen;
}

Befehlsoption Millimeteroption(const char* name, double& ziel)
{
    // The name is captured by value and the target by reference, so the option must be read while
    // the target still lives. A missing value (the option last on the line) gets the same message
    // as a bad number.
    return {name, [name, &ziel](const std::string* wert) -> std::string {
                const auto gelesen = wert ? zahl::Streng(*wert) : std::nullopt;
                if (!gelesen)
                    return std::string(name) + " verlangt eine Zahl (mm, mit Dezimalpunkt)";
                ziel = *gelesen;
                return {};
            }};
}

// "--output cut": the calibration cut as the window's "Schneiden" runs it,
// on the simulated port (its trace) or streamed to a GRBL board (its log).
int Kalibrierschnitt_fahren(const Batch_Aufruf& aufruf, const Kalibrierschnitt& kalibrierung,
                            const std::string& ausgabe)
{
    Sitzung s(aufruf);
    // There is no job file to open, so preparation always succeeds. The cut uses the preheat value
    // of the loaded kerf settings.
    const Batch_Auftrag auftrag{[] { return true; }, [&] {
                                    return Kalibrierschnitt_schneiden(s.k, kalibrierung, s.z.Konfig.Fuge.Vorheizen);
                                }};
    if (aufruf.grbl)
        return Grbl_Auftrag_fahren(s, *aufruf.grbl, ausgabe, auftrag);
    return Port_Auftrag_fahren(s, ausgabe, auftrag);
}

} // namespace

int Kalibrieren_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Kalibrierschnitt kalibrierung;
    // Without --output the command writes the cut program.
    std::string form = "program";
    std::vector<std::string> dateien;
    const Befehlsoption geschwindigkeiten{"--speeds", [&](const std::string* wert) -> std::string {
                                              const auto liste = wert ? Zahlenliste(*wert) : std::nullopt;
                                              if (!liste)
                                                  return "--speeds verlangt Geschwindigkeiten V,V,... (mm/min)";
                                              kalibrierung.geschwindigkeiten = *liste;
                                              return {};
                                          }};
    const Befehlsoption ausgabeform{"--output", [&](const std::string* wert) -> std::string {
                                        if (!wert || (*wert != "program" && *wert != "cut" && *wert != "preview"))
                                            return "--output verlangt program, cut oder preview";
                                        form = *wert;
                                        return {};
                                    }};
    Vorschauwahl bild;
    const Vorschauwahl::Optionen bildoptionen = bild.Optionen_lesen();
    if (const std::string falsch =
            Argumente_lesen(rest,
                            {geschwindigkeiten, Millimeteroption("--depth", kalibrierung.tiefe),
                             Millimeteroption("--spacing", kalibrierung.abstand), ausgabeform, bildoptionen[0],
                             bildoptionen[1]},
                            dateien);
        !falsch.empty())
        return Aufruffehler(falsch);
    if (dateien.size() != 1)
        return Aufruffehler("calibrate verlangt AUSGABE");
    // The raw arguments are scanned for the two picture options by name, so that using them with
    // another output form is refused even though their values were already read.
    const bool bildoption = std::any_of(rest.begin(), rest.end(), [&bildoptionen](const std::string& a) {
        return a == bildoptionen[0].name || a == bildoptionen[1].name;
    });
    if (form != "preview" && bildoption)
        return Aufruffehler("--screen und --simulate gelten nur mit --output preview");
    const std::string& ausgabe = dateien[0];
    if (form == "cut")
        return Kalibrierschnitt_fahren(aufruf, kalibrierung, ausgabe);
    // "--output preview": the window as the dialog's "Simulieren" opens it.
    if (form == "preview")
        return Vorschau_zeichnen(aufruf, bild, ausgabe, [&kalibrierung](Sitzung& s) {
            Kalibrierschnitt_Vorschau(s.k, kalibrierung);
            return true;
        });

    // From here on this is the program form: the start-up must have read the settings before the
    // machine data are relied on.
    Sitzung s(aufruf);
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    if (const auto fehler = Maschinendaten_fehler(s.z))
        return s.Abbruch(*fehler);
    const Materialdaten& material = s.z.Konfig.Material;
    // The calibration is checked against the material before any program is built, so a refused
    // calibration leaves the output file untouched.
    if (const auto fehler = Kalibrierschnitt_Fehler(kalibrierung, material))
        return s.Abbruch(*fehler + " Es wurde kein Programm geschrieben.");
    const Maschinendatensatz& m = s.z.Konfig.Maschine;
    const Schnittprogramm programm = Kalibrierprogramm_bauen(kalibrierung, material, m, s.z.Konfig.Fuge.Vorheizen);
    // The built program's travel is checked against the machine data before the output file is
    // opened for writing.
    if (const auto fehler = Verfahrweg_fehler(programm, m))
        return s.Abbruch(*fehler);
    if (const auto fehler = Dateiinhalt_schreiben(ausgabe, Schnittprogramm_Text(programm, m))) {
        Fehler_melden(s.k, *fehler);
        return 1;
    }
    return s.Ergebnis();
}
