#include "preview/vorschaufenster.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "motion/portausgabe.h"
#include "motion/schneiden.h"
#include "preview/szene.h"
#include "preview/vorschau_schritte.h"

namespace {

constexpr Farbe Schwarz{0, 0, 0};
constexpr int16_t Vorschau_Vollsteps = 5;

bool Auftrag_laeuft(const Kontext& k) { return Maschine_beschaeftigt(k.z); }

// The window's job: the calibration cut while one is shown, else the job of
// the tables.
bool Auftrag_starten(Kontext& k)
{
    const Vorschauzustand& v = k.z.Vorschau;
    if (v.Kalibrierung)
        return Kalibrierschnitt_starten(k, *v.Kalibrierung, k.z.Konfig.Fuge.Vorheizen);
    return Schneiden_starten(k);
}

void Blockwerte_zeigen(Kontext& k)
{
    Vorschauzustand& v = k.z.Vorschau;
    const Materialdaten& m = k.z.Konfig.Material;
    v.Blockhoehe_Text = zahl::Dialogtext(m.Blockhoehe);
    v.Blockbreite_Text = zahl::Dialogtext(m.Blockbreite);
    v.Blocklaenge_Text = zahl::Dialogtext(m.Blocklaenge);
}

// Texts, path and wire line go; the scene stays. The wire line is gone with
// them, so the next pass has none to erase.
void Overlay_leeren(Kontext& k)
{
    k.vorschaubild.Overlay_loeschen();
    k.z.Vorschau.Drahtlinie_sichtbar = false;
}

void Sortiert_schreiben(Kontext& k, const char* text)
{
    const Vorschauzustand& v = k.z.Vorschau;
    k.vorschaubild.Ebene_waehlen(Zeichenebene::Overlay);
    k.vorschaubild.Text(v.W / 3, 0.1 * v.H, 20, Schwarz, text);
}

void Schieberegler_setzen(Kontext& k, int wert)
{
    Vorschauzustand& v = k.z.Vorschau;
    v.Verzoegerungsregler = static_cast<int16_t>(wert);
    v.Verzoegerungsregler_Text = zahl::Ganzzahl_Text(wert);
}

// The window as it is created; also "Simuliere schnell" starts from here.
void Vorschau_einrichten(Kontext& k)
{
    Gemeinsamer_Zustand& z = k.z;
    Vorschauzustand& v = z.Vorschau;
    const Bedienung::Groesse schirm = k.bed.Bildschirm();
    // Twips: 15 to the pixel at the usual 96 dots per inch.
    v.W = schirm.breite * 15.0;
    v.H = schirm.hoehe * 15.0;
    k.vorschaubild.Groesse_setzen(v.W, 0.8 * v.H);
    Blockwerte_zeigen(k);
    v.Vorschauzeit_Text = v.Bearbeitungszeit_Text = "00:00:00";
    v.Verzoegerungsregler_Text = zahl::Ganzzahl_Text(v.Verzoegerungsregler);
    Draht_ein_aus_das_ist_hier_die_frage(k);
    if (z.Bewegung.Vorschau_aktiv)
        z.Konfig.Vollsteps_reduzieren(Vorschau_Vollsteps);
    Szene_zeichnen(k);
}

} // namespace

void Daten_schneiden_Vorschau(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    k.z.Vorschau.Kalibrierung.reset();
    Vorschau_einschalten(k);
    k.anz.Vorschaufenster_zeigen();
}

void Kalibrierschnitt_Vorschau(Kontext& k, const Kalibrierschnitt& kalibrierung)
{
    if (Auftrag_laeuft(k))
        return;
    const bool offen = k.z.Vorschau.Fenster_offen;
    k.z.Vorschau.Kalibrierung = kalibrierung;
    Vorschau_einschalten(k);
    k.anz.Vorschaufenster_zeigen();
    // An open window is only brought to the front: its pass shows the
    // calibration cut now.
    if (offen)
        Vorschau_aktiviert(k);
}

void Vorschau_laden(Kontext& k)
{
    k.z.Vorschau.Fenster_offen = true;
    Vorschau_einrichten(k);
    k.anz.Bedienelemente_aktualisieren();
}

