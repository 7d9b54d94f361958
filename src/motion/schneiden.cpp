#include "motion/schneiden.h"

#include "base/kontext.h"
#include "base/schrittsenke.h"
#include "base/zahlen.h"
#include "contour/sicherungsdatei.h"
#include "motion/auftrag.h"
#include "motion/endschalter_verwaltung.h"
#include "motion/grbl_betrieb.h"
#include "motion/grbl_schneiden.h"
#include "motion/maschinendaten_pruefen.h"
#include "motion/portausgabe.h"
#include "motion/pruefbericht.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittprogramm.h"
#include "motion/strecke_fahren.h"
#include "motion/verfahrweg_pruefen.h"
#include "motion/xtimer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The information messages of a run: plain OK boxes, left out in a dry run.
void Hinweis(Kontext& k, const char* text)
{
    if (!k.z.Vorschau.Trockenlauf)
        k.bed.Hinweis(text);
}

// Where the counters say the four axes stand, in micrometres.
Schnittlage Zaehlerstand(const Gemeinsamer_Zustand& z)
{
    return {Position_mm(z, Achse::XL) * 1000, Position_mm(z, Achse::YL) * 1000, Position_mm(z, Achse::XR) * 1000,
            Position_mm(z, Achse::YR) * 1000};
}

// The pre-heat on the port: the wire heats where it stands while the time
// runs, the events (the stop key, the stop button) run every few
// milliseconds. The preview heats nothing and does not wait.
void Verweilen(Kontext& k, double sekunden)
{
    Bewegungszustand& b = k.z.Bewegung;
    if (b.Vorschau_aktiv || !(sekunden > 0))
        return;
    constexpr double Takt_ms = 10;
    const double ende = sekunden * 1000;
    xTimer timer(k.uhr);
    timer.Start();
    double ablesung = 0;
    while (ablesung < ende) {
        k.bed.Ereignisse_verarbeiten();
        if (b.Stopp_angefordert)
            return;
        ablesung = timer.Warten_bis(std::min(ablesung + Takt_ms, ende), ablesung);
    }
}

Auftragsende Ende_des_Auftrags(const Bewegungszustand& b, bool gelaufen)
{
    if (!gelaufen)
        return Auftragsende::Abgelehnt;
    if (!b.Angehalten)
        return Auftragsende::Gelaufen;
    // A wire the board did not confirm off is a fault, whatever stopped it.
    return b.Angehalten_Stoerung || b.Angehalten_Warnung ? Auftragsende::Gestoert : Auftragsende::Angehalten;
}

// Nothing of an earlier stop is left over for the job about to run.
void Anhalten_vergessen(Bewegungszustand& b)
{
    b.Stopp_angefordert = false;
    b.Endschalter_Halt = false;
    b.Angehalten = false;
    b.Angehalten_Text.clear();
    b.Angehalten_Titel.clear();
    b.Angehalten_Stoerung = false;
    b.Angehalten_Warnung = false;
}

// After a job that was stopped: what happened and where, once.
void Anhalten_melden(Kontext& k);

} // namespace

void Zeit_starten(Kontext& k)
{
    k.z.Bewegung.Startzeit = k.bed.Sekundenzaehler();
}

long Sekunden_seit_Start(Kontext& k)
{
    return k.bed.Sekundenzaehler() - k.z.Bewegung.Startzeit;
}

void Schneidezeit_anzeigen(Kontext& k)
{
    k.z.Bewegung.Schneidezeit_Text = zahl::Dauer_Text(Sekunden_seit_Start(k));
    if (k.z.Vorschau.Fenster_offen)
        k.vorschau.Zeit_anzeigen(k, k.z.Bewegung.Schneidezeit_Text);
}

bool Daten_schneiden(Kontext& k)
{
    if (Maschine_beschaeftigt(k.z))
        return false;
    Zeit_starten(k);
    // The machine is driven with its real step counts, also while the
    // preview window, open behind, simulates with fewer.
    k.z.Konfig.Vollsteps_zuruecksetzen();
    Vorschau_ausschalten(k);
    k.z.Vorschau.Trockenlauf_beenden();
    // A refused job has said why; "Fertig" would claim a cut that never ran.
    if (!Schneiden_starten(k))
        return false;
    Schnittende_melden(k, "daten wurden geschnitten");
    return true;
}

