#include "motion/manuell.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "motion/endschalter_verwaltung.h"
#include "motion/grbl_betrieb.h"
#include "motion/portausgabe.h"
#include "motion/schrittzaehlung.h"
#include "motion/strecke_fahren.h"

#include <cmath>
#include <utility>

namespace {

// A command reached from the event handling of a running cut or simulation
// must leave that job's feed, wire and step counters alone.
bool Auftrag_laeuft(const Kontext& k) { return k.z.Bewegung.Auftrag_laeuft; }

bool Links(Achse a) { return a == Achse::XL || a == Achse::YL; }

// The same axis of the other carriage.
Achse Partner(Achse a)
{
    switch (a) {
    case Achse::XL: return Achse::XR;
    case Achse::YL: return Achse::YR;
    case Achse::XR: return Achse::XL;
    case Achse::YR: return Achse::YL;
    }
    return a;
}

void Drahtknopf_zeigen(Manuellzustand& m, bool an)
{
    m.Draht_Text = an ? "Schneidedrat Aus" : "Schneidedrat Ein";
    m.Draht_rot = an;
}

// The wire as the window switches it. While a jog of the window runs (the
// command came from that jog's event handling) the control byte keeps the
// sleep line at its moving value: at its idle value the drivers would sleep
// through the rest of the move while its steps are still counted.
void Draht_setzen(Kontext& k, int an)
{
    Gemeinsamer_Zustand& z = k.z;
    if (z.Manuell.Laufende_Fahrten == 0 || z.Konfig.Maschine.Signalform != 0) {
        Draht_schalten(k, an);
        return;
    }
    z.Port.Draht_an = static_cast<int16_t>(an);
    if (!z.Bewegung.Vorschau_aktiv)
        Steuerport_schreiben(k, 1);
}

// The feed of the chosen option. Taken again for every move, so a cut run
// meanwhile from the main window (which ends at the positioning feed) never
// makes a jog with the wire on run at the positioning feed.
double Gewaehlter_Vorschub(const Gemeinsamer_Zustand& z)
{
    const Maschinendatensatz& m = z.Konfig.Maschine;
    return z.Manuell.Schneiden ? m.V_Schneiden : m.V_Positionieren;
}

struct Fahrt_zaehlen {
    explicit Fahrt_zaehlen(Manuellzustand& m) : m_(m) { ++m_.Laufende_Fahrten; }
    ~Fahrt_zaehlen() { --m_.Laufende_Fahrten; }
    Fahrt_zaehlen(const Fahrt_zaehlen&) = delete;
    Fahrt_zaehlen& operator=(const Fahrt_zaehlen&) = delete;
    Manuellzustand& m_;
};

// Every move of the window goes through the step loop of the cut, so the
// limit switch stops it and the counters stay exact; while the preview
// simulates, the preview takes it.
void Fahren(Kontext& k, const Achswerte<double>& d)
{
    Bewegungszustand& b = k.z.Bewegung;
    // A GRBL board jogs by itself (X Y left, Z A right); the window goes on
    // and its timer shows where the carriages get to.
    if (Grbl_faehrt(k)) {
        Grbl_tippen(k, {d[Achse::XL] / 1000, d[Achse::YL] / 1000, d[Achse::XR] / 1000, d[Achse::YR] / 1000},
                    Gewaehlter_Vorschub(k.z));
        return;
    }
    b.Vorschub = Gewaehlter_Vorschub(k.z);
    {
        Fahrt_zaehlen fahrt(k.z.Manuell);
        Strecke_fahren(k, d[Achse::XL], d[Achse::YL], d[Achse::XR], d[Achse::YR]);
    }
    // Stopped: the step loop switched the wire off and let the drivers
    // sleep. The outermost jog says so once, with the unipolar motors made
    // currentless as after a cut.
    if (b.Stopp_angefordert && b.Fahrten == 0 && !b.Auftrag_laeuft) {
        b.Stopp_angefordert = false;
        if (k.z.Konfig.Maschine.Signalform == 1 && !b.Vorschau_aktiv)
            Motoren_stromlos(k);
        if (b.Endschalter_Halt) {
            k.bed.Hinweis(Endschalter_Meldung("die Fahrt wurde beendet"), "Endschalter",
                          Bedienung::Symbol::Ausrufezeichen);
            return;
        }
        k.bed.Hinweis("Die Fahrt wurde abgebrochen. Der Draht ist aus; die Schlitten stehen, wo sie angehalten "
                      "wurden.",
                      "Fahrt abgebrochen", Bedienung::Symbol::Ausrufezeichen);
    }
}

void Positionen_zeigen(Kontext& k)
{
    if (Grbl_faehrt(k)) {
        // Work positions as the board reports them, from "Nullpunkt setzen".
        const auto& w = k.z.Grbl.WPos;
        const std::pair<Achse, double> stand[] = {
            {Achse::XL, w[0]}, {Achse::YL, w[1]}, {Achse::XR, w[2]}, {Achse::YR, w[3]}};
        for (const auto& [a, mm] : stand)
            k.z.Manuell.Position_Text[a] = zahl::Text(std::floor(mm * 1000) / 1000);
        return;
    }
    for (Achse a : Achsreihenfolge)
        k.z.Manuell.Position_Text[a] = zahl::Text(std::floor(Position_mm(k.z, a) * 1000) / 1000);
}

struct Tipptaste {
    int zeichen;
    Achse achse;
    int richtung;
};

// The jog keys, lower-case only, as the buttons' captions name them.
constexpr Tipptaste Tipptasten[] = {
    {'a', Achse::XL, -1}, {'s', Achse::XL, +1}, {'w', Achse::YL, +1}, {'y', Achse::YL, -1},
    {'j', Achse::XR, -1}, {'k', Achse::XR, +1}, {'i', Achse::YR, +1}, {'m', Achse::YR, -1},
};

} // namespace

