#include "motion/g_code.h"

#include "motion/auftrag.h"
#include "motion/g_code_einstellungen.h"
#include "motion/g_code_vorschub.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/sicherungsdatei.h"
#include "motion/portausgabe.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittprogramm.h"

#include <algorithm>
#include <cerrno>
#include <functional>

namespace {

// Every dialect's entry, ".din" first and so preselected.
std::string Filter()
{
    std::string filter;
    for (const G_Code_Form& f : G_Code_Formen) {
        if (!filter.empty())
            filter += '|';
        filter += f.filter;
    }
    return filter;
}

// A dialog answered with nothing or with a bare pattern chose no file.
bool Keine_Datei(const std::string& pfad)
{
    if (pfad.empty())
        return true;
    for (const G_Code_Form& f : G_Code_Formen) {
        std::string muster = "*";
        muster += f.endung;
        if (pfad == muster)
            return true;
    }
    return false;
}

// The first line longer than the controller takes in, empty when none is.
std::string_view Zu_lange_Zeile(std::string_view programm, size_t grenze)
{
    while (grenze > 0 && !programm.empty()) {
        const size_t ende = std::min(programm.find('\n'), programm.size());
        std::string_view zeile = programm.substr(0, ende);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        if (zeile.size() > grenze)
            return zeile;
        programm.remove_prefix(std::min(ende + 1, programm.size()));
    }
    return {};
}

std::string Millimeter(double mikrometer) { return zahl::Text(mikrometer / 1000); }

// Header, the lines `bahn` appends (false: refused, shown), checked against
// the controller's line length and written whole. The ".din" program needs
// no settings; the others are refused before anything is prepared when
// theirs cannot be read.
bool Programmdatei_schreiben(Kontext& k, const std::string& ziel, G_Code_Dialekt dialekt,
                             const std::function<bool(std::string&, const G_Code_Schreiber&)>& bahn)
{
    G_Code_Einstellungen einstellungen;
    if (dialekt != G_Code_Dialekt::Din) {
        const auto gelesen = G_Code_Einstellungen_lesen(k);
        if (!gelesen)
            return false;
        einstellungen = *gelesen;
    }
    const auto schreiber = G_Code_Schreiber_fuer(dialekt, einstellungen);
    std::string programm;
    schreiber->Kopf(programm);
    if (!bahn(programm, *schreiber))
        return false;
    const std::string_view zu_lang = Zu_lange_Zeile(programm, schreiber->Laengste_Zeile());
    if (!zu_lang.empty()) {
        std::string text = "Die Zeile \"";
        text += zu_lang;
        text += "\" ist länger als ";
        text += zahl::Ganzzahl_Text(static_cast<long long>(schreiber->Laengste_Zeile()));
        text += " Zeichen; die Steuerung nimmt sie nicht an. Es wurde kein G-Code geschrieben.";
        k.bed.Fehlerhinweis(text);
        return false;
    }
    if (const auto fehler = Dateiinhalt_schreiben(ziel, programm)) {
        Fehler_melden(k, *fehler);
        return false;
    }
    return true;
}

// The save dialog of a G-code program: the path chosen, nothing when it
// was cancelled (said) or answered with no file.
std::optional<std::string> Programmdatei_waehlen(Kontext& k, const char* titel, const std::string& vorschlag)
{
    const auto wahl = k.bed.Datei_speichern(Filter(), titel, vorschlag);
    if (wahl.abgebrochen)
        Fehler_melden(k, dateifehler::Dialog_abgebrochen());
    if (wahl.abgebrochen || Keine_Datei(wahl.pfad)) {
        k.anz.Bedienelemente_aktualisieren();
        return std::nullopt;
    }
    return wahl.pfad;
}

} // namespace