bool Schneiden_starten(Kontext& k)
{
    if (Maschine_beschaeftigt(k.z))
        return false;
    k.z.Bewegung.Letztes_Auftragsende = Auftragsende::Abgelehnt;
    const Konturzustand& c = k.z.Kontur;
    if (c.Tabelle[0].Zeilen() <= 1 || c.Tabelle[1].Zeilen() <= 1) {
        k.bed.Fehlerhinweis("Eine Seite Wurde nicht Importiert");
        return false;
    }
    // Machine data that would divide by zero stop the job before anything
    // is written or moved.
    if (const auto fehler = Maschinendaten_fehler(k.z)) {
        k.bed.Fehlerhinweis(*fehler);
        return false;
    }
    // A GRBL board that cannot take the job refuses it before the backup.
    if (Grbl_faehrt(k) && !Grbl_bereit(k))
        return false;
    Auftrag auftrag(k.z);
    Bewegungszustand& b = k.z.Bewegung;
    Anhalten_vergessen(b);
    Daten_gesichert_pruefen(k, b.Vorschau_aktiv ? "es wurde nicht simuliert" : "es wurde nicht geschnitten");
    if (c.Daten_geaendert)
        return false;
    // What the wire will meet, before anything moves. The silent pass of
    // the preview stays silent.
    if (!k.z.Vorschau.Trockenlauf)
        k.bed.Bericht("Prüfbericht", Pruefbericht_Text(Pruefbericht_erstellen(k.z), '\r'));
    // A job beyond the machine's travel is refused before anything moves, as
    // a controller's soft limits do.
    const bool laeuft = Schnitt_vorbereiten(k) && Verfahrweg_pruefen(k);
    if (laeuft) {
        if (Grbl_faehrt(k))
            Grbl_schneiden(k);
        else
            Schneiden_ausfuehren(k);
    }
    Sicherung_zuruecklesen(k);
    // Said once the tables are back, as after a cut run to its end.
    Anhalten_melden(k);
    b.Letztes_Auftragsende = Ende_des_Auftrags(b, laeuft);
    return laeuft;
}

bool Kalibrierschnitt_starten(Kontext& k, const Kalibrierschnitt& kalibrierung, double vorheizen)
{
    Gemeinsamer_Zustand& z = k.z;
    Bewegungszustand& b = z.Bewegung;
    if (Maschine_beschaeftigt(z))
        return false;
    b.Letztes_Auftragsende = Auftragsende::Abgelehnt;
    if (const auto fehler = Maschinendaten_fehler(z)) {
        k.bed.Fehlerhinweis(*fehler);
        return false;
    }
    const char* nicht = b.Vorschau_aktiv ? " Es wurde nicht simuliert." : " Es wurde nicht geschnitten.";
    if (const auto fehler = Kalibrierschnitt_Fehler(kalibrierung, z.Konfig.Material)) {
        k.bed.Fehlerhinweis(*fehler + nicht);
        return false;
    }
    const Schnittprogramm programm =
        Kalibrierprogramm_bauen(kalibrierung, z.Konfig.Material, z.Konfig.Maschine, vorheizen);
    if (const auto fehler = Verfahrweg_fehler(programm, z.Konfig.Maschine)) {
        k.bed.Fehlerhinweis(*fehler);
        return false;
    }
    const bool grbl = Grbl_faehrt(k);
    if (grbl && !Grbl_bereit(k))
        return false;
    // What a job's preparation gives: the estimate for the first seconds of
    // a stream and for the preview's time field, here the exact time, at the
    // machine's own step counts also while the preview runs with fewer. The
    // port's own run times its steps itself.
    if (grbl || b.Vorschau_aktiv) {
        Maschinendatensatz maschine = z.Konfig.Maschine;
        maschine.Vollsteps = z.Konfig.Vollsteps_der_Maschine();
        b.Geschaetzte_Sekunden = Gesamtdauer(Schrittdauern(programm, maschine, z.Konfig.Fuge.Regel));
        if (b.Vorschau_aktiv)
            k.vorschau.Zeit_anzeigen(k, zahl::Festkomma_Anzeige(b.Geschaetzte_Sekunden / 60, 2) + " min");
    }
    {
        Auftrag auftrag(z);
        Anhalten_vergessen(b);
        const std::vector<double> weg = Programm_Wegmarken(programm);
        if (grbl)
            Grbl_Programm_streamen(k, programm, weg);
        else
            Programm_ausfuehren(k, programm, weg);
    }
    Anhalten_melden(k);
    b.Letztes_Auftragsende = Ende_des_Auftrags(b, true);
    return true;
}

