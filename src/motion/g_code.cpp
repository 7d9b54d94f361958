#include "motion/g_code.h"

#include "motion/auftrag.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/sicherungsdatei.h"
#include "motion/portausgabe.h"
#include "motion/schnitt_vorbereiten.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::string_view Filter = "Schneid Dateien (*.DIN)|*.din";
constexpr std::string_view Zeilenende = "\r\n";

// A dialog answered with nothing or with the bare pattern chose no file.
bool Keine_Datei(const std::string& pfad) { return pfad.empty() || pfad == "*.din"; }

void Zeile(std::string& programm, std::string_view text)
{
    programm += text;
    programm += Zeilenende;
}

std::string Millimeter(double mikrometer) { return zahl::Text(mikrometer / 1000); }

} // namespace

bool G_Code_Speichern(Kontext& k)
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
    const auto wahl = k.bed.Datei_speichern(Filter, "speicher von Schneid Dateien als G-Code", vorschlag);
    if (wahl.abgebrochen)
        Fehler_melden(k, dateifehler::Dialog_abgebrochen());
    if (wahl.abgebrochen || Keine_Datei(wahl.pfad)) {
        k.anz.Bedienelemente_aktualisieren();
        return false;
    }
    c.Letzter_Dateiname = wahl.pfad;
    c.Dateipfad = G_Code_Dateiname(wahl.pfad);
    a.Titel_zeigen("Kelvaro 2003 " + wahl.pfad);
    const bool geschrieben = G_Code_Datei_schreiben(k);
    // "&speichern" writes only the cut file itself, never this program.
    a.Speichern_freigeben(true);
    k.anz.Bedienelemente_aktualisieren();
    return geschrieben;
}

std::string G_Code_Dateiname(const std::string& gewaehlt)
{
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

bool G_Code_Datei_schreiben(Kontext& k)
{
    // The name of the program, fixed now: the backup takes Dateipfad over
    // while the job is prepared.
    const std::string ziel = k.z.Kontur.Dateipfad;
    if (ziel.empty()) {
        Fehler_melden(k, dateifehler::Aus_errno(ENOENT));
        return false;
    }
    std::string programm;
    for (const char* kopf : {"%100", "G90 (Absolut)", "G71 (mm)", "G53 (Nullpunkt Maschine)"})
        Zeile(programm, kopf);
    // The export drives nothing; a preview left in simulation gets the real
    // step counts back and leaves its time field to its own runs.
    Vorschau_ausschalten(k);
    if (!G_Code_erzeugen(k, programm))
        return false;
    if (const auto fehler = Dateiinhalt_schreiben(ziel, programm)) {
        Fehler_melden(k, *fehler);
        return false;
    }
    return true;
}

bool G_Code_erzeugen(Kontext& k, std::string& programm)
{
    Konturzustand& c = k.z.Kontur;
    if (c.Tabelle[0].Zeilen() <= 1 || c.Tabelle[1].Zeilen() <= 1) {
        k.bed.Fehlerhinweis("Eine Seite Wurde nicht Importiert");
        return false;
    }
    Auftrag auftrag(k.z);
    Daten_gesichert_pruefen(k);
    if (c.Daten_geaendert)
        return false;
    const bool vorbereitet = Schnitt_vorbereiten(k);
    if (vorbereitet) {
        G_Code_Bahn(k.z, programm);
        Zeile(programm, "M30");
    }
    // Also after a refused preparation: the job goes on from the backup, under
    // the name it had, whatever the chain had got to.
    Sicherung_zuruecklesen(k);
    return vorbereitet;
}

void G_Code_Bahn(Gemeinsamer_Zustand& z, std::string& programm)
{
    Bewegungszustand& b = z.Bewegung;
    const auto& X = b.XL2PosStep;
    const auto& Y = b.YL2PosStep;
    const size_t zeilen = std::min({X[0].size(), Y[0].size(), X[1].size(), Y[1].size()});
    if (zeilen < 3)
        return;
    const int n = static_cast<int>(zeilen);
    const Maschinendatensatz& m = z.Konfig.Maschine;
    const auto fahren = [&](double x, double y, double u, double v) {
        Zeile(programm, G_Code_Zeile(x, y, u, v, b.Vorschub));
    };

    b.Schrittzaehler = {};
    b.Vorschub = m.V_Positionieren;
    fahren(X[0][0], Y[0][0], X[1][0], Y[1][0]);
    Zeile(programm, "M2 (Material anlegen)");
    // The travel height above the block corner (row 0), for the approach and
    // the retract alike, as the cut does: a job shifted up in Y must not pull
    // the wire back through the block on its way home.
    const double anfahrhoehe = (z.Konfig.Material.Blockhoehe + 5) * 1000;
    const double h_links = anfahrhoehe + Y[0][0];
    const double h_rechts = anfahrhoehe + Y[1][0];
    fahren(X[0][0], h_links, X[1][0], h_rechts);
    Zeile(programm, "M8 (Draht ein)");
    fahren(X[0][1], h_links, X[1][1], h_rechts);

    b.Vorschub = m.V_Schneiden;
    for (int i = 1; i <= n - 2; ++i)
        fahren(X[0][i], Y[0][i], X[1][i], Y[1][i]);
    fahren(X[0][n - 2], h_links, X[1][n - 2], h_rechts);
    Zeile(programm, "M9 (Draht aus)");

    b.Vorschub = m.V_Positionieren;
    fahren(0, h_links, 0, h_rechts);
    fahren(0, 0, 0, 0);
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