bool G_Code_Speichern(Kontext& k, std::optional<G_Code_Dialekt> dialekt)
{
    if (Maschine_beschaeftigt(k.z))
        return false;
    Ansichtzustand& a = k.z.Ansicht;
    Konturzustand& c = k.z.Kontur;
    if (!a.Seite_aktiv[0] || !a.Seite_aktiv[1]) {
        k.bed.Fehlerhinweis("Es sind nicht genügent Daten vorhanden");
        return false;
    }
    a.Eingabemodus_beenden();
    const std::string vorschlag = a.M_speichern_aktiv ? c.Letzter_Dateiname : "G_Code";
    const auto gewaehlt = Programmdatei_waehlen(k, "speicher von Schneid Dateien als G-Code", vorschlag);
    if (!gewaehlt)
        return false;
    // The dialog tells only the path: its extension stands for the filter.
    const G_Code_Dialekt form = dialekt.value_or(G_Code_Dialekt_der_Datei(*gewaehlt));
    c.Letzter_Dateiname = *gewaehlt;
    // The program is no document of its own: the job keeps its name, its
    // caption and the name its recovery file takes. Dateipfad names the
    // program only while it is written (its backup is named after it).
    const std::string job = c.Dateipfad;
    c.Dateipfad = G_Code_Dateiname(*gewaehlt, form);
    const bool geschrieben = G_Code_Datei_schreiben(k, form);
    c.Dateipfad = job;
    // "&speichern" writes only the cut file itself, never this program.
    a.Speichern_freigeben(true);
    k.anz.Bedienelemente_aktualisieren();
    return geschrieben;
}

std::string G_Code_Dateiname(const std::string& gewaehlt, G_Code_Dialekt dialekt)
{
    // A device or pipe of that name keeps it, so that the writer refuses it.
    if (dialekt != G_Code_Dialekt::Din || Vorhanden_und_keine_Datei(gewaehlt))
        return Mit_Endung(gewaehlt, G_Code_Form_von(dialekt).endung);
    // Completed first, so a name without extension keeps all its letters.
    std::string pfad = Mit_Endung(gewaehlt, ".din");
    const size_t schraeg = pfad.find_last_of('/');
    const size_t name = schraeg == std::string::npos ? 0 : schraeg + 1;
    const size_t punkt = pfad.find_last_of('.');
    // A point that opens the file name starts no extension (".sto" is a name).
    if (punkt == std::string::npos || punkt <= name)
        return pfad + ".din";
    pfad.resize(punkt + 1);
    return pfad + "din";
}

bool G_Code_Datei_schreiben(Kontext& k, G_Code_Dialekt dialekt)
{
    const std::string ziel = k.z.Kontur.Dateipfad;
    if (ziel.empty()) {
        Fehler_melden(k, dateifehler::Aus_errno(ENOENT));
        return false;
    }
    // Refused before the backup, whose name would be made from this one.
    if (Vorhanden_und_keine_Datei(ziel)) {
        Fehler_melden(k, dateifehler::Keine_Datei());
        return false;
    }
    // The export drives nothing; a preview left in simulation gets the real
    // step counts back and leaves its time field to its own runs.
    return Programmdatei_schreiben(k, ziel, dialekt, [&](std::string& programm, const G_Code_Schreiber& schreiber) {
        Vorschau_ausschalten(k);
        return G_Code_erzeugen(k, programm, schreiber);
    });
}

bool G_Code_erzeugen(Kontext& k, std::string& programm, const G_Code_Schreiber& schreiber)
{
    const Konturzustand& c = k.z.Kontur;
    if (c.Tabelle[0].Zeilen() <= 1 || c.Tabelle[1].Zeilen() <= 1) {
        k.bed.Fehlerhinweis("Eine Seite Wurde nicht Importiert");
        return false;
    }
    Auftrag auftrag(k.z);
    Daten_gesichert_pruefen(k, "es wurde kein G-Code geschrieben");
    if (c.Daten_geaendert)
        return false;
    // The kerf after the speed takes the speeds the controller will run:
    // in inverse time the port's durations under the rule in force, else
    // the lead carriage at the set feed.
    const std::optional<Vorschubregel> zeitregel =
        schreiber.Vorschub() == Vorschubbezug::Inverse_Zeit && schreiber.Dialekt() != G_Code_Dialekt::Din
            ? std::nullopt
            : std::optional(Vorschubregel::Genau);
    const bool vorbereitet = Schnitt_vorbereiten(k, zeitregel);
    if (vorbereitet) {
        G_Code_Bahn(k.z, programm, schreiber);
        schreiber.Ende(programm);
    }
    // Also after a refused preparation: the job goes on from the backup, under
    // the name it had, whatever the chain had got to.
    Sicherung_zuruecklesen(k);
    return vorbereitet;
}