bool Kalibrierschnitt_schneiden(Kontext& k, const Kalibrierschnitt& kalibrierung, double vorheizen)
{
    Gemeinsamer_Zustand& z = k.z;
    if (Maschine_beschaeftigt(z))
        return false;
    Zeit_starten(k);
    z.Konfig.Vollsteps_zuruecksetzen();
    Vorschau_ausschalten(k);
    z.Vorschau.Trockenlauf_beenden();
    if (!Kalibrierschnitt_starten(k, kalibrierung, vorheizen))
        return false;
    Schnittende_melden(k, Kalibrierschnitt_fertig_Text);
    return true;
}

void Schnittende_melden(Kontext& k, const std::string& text)
{
    Schneidezeit_anzeigen(k);
    // A stopped cut has said so; the motors were made currentless then.
    if (k.z.Bewegung.Angehalten)
        return;
    k.bed.Hinweis(text + "\r" + k.z.Bewegung.Schneidezeit_Text + "wurde benötigt", "Fertig");
    if (k.z.Konfig.Maschine.Signalform == 1)
        Motoren_stromlos(k);
}

namespace {

void Anhalten_melden(Kontext& k)
{
    const Bewegungszustand& b = k.z.Bewegung;
    // The silent pass of the preview stays silent.
    if (b.Angehalten && !k.z.Vorschau.Trockenlauf) {
        const std::string wo = "bei Zeile " + zahl::Ganzzahl_Text(b.Angehalten_Zeile) + " von " +
                               zahl::Ganzzahl_Text(b.Angehalten_Zeilen) + ".";
        if (!b.Angehalten_Text.empty())
            k.bed.Hinweis(b.Angehalten_Text, b.Angehalten_Titel,
                          b.Angehalten_Warnung ? Bedienung::Symbol::Kritisch : Bedienung::Symbol::Ausrufezeichen);
        else if (b.Vorschau_aktiv)
            k.bed.Hinweis("Die Simulation wurde abgebrochen " + wo, "Simulation abgebrochen",
                          Bedienung::Symbol::Ausrufezeichen);
        else
            k.bed.Hinweis("Der Schnitt wurde abgebrochen " + wo +
                              "\rDer Draht ist aus. Die Schlitten stehen, wo sie angehalten wurden; wo das ist, "
                              "zeigt die Positionsanzeige unter \"Manuell schneiden\".",
                          "Schneiden abgebrochen", Bedienung::Symbol::Ausrufezeichen);
    }
}

} // namespace

void Stopp_nach_Zeile_vormerken(Bewegungszustand& b, int zeile) { b.Stopp_nach_Zeile = zeile; }

void Geschwindigkeit_stufen(Bewegungszustand& b, bool schneller)
{
    double& f = b.Geschwindigkeitsfaktor;
    f = schneller ? std::min(f + 0.05, 2.0) : std::max(f - 0.05, 0.5);
}

std::vector<double> Wegmarken(const Bewegungszustand& b, int n)
{
    std::vector<double> weg(static_cast<size_t>(n), 0.0);
    for (int r = 2; r < n; ++r) {
        double laengste = 0;
        for (int s = 0; s < 2; ++s) {
            const double dx = b.XL2PosStep[s][static_cast<size_t>(r)] - b.XL2PosStep[s][static_cast<size_t>(r - 1)];
            const double dy = b.YL2PosStep[s][static_cast<size_t>(r)] - b.YL2PosStep[s][static_cast<size_t>(r - 1)];
            laengste = std::max(laengste, std::sqrt(dx * dx + dy * dy));
        }
        weg[static_cast<size_t>(r)] = weg[static_cast<size_t>(r - 1)] + laengste;
    }
    return weg;
}

// Brought up to date between two moves, never inside the step loop.
void Fortschritt_melden(Kontext& k, int zeile, int letzte, double anteil, bool immer)
{
    Bewegungszustand& b = k.z.Bewegung;
    if (!b.Fortschritt_sichtbar)
        return;
    b.Fortschritt_Zeile = zeile;
    b.Fortschritt_Zeilen = letzte;
    b.Fortschritt_Anteil = anteil;
    const uint64_t jetzt = k.uhr.Zeitstempel();
    const uint64_t frequenz = k.uhr.Frequenz();
    if (!immer && jetzt - b.Fortschritt_gezeigt < frequenz / 5)
        return;
    b.Fortschritt_gezeigt = jetzt;
    Restzeit_berechnen(k);
    k.anz.Fortschritt_zeigen();
}