void Manuell_schneiden(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    if (!k.z.Manuell.Fenster_offen)
        Manuell_laden(k);
    k.anz.Manuellfenster_zeigen();
}

void Manuell_laden(Kontext& k)
{
    Gemeinsamer_Zustand& z = k.z;
    Manuellzustand& m = z.Manuell;
    const int laufend = m.Laufende_Fahrten;
    m = Manuellzustand{};
    m.Laufende_Fahrten = laufend;
    m.Fenster_offen = true;
    z.Bewegung.Parallel_fahren = true;
    z.Bewegung.Vorschub = z.Konfig.Maschine.V_Positionieren;
    // The window shows the wire as off, so it is made off on the port too:
    // whatever left it heating, the window never shows a hot wire as cold.
    Draht_setzen(k, 0);
    Positionen_zeigen(k);
}

void Manuell_aktiviert(Kontext& k)
{
    Manuellzustand& m = k.z.Manuell;
    if (!m.Fenster_offen)
        return;
    m.Fokus = Manuell_Fokus::Verfahren;
    m.Zeitgeber_an = true;
}

void Manuell_Zeitgeber(Kontext& k)
{
    Manuellzustand& m = k.z.Manuell;
    Positionen_zeigen(k);
    const bool an = k.z.Port.Draht_an != 0;
    if (m.Draht_rot != an)
        Drahtknopf_zeigen(m, an);
}

void Nullpunkt_setzen(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    Grbl_Nullpunkt_setzen(k);
    k.z.Bewegung.Schrittzaehler = {};
    k.anz.Maschinenstand_zeigen();
}

void Parallel_fahren_waehlen(Kontext& k, bool parallel)
{
    // Only the window's own jogs read it, so a running job is not touched.
    k.z.Bewegung.Parallel_fahren = parallel;
    k.z.Manuell.Rechte_Seite_aktiv = !parallel;
}

void Positionieren_waehlen(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    Gemeinsamer_Zustand& z = k.z;
    z.Manuell.Schneiden = false;
    z.Bewegung.Vorschub = z.Konfig.Maschine.V_Positionieren;
    Draht_setzen(k, 0);
    Drahtknopf_zeigen(z.Manuell, false);
}