void G_Code_Bahn(Gemeinsamer_Zustand& z, std::string& programm, const G_Code_Schreiber& schreiber)
{
    // The wire heats up at travel height, before it moves over the first
    // point and plunges.
    const Schnittprogramm p = Schnittprogramm_bauen(z, Heizen::Auf_Anfahrhoehe);
    if (p.schritte.empty())
        return;
    Bewegungszustand& b = z.Bewegung;
    b.Schrittzaehler = {};
    G_Code_Programm(p, z.Konfig.Maschine, programm, schreiber, z.Konfig.Fuge.Regel);
    for (const Schnittschritt& s : p.schritte)
        if (s.art == Schnittschritt::Art::Fahrt)
            b.Vorschub = s.vorschub;
}

void G_Code_Programm(const Schnittprogramm& p, const Maschinendatensatz& m, std::string& programm,
                     const G_Code_Schreiber& schreiber, Vorschubregel regel)
{
    G_Code_Fahrten fahrten(p, m, schreiber, regel);
    for (size_t i = 0; i < p.schritte.size(); ++i) {
        const Schnittschritt& s = p.schritte[i];
        switch (s.art) {
        case Schnittschritt::Art::Fahrt: fahrten.Fahrt(programm, i); break;
        case Schnittschritt::Art::Draht: schreiber.Draht(programm, s.an); break;
        case Schnittschritt::Art::Meldung:
            // Where the cut says the wire stands at the block, the ".din"
            // controller waits for the material; the other messages are the
            // operator's, not the controller's.
            if (s.anlass == Schnittschritt::Anlass::Am_Material)
                schreiber.Material_anlegen(programm);
            break;
        case Schnittschritt::Art::Verweilen: schreiber.Verweilen(programm, s.sekunden); break;
        }
    }
    fahrten.Abschluss(programm);
}

bool Kalibrierschnitt_G_Code_Speichern(Kontext& k, const Kalibrierschnitt& kalibrierung, double vorheizen)
{
    if (Maschine_beschaeftigt(k.z))
        return false;
    const Materialdaten& material = k.z.Konfig.Material;
    if (const auto fehler = Kalibrierschnitt_Fehler(kalibrierung, material)) {
        k.bed.Fehlerhinweis(*fehler + " Es wurde kein G-Code geschrieben.");
        return false;
    }
    const auto gewaehlt = Programmdatei_waehlen(k, "Kalibrierschnitt als G-Code speichern", "Kalibrierschnitt");
    if (!gewaehlt)
        return false;
    const G_Code_Dialekt dialekt = G_Code_Dialekt_der_Datei(*gewaehlt);
    const std::string ziel = G_Code_Dateiname(*gewaehlt, dialekt);
    if (Vorhanden_und_keine_Datei(ziel)) {
        Fehler_melden(k, dateifehler::Keine_Datei());
        return false;
    }
    const Schnittprogramm p = Kalibrierprogramm_bauen(kalibrierung, material, k.z.Konfig.Maschine, vorheizen);
    return Programmdatei_schreiben(k, ziel, dialekt, [&](std::string& programm, const G_Code_Schreiber& schreiber) {
        G_Code_Programm(p, k.z.Konfig.Maschine, programm, schreiber, k.z.Konfig.Fuge.Regel);
        schreiber.Ende(programm);
        return true;
    });
}

std::string G_Code_Zeile(double x, double y, double u, double v, double f)
{
    std::string zeile = " G01 ";
    zeile += " X" + Millimeter(x);
    zeile += " Y" + Millimeter(y);
    zeile += " U" + Millimeter(u);
    zeile += " V" + Millimeter(v);
    zeile += " F" + zahl::Text(f);
    // The controller takes only a decimal point; no comma may reach it,
    // whichever number form produced the text.
    return Komma_durch_Punkt(std::move(zeile));
}

std::string Komma_durch_Punkt(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}