void Restzeit_berechnen(Kontext& k)
{
    Bewegungszustand& b = k.z.Bewegung;
    const double frequenz = static_cast<double>(k.uhr.Frequenz());
    if (b.Restzeit_aus_Programm) {
        // The moves ahead as the step timing will run them; only the
        // direction/step output follows the speed buttons.
        const double g = k.z.Konfig.Maschine.Signalform == 0 && b.Geschwindigkeitsfaktor > 0
                             ? b.Geschwindigkeitsfaktor
                             : 1;
        const double im_schritt = static_cast<double>(k.uhr.Zeitstempel() - b.Schritt_Beginn) / frequenz;
        const double rest = b.Restzeit_danach / g + std::max(0.0, b.Schritt_Sekunden / g - im_schritt);
        b.Restzeit_Text = "Restzeit " + zahl::Dauer_Text(static_cast<long>(std::llround(rest)));
        return;
    }
    const double vergangen = static_cast<double>(k.uhr.Zeitstempel() - b.Fortschritt_Start) / frequenz;
    const double anteil = b.Fortschritt_Anteil;
    // The first seconds say little about the pace: the estimate serves until then.
    const double rest = vergangen < 3 || anteil <= 0 ? std::max(0.0, b.Geschaetzte_Sekunden - vergangen)
                                                     : vergangen * (1 - anteil) / anteil;
    b.Restzeit_Text = "Restzeit " + zahl::Dauer_Text(static_cast<long>(std::llround(rest)));
}

void Stopp_anfordern(Kontext& k)
{
    if (Maschine_beschaeftigt(k.z))
        k.z.Bewegung.Stopp_angefordert = true;
    else
        Grbl_tippen_beenden(k);  // a GRBL board's jog runs on its own
}

void Anhalten_nach_Stopp(Kontext& k, int zeile, int zeilen)
{
    Bewegungszustand& b = k.z.Bewegung;
    // The wire first: off with the drivers asleep, unless the step loop that
    // saw the stop has done so already.
    if (k.z.Port.Draht_an != 0)
        Anhalten_ausgeben(k);
    if (k.z.Konfig.Maschine.Signalform == 1 && !b.Vorschau_aktiv)
        Motoren_stromlos(k);
    b.Angehalten = true;
    b.Angehalten_Zeile = zeile;
    b.Angehalten_Zeilen = zeilen;
    if (b.Endschalter_Halt && b.Angehalten_Text.empty()) {
        b.Angehalten_Stoerung = true;
        b.Angehalten_Titel = "Endschalter";
        b.Angehalten_Text = Endschalter_Meldung("der Schnitt wurde bei Zeile " + zahl::Ganzzahl_Text(zeile) +
                                                " von " + zahl::Ganzzahl_Text(zeilen) + " beendet");
        b.Angehalten_Warnung = false;
    }
}

void Schneiden_ausfuehren(Kontext& k)
{
    const Bewegungszustand& b = k.z.Bewegung;
    const int n = static_cast<int>(b.XL2PosStep[0].size());
    if (n < 3)
        return;
    Programm_ausfuehren(k, Schnittprogramm_bauen(k.z), Wegmarken(b, n));
}

std::vector<double> Programm_Wegmarken(const Schnittprogramm& p)
{
    std::vector<double> weg(static_cast<size_t>(std::max(p.letzte, 0)) + 1, 0.0);
    Schnittlage von;
    double summe = 0;
    for (const Schnittschritt& s : p.schritte) {
        if (s.art != Schnittschritt::Art::Fahrt)
            continue;
        const Schnittlage& t = s.ziel;
        summe += std::max(std::hypot(t.XL - von.XL, t.YL - von.YL), std::hypot(t.XR - von.XR, t.YR - von.YR));
        von = t;
        if (s.zeile >= 0 && s.zeile <= p.letzte)
            weg[static_cast<size_t>(s.zeile)] = summe;
    }
    // Rows without a move of their own stand where the one before ends.
    for (size_t r = 1; r < weg.size(); ++r)
        weg[r] = std::max(weg[r], weg[r - 1]);
    return weg;
}