void Schneiden_waehlen(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    k.z.Manuell.Schneiden = true;
    k.z.Bewegung.Vorschub = k.z.Konfig.Maschine.V_Schneiden;
}

void Schneidedraht_umschalten(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    Manuellzustand& m = k.z.Manuell;
    const bool an = k.z.Port.Draht_an == 0 && m.Schneiden;
    Drahtknopf_zeigen(m, an);
    Draht_setzen(k, an ? 1 : 0);
}

void Tippfahrt(Kontext& k, Achse achse, int richtung)
{
    if (Auftrag_laeuft(k))
        return;
    const bool parallel = k.z.Bewegung.Parallel_fahren;
    if (parallel && !Links(achse))
        return;
    const double s = richtung * k.z.Konfig.Maschine.Tastenschritt * 1000;
    Achswerte<double> d{};
    d[achse] = s;
    if (parallel)
        d[Partner(achse)] = s;
    Fahren(k, d);
}

void Tippfahrt_loslassen(Kontext& k)
{
    if (Auftrag_laeuft(k) || k.z.Bewegung.Vorschau_aktiv)
        return;
    Grbl_tippen_beenden(k);
}

bool Manuell_Taste_losgelassen(Kontext& k, int zeichen)
{
    for (const Tipptaste& t : Tipptasten) {
        if (t.zeichen == zeichen) {
            Tippfahrt_loslassen(k);
            return true;
        }
    }
    return false;
}

bool Manuell_Taste(Kontext& k, int zeichen)
{
    for (const Tipptaste& t : Tipptasten) {
        if (t.zeichen == zeichen) {
            Tippfahrt(k, t.achse, t.richtung);
            return true;
        }
    }
    return false;
}

void Manuell_verfahren(Kontext& k)
{
    if (Auftrag_laeuft(k))
        return;
    Gemeinsamer_Zustand& z = k.z;
    Manuellzustand& m = z.Manuell;
    // A field without a number (empty, or pasted text) moves nothing.
    double mm[4];
    for (int i = 0; i < 4; ++i)
        mm[i] = zahl::Komma_Nachsichtig(m.Abstand[i]).value_or(0);
    if (z.Bewegung.Parallel_fahren) {
        mm[2] = mm[0];
        mm[3] = mm[1];
    }
    // The fields are emptied before the move: pressed again while it runs
    // (Enter held down, a double click), "Verfahren" finds nothing to move
    // instead of moving the distance twice.
    m.Abstand = {"0", "0", "0", "0"};
    if (mm[0] != 0 || mm[1] != 0 || mm[2] != 0 || mm[3] != 0)
        Fahren(k, Links_zuerst(mm[0] * 1000, mm[1] * 1000, mm[2] * 1000, mm[3] * 1000));
    // The keys go back to the jog: a distance field kept in focus would take
    // the next "s" or "w" as typed text and move nothing.
    m.Fokus = Manuell_Fokus::Fenster;
}

void Abstand_geaendert(Kontext& k, int feld, std::string text)
{
    if (feld >= 0 && feld < 4)
        k.z.Manuell.Abstand[static_cast<std::size_t>(feld)] = std::move(text);
}

int Abstandsfeld_Taste(Kontext& k, int zeichen)
{
    if (zeichen == 13) {
        k.z.Manuell.Fokus = Manuell_Fokus::Verfahren;
        return 0;
    }
    return zahl::Zifferntaste_filtern(zeichen);
}

void Manuell_beenden(Kontext& k)
{
    Manuellzustand& m = k.z.Manuell;
    if (!m.Fenster_offen)
        return;
    m.Fenster_offen = false;
    m.Zeitgeber_an = false;
    m.Fokus = Manuell_Fokus::Keiner;
    // A hot wire never outlives the window that switched it on.
    if (!Auftrag_laeuft(k)) {
        Draht_setzen(k, 0);
        Drahtknopf_zeigen(m, false);
    }
}