void Vorschau_aktiviert(Kontext& k)
{
    if (Auftrag_laeuft(k) || !k.z.Vorschau.Fenster_offen)
        return;
    Gemeinsamer_Zustand& z = k.z;
    Vorschauzustand& v = z.Vorschau;
    // The automatic pass is silent: it must never drive the machine, also
    // when a real cut from this window left the output real.
    Vorschau_einschalten(k);
    z.Konfig.Vollsteps_reduzieren(Vorschau_Vollsteps);
    Simulation_zuruecksetzen(k);
    Szene_zeichnen(k);
    Blockwerte_zeigen(k);
    Overlay_leeren(k);
    Sortiert_schreiben(k, " Daten werden sortiert !");
    v.Trockenlauf = true;
    v.Pfad_zeichnen = false;
    v.Zeichenintervall = 15;
    k.anz.Bedienelemente_aktualisieren();
    k.anz.Vorschau_zeigen();
    nochmal_Vorschau(k);
}

void nochmal_Vorschau(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    Vorschauzustand& v = k.z.Vorschau;
    Simulation_zuruecksetzen(k);
    v.Drahtlinie_sichtbar = false;
    Schieberegler_setzen(k, 200 - v.Verzoegerung_Vorschau);
    Zeit_starten(k);
    const bool gelaufen = Auftrag_starten(k);
    Vorschauzeit_anzeigen(k);
    k.anz.Bedienelemente_aktualisieren();
    // A refused job has said why; "Fertig" would claim a drawing never made.
    if (!v.Trockenlauf && gelaufen && !k.z.Bewegung.Angehalten)
        k.bed.Hinweis("Die Daten wurden gezeichnet", "Fertig");
}

void HScroll1_geaendert(Kontext& k, int wert)
{
    k.z.Vorschau.Verzoegerung_Vorschau = static_cast<int16_t>(200 - wert);
    Schieberegler_setzen(k, wert);
}

namespace {

// What both simulate buttons do first: the overlay cleared, the real step
// counts back, every move drawn with the wire line every `intervall` steps.
void Simulation_vorbereiten(Kontext& k, int16_t intervall)
{
    Gemeinsamer_Zustand& z = k.z;
    Vorschauzustand& v = z.Vorschau;
    Overlay_leeren(k);
    Sortiert_schreiben(k, "Die Daten werden sortiert !");
    Blockwerte_zeigen(k);
    z.Konfig.Vollsteps_zuruecksetzen();
    v.Zeichenintervall = intervall;
    Vorschau_einschalten(k);
    v.Pfad_zeichnen = true;
    v.Trockenlauf = false;
}

} // namespace

void Vorschau_langsam(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    Simulation_vorbereiten(k, 2);
    k.anz.Bedienelemente_aktualisieren();
    nochmal_Vorschau(k);
}

void Vorschau_schnell(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    Simulation_vorbereiten(k, 15);
    // As if the window were opened anew: counts saved and reduced again, the
    // scene redrawn, the time fields as at first.
    Vorschau_einrichten(k);
    k.anz.Bedienelemente_aktualisieren();
    nochmal_Vorschau(k);
}

void Vorschau_Daten_schneiden(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    Gemeinsamer_Zustand& z = k.z;
    z.Konfig.Vollsteps_zuruecksetzen();
    z.Vorschau.Trockenlauf = false;
    Vorschau_ausschalten(k);
    Zeit_starten(k);
    const bool geschnitten = Auftrag_starten(k);
    k.anz.Bedienelemente_aktualisieren();
    if (geschnitten && z.Vorschau.Kalibrierung) {
        Schnittende_melden(k, Kalibrierschnitt_fertig_Text);
        return;
    }
    if (!geschnitten || z.Bewegung.Angehalten)
        return;
    Schneidezeit_anzeigen(k);
    if (z.Konfig.Maschine.Signalform == 1)
        Motoren_stromlos(k);
    k.bed.Hinweis("Die Daten wurden geschnitten", "Fertig");
}

void Vorschau_Material_aendern(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    k.vorschaubild.Loeschen();
    Overlay_leeren(k);
    k.anz.Vorschau_zeigen();
    // The dialog's closing activates the window again; without a dialog
    // (the batch tool, no windows) that happens now.
    if (!k.anz.Materialdialog_zeigen())
        Vorschau_aktiviert(k);
}

bool Vorschau_zurueck(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return false;
    Gemeinsamer_Zustand& z = k.z;
    z.Konfig.Vollsteps_zuruecksetzen();
    Vorschau_ausschalten(k);
    z.Vorschau.Fenster_offen = false;
    z.Vorschau.Kalibrierung.reset();
    k.anz.Bedienelemente_aktualisieren();
    return true;
}

void Vorschauzeit_anzeigen(Kontext& k)
{
    k.z.Vorschau.Vorschauzeit_Text = zahl::Dauer_Text(Sekunden_seit_Start(k));
}