void Programm_ausfuehren(Kontext& k, const Schnittprogramm& programm, const std::vector<double>& weg)
{
    Gemeinsamer_Zustand& z = k.z;
    Bewegungszustand& b = z.Bewegung;
    const int letzte = programm.letzte;
    const double ganz = weg[static_cast<size_t>(letzte)] > 0 ? weg[static_cast<size_t>(letzte)] : 1;
    // The remaining time: after step i the seconds of the steps behind it.
    // Timing walks every cycle of the job, so the preview's silent pass,
    // which shows no progress, leaves it out.
    const std::vector<double> dauern = z.Vorschau.Trockenlauf
                                           ? std::vector<double>(programm.schritte.size(), 0.0)
                                           : Schrittdauern(programm, z.Konfig.Maschine, z.Konfig.Fuge.Regel);
    std::vector<double> danach(dauern.size(), 0.0);
    for (size_t i = dauern.size(); i-- > 1;)
        danach[i - 1] = danach[i] + dauern[i];
    const auto schritt_beginnt = [&](size_t i) {
        b.Restzeit_danach = danach[i];
        b.Schritt_Sekunden = dauern[i];
        b.Schritt_Beginn = k.uhr.Zeitstempel();
    };
    if (!programm.schritte.empty())
        schritt_beginnt(0);
    b.Restzeit_aus_Programm = true;
    b.Fortschritt_sichtbar = !z.Vorschau.Trockenlauf;
    b.Fortschritt_Start = b.Fortschritt_gezeigt = k.uhr.Zeitstempel();
    Fortschritt_melden(k, 0, letzte, 0, true);
    struct Ende {
        Kontext& k;
        ~Ende()
        {
            k.z.Bewegung.Restzeit_aus_Programm = false;
            if (k.z.Bewegung.Fortschritt_sichtbar) {
                k.z.Bewegung.Fortschritt_sichtbar = false;
                k.anz.Fortschritt_zeigen();
            }
        }
    } ende{k};
    // After each move and each message: the stop, when one was asked for.
    // The batch tool asks for it once the move to a given row has ended.
    const auto angehalten = [&](int zeile, bool zeile_erreicht) {
        if (zeile_erreicht && zeile == b.Stopp_nach_Zeile)
            b.Stopp_angefordert = true;
        if (!b.Stopp_angefordert)
            return false;
        if (z.Vorschau.Trockenlauf)
            k.vorschau.Pfad_zeichnen(k, false);
        Anhalten_nach_Stopp(k, zeile, letzte);
        return true;
    };

    // A wire left heating by a jog must not drag through the approach; it is
    // switched on where the cut needs it.
    if (z.Port.Draht_an != 0)
        Draht_schalten(k, 0);
    b.Schrittzaehler = {};
    // Where the driver holds the axes to be: each move is driven from here
    // as the program says, and afterwards this is taken anew as it says.
    Schnittlage c;
    const bool nur_pfad = z.Vorschau.Trockenlauf;
    for (size_t i = 0; i < programm.schritte.size(); ++i) {
        const Schnittschritt& s = programm.schritte[i];
        schritt_beginnt(i);
        switch (s.art) {
        case Schnittschritt::Art::Fahrt: {
            const Schnittlage d = Portweg(s, c, programm.anfahrhoehe);
            b.Vorschub = s.vorschub;
            Strecke_fahren(k, d.XL, d.YL, d.XR, d.YR);
            c = Lage_nach(s.danach, c, d, Zaehlerstand(z));
            break;
        }
        case Schnittschritt::Art::Meldung:
            if (s.anlass == Schnittschritt::Anlass::Draht_aus) {
                // The wire goes off before a stop is looked at; the preview
                // shows it off while the message is up.
                k.vorschau.Draht_Linie_umschalten(k);
                Hinweis(k, s.text.c_str());
                k.vorschau.Draht_Linie_umschalten(k);
                continue;
            }
            Hinweis(k, s.text.c_str());
            break;
        case Schnittschritt::Art::Draht: Draht_schalten(k, s.an ? 1 : 0); break;
        case Schnittschritt::Art::Verweilen: Verweilen(k, s.sekunden); break;
        }
        if (angehalten(s.stand, s.erreicht))
            return;
        if (s.art != Schnittschritt::Art::Fahrt || s.zeile < 1)
            continue;
        if (nur_pfad && s.zeile == 1)
            k.vorschau.Pfad_zeichnen(k, true);
        if (s.zeile >= 2)
            Fortschritt_melden(k, s.zeile, letzte, weg[static_cast<size_t>(s.zeile)] / ganz, s.zeile == letzte);
        if (nur_pfad && s.zeile == letzte)
            k.vorschau.Pfad_zeichnen(k, false);
    }
}
