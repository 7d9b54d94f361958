/*
 * Builds a job as a list of steps (moves, messages, dwells, wire on and off) and then replays that
 * list to time it or write it as text. Bauplan appends the steps in order to the program it holds
 * by reference. Schnittprogramm_bauen covers a contour job and Kalibrierprogramm_bauen a
 * calibration cut. For each move, Portweg gives the distances the port drives and Lage_nach gives
 * where the carriages are taken to stand afterwards. Schrittdauern carries that position and the
 * step counters from one move to the next, so moves must be replayed in list order from the start.
 */
#include "motion/schnittprogramm.h"

#include "base/zahlen.h"
#include "base/zustand.h"
#include "motion/phasen_ausgeben.h"
#include "motion/schrittzaehlung.h"
#include "motion/strecke_fahren.h"
#include "motion/takt_richtung_ausgeben.h"

#include <algorithm>
#include <cmath>

namespace {

using Art = Schnittschritt::Art;
using Anlass = Schnittschritt::Anlass;

// The messages of a job, as the message box shows them.
constexpr const char* Am_Material_Text = "Der Draht steht Vorne Unten am Materia";
constexpr const char* Draht_ein_Text = "Schneidedrat wird ein geschaltet";
constexpr const char* Draht_aus_Text = "Schneidedrat wird aus geschaltet";

// Appends steps to the referenced program, which must outlive the Bauplan; each helper fills only
// the fields of its own kind and leaves the rest at their defaults.
class Bauplan {
public:
    explicit Bauplan(Schnittprogramm& p) : p_(p) {}

    void Fahrt(Schnittlage ziel, double vorschub, Vorschubart art, int zeile, Portachsen achsen, Lage_danach danach,
               int stand, bool erreicht)
    {
        Schnittschritt s;
        s.art = Art::Fahrt;
        s.ziel = ziel;
        s.vorschub = vorschub;
        s.vorschubart = art;
        s.zeile = zeile;
        s.portachsen = achsen;
        s.danach = danach;
        Anfuegen(std::move(s), stand, erreicht);
    }
    void Meldung(const char* text, Anlass anlass, int stand)
    {
        Schnittschritt s;
        s.art = Art::Meldung;
        s.text = text;
        s.anlass = anlass;
        Anfuegen(std::move(s), stand, false);
    }
    void Verweilen(double sekunden, int stand)
    {
        Schnittschritt s;
        s.art = Art::Verweilen;
        s.sekunden = sekunden;
        Anfuegen(std::move(s), stand, false);
    }
    void Draht(bool an, int stand)
    {
        Schnittschritt s;
        s.art = Art::Draht;
        s.an = an;
        Anfuegen(std::move(s), stand, false);
    }

private:
    // Every step gets its progress mark `stand`; only moves pass `erreicht` through, every other
    // kind is appended with false.
    void Anfuegen(Schnittschritt s, int stand, bool erreicht)
    {
        s.stand = stand;
        s.erreicht = erreicht;
        p_.schritte.push_back(std::move(s));
    }
    Schnittprogramm& p_;
};

// The step counts of a move by these distances (µm), as Strecke_fahren
// takes them.
Achswerte<double> Schrittzahlen(const Maschinendatensatz& m, const Achswerte<double>& weg)
{
    // Counts are unsigned (fabs); the direction comes back from the sign of `weg` when the
    // counters are stepped in Schrittdauern.
    Achswerte<double> s;
    for (Achse a : Ausgabereihenfolge)
        s[a] = std::fabs(Mikrometer_in_Schritte(m, a, weg[a]));
    return s;
}

// Micrometres with at most three decimals, for the text listing.
std::string Mikrometer(double v) { return zahl::Text_hoechstens(v, 3); }

} // namespace

// Builds from the carriage lists held in the record, as the preparation left them.
Schnittprogramm Schnittprogramm_bauen(const Gemeinsamer_Zustand& z, Heizen heizen)
{
    return Schnittprogramm_bauen(z.Bewegung.XL2PosStep, z.Bewegung.YL2PosStep, z.Konfig, heizen);
}

Schnittprogramm Schnittprogramm_bauen(const std::vector<double> (&X)[2], const std::vector<double> (&Y)[2],
                                      const Konfiguration& konfig, Heizen heizen)
{
    Schnittprogramm p;
    // The shortest of the four lists decides; fewer than three rows gives a program with no steps.
    const size_t zeilen = std::min({X[0].size(), Y[0].size(), X[1].size(), Y[1].size()});
    if (zeilen < 3)
        return p;
    const int n = static_cast<int>(zeilen);
    // The end row (n - 1) is never driven: with n = 10, rows 1 to 8 are cut and `letzte` is 8.
    const int letzte = n - 2;
    const auto u = static_cast<size_t>(letzte);
    const Maschinendatensatz& m = konfig.Maschine;
    const double v_pos = m.V_Positionieren;
    const double v_schnitt = m.V_Schneiden;
    p.letzte = letzte;
    // The travel height above the block corner (row 0), for the approach and
    // the retract alike: a job shifted up in Y must not pull the wire back
    // through the block on its way home.
    p.anfahrhoehe = (konfig.Material.Blockhoehe + 5) * 1000;
    // Travel height per carriage above its own row-0 Y: block height 50 mm gives anfahrhoehe 55000
    // µm, and with Y[0][0] = 2000 µm the left side travels at 57000 µm.
    const double h_links = p.anfahrhoehe + Y[0][0];
    const double h_rechts = p.anfahrhoehe + Y[1][0];
    const auto punkt = [&](size_t r) { return Schnittlage{X[0][r], Y[0][r], X[1][r], Y[1][r]}; };

    // The rows and the dozen steps around them.
    p.schritte.reserve(zeilen + 16);
    Bauplan bau(p);
    // To the block corner (row 0) at positioning feed on all axes; this is the only move before
    // the plunge that is marked as reached.
    bau.Fahrt(punkt(0), v_pos, Vorschubart::Positionieren, -1, Portachsen::Alle, Lage_danach::Zaehlerstand, 0, true);
    bau.Meldung(Am_Material_Text, Anlass::Am_Material, 0);
    // Hub_Y lifts both Y axes by exactly `anfahrhoehe` whatever they stand at; the target still
    // records h_links and h_rechts for the text listing.
    bau.Fahrt({X[0][0], h_links, X[1][0], h_rechts}, v_pos, Vorschubart::Positionieren, -1, Portachsen::Hub_Y,
              Lage_danach::Zaehlerstand, 1, false);
    // The export heats at travel height before it moves over the first
    // point; the machines heat over the first point, just before the plunge.
    // The pre-heat: the wire warms through above the block, so the plunge
    // does not tear at cold foam.
    const auto heizen_ein = [&] {
        bau.Meldung(Draht_ein_Text, Anlass::Draht_ein, 1);
        bau.Draht(true, 1);
        if (konfig.Fuge.Vorheizen > 0)
            bau.Verweilen(konfig.Fuge.Vorheizen, 1);
    };
    // Heating happens only on a call with the matching `heizen` value: at travel height here, or
    // over the first point below.
    if (heizen == Heizen::Auf_Anfahrhoehe)
        heizen_ein();
    bau.Fahrt({X[0][1], h_links, X[1][1], h_rechts}, v_pos, Vorschubart::Positionieren, -1, Portachsen::Nur_X,
              Lage_danach::Zaehlerstand, 1, false);
    bau.Meldung("start punkt in X angefahren", Anlass::Ueber_Start, 1);
    if (heizen == Heizen::Am_ersten_Punkt)
        heizen_ein();
    // The plunge is measured from the counters as they stand over the first
    // point, each row after it from the counters cut to whole micrometres:
    // rounding and lost steps do not add up over the rows.
    bau.Fahrt(punkt(1), v_schnitt, Vorschubart::Schneiden, 1, Portachsen::Nur_Y, Lage_danach::Zaehlerstand, 1, true);
    // Each contour row is its own move with zeile and stand equal to the row, so progress and
    // stop-after-row can refer to it.
    for (int r = 2; r <= letzte; ++r)
        bau.Fahrt(punkt(static_cast<size_t>(r)), v_schnitt, Vorschubart::Schneiden, r, Portachsen::Alle,
                  Lage_danach::Zaehlerstand_ganz, r, true);
    // Up out of the foam still at the cutting feed; from here on the port
    // counts with the distances it commanded.
    bau.Fahrt({X[0][u], h_links, X[1][u], h_rechts}, v_schnitt, Vorschubart::Schneiden, -1, Portachsen::Nur_Y,
              Lage_danach::Gefahren, letzte, false);
    // The wire goes off only once the retract has brought it out of the foam.
    bau.Meldung(Draht_aus_Text, Anlass::Draht_aus, letzte);
    bau.Draht(false, letzte);
    // Home in X at travel height first, then down in Y, so the wire does not cross the block on
    // the way back.
    bau.Fahrt({0, h_links, 0, h_rechts}, v_pos, Vorschubart::Positionieren, -1, Portachsen::Nur_X,
              Lage_danach::Gefahren, letzte, false);
    bau.Fahrt({0, 0, 0, 0}, v_pos, Vorschubart::Positionieren, -1, Portachsen::Nur_Y, Lage_danach::Gefahren, letzte,
              false);
    return p;
}

// Checks in this order and returns the first refusal. The negated comparisons also refuse NaN.
// Example: three speeds at a spacing of 20 mm reach X = 60 mm, which must not exceed the block
// width.
std::optional<std::string> Kalibrierschnitt_Fehler(const Kalibrierschnitt& k, const Materialdaten& material)
{
    if (k.geschwindigkeiten.empty())
        return "Für den Kalibrierschnitt ist keine Geschwindigkeit angegeben.";
    for (double v : k.geschwindigkeiten)
        if (!(v >= 1 && v <= 32767))
            return "Die Geschwindigkeit " + zahl::Dialogtext(v) + " mm/min liegt nicht zwischen 1 und 32767 mm/min.";
    if (!(k.tiefe > 0 && k.tiefe <= material.Blockhoehe))
        return "Die Schlitztiefe muss über 0 mm und höchstens die Blockhöhe (" + zahl::Dialogtext(material.Blockhoehe) +
               " mm) sein.";
    if (!(k.abstand > 0))
        return std::string("Der Schlitzabstand muss über 0 mm sein.");
    const double bis = static_cast<double>(k.geschwindigkeiten.size()) * k.abstand;
    if (!(bis <= material.Blockbreite))
        return "Die Schlitze reichen bis X = " + zahl::Dialogtext(bis) + " mm, der Block ist nur " +
               zahl::Dialogtext(material.Blockbreite) + " mm breit.";
    return std::nullopt;
}

// Both carriages always share the same position, so the wire stays square to the block. `letzte`
// is the number of slots, and progress marks run from 0 to n.
Schnittprogramm Kalibrierprogramm_bauen(const Kalibrierschnitt& k, const Materialdaten& material,
                                        const Maschinendatensatz& m, double vorheizen)
{
    Schnittprogramm p;
    const int n = static_cast<int>(k.geschwindigkeiten.size());
    p.letzte = n;
    p.anfahrhoehe = (material.Blockhoehe + 5) * 1000;
    const double oben = material.Blockhoehe * 1000;
    const double unten = oben - k.tiefe * 1000;
    const double hoch = p.anfahrhoehe;
    Bauplan bau(p);
    const auto lage = [](double x, double y) { return Schnittlage{x, y, x, y}; };
    const auto positionieren = [&](Schnittlage ziel, int stand) {
        bau.Fahrt(ziel, m.V_Positionieren, Vorschubart::Positionieren, -1, Portachsen::Alle, Lage_danach::Zaehlerstand,
                  stand, false);
    };
    // The carriages stand at the block's front lower corner, as before a cut.
    bau.Meldung(Am_Material_Text, Anlass::Am_Material, 0);
    positionieren(lage(0, hoch), 0);
    for (int i = 0; i < n; ++i) {
        // Slot i stands at (i + 1) times the spacing: a 20 mm spacing puts the slots at 20000,
        // 40000, ... µm, none at X = 0.
        const double x = (i + 1) * k.abstand * 1000;
        const double v = k.geschwindigkeiten[static_cast<size_t>(i)];
        positionieren(lage(x, hoch), i);
        // The wire is switched on once, over the first slot at travel height, before the first
        // descent.
        if (i == 0) {
            bau.Meldung(Draht_ein_Text, Anlass::Draht_ein, 0);
            bau.Draht(true, 0);
            if (vorheizen > 0)
                bau.Verweilen(vorheizen, 0);
        }
        positionieren(lage(x, oben), i);
        // Down and back up the same way, both at the slot's speed: the slot
        // is as wide as that speed melts it, all the way down.
        bau.Fahrt(lage(x, unten), v, Vorschubart::Schneiden, i + 1, Portachsen::Alle, Lage_danach::Zaehlerstand,
                  i + 1, false);
        // Only the climb back out is marked as reached, so a slot counts as done once the wire is
        // back at the top.
        bau.Fahrt(lage(x, oben), v, Vorschubart::Schneiden, i + 1, Portachsen::Alle, Lage_danach::Zaehlerstand,
                  i + 1, true);
        positionieren(lage(x, hoch), i + 1);
    }
    bau.Meldung(Draht_aus_Text, Anlass::Draht_aus, n);
    bau.Draht(false, n);
    positionieren(lage(0, hoch), n);
    positionieren(lage(0, 0), n);
    return p;
}

// Distances for one move from the current position `lage`. Nur_X and Nur_Y zero the other axes,
// while Hub_Y ignores both the target and the position. An unlisted value gives no move.
Schnittlage Portweg(const Schnittschritt& s, const Schnittlage& lage, double anfahrhoehe)
{
    const Schnittlage& t = s.ziel;
    const Schnittlage& c = lage;
    switch (s.portachsen) {
    case Portachsen::Alle: return {t.XL - c.XL, t.YL - c.YL, t.XR - c.XR, t.YR - c.YR};
    case Portachsen::Nur_X: return {t.XL - c.XL, 0, t.XR - c.XR, 0};
    case Portachsen::Nur_Y: return {0, t.YL - c.YL, 0, t.YR - c.YR};
    case Portachsen::Hub_Y: return {0, anfahrhoehe, 0, anfahrhoehe};
    }
    return {};
}

// Where the next move is measured from. Zaehlerstand takes the counters as they are, and
// Zaehlerstand_ganz floors them (1234.7 µm becomes 1234). Gefahren adds the commanded distance to
// the old position and ignores the counters.
Schnittlage Lage_nach(Lage_danach danach, const Schnittlage& lage, const Schnittlage& weg,
                      const Schnittlage& zaehlerstand)
{
    const Schnittlage& z = zaehlerstand;
    switch (danach) {
    case Lage_danach::Zaehlerstand: return z;
    case Lage_danach::Zaehlerstand_ganz: return {std::floor(z.XL), std::floor(z.YL), std::floor(z.XR), std::floor(z.YR)};
    case Lage_danach::Gefahren: return {lage.XL + weg.XL, lage.YL + weg.YL, lage.XR + weg.XR, lage.YR + weg.YR};
    }
    return lage;
}

// One duration per step, in list order: messages and wire switches take 0, dwells take their
// seconds, and moves are timed only for Signalform 0 or 1. For any other signal form moves take 0
// and the tracked position is not advanced.
std::vector<double> Schrittdauern(const Schnittprogramm& p, const Maschinendatensatz& m, Vorschubregel regel)
{
    std::vector<double> dauern;
    dauern.reserve(p.schritte.size());
    const bool faehrt = m.Signalform == 0 || m.Signalform == 1;
    Schnittlage lage;
    Achswerte<double> zaehler;
    for (const Schnittschritt& s : p.schritte) {
        double t = 0;
        if (s.art == Art::Fahrt && faehrt) {
            const Schnittlage d = Portweg(s, lage, p.anfahrhoehe);
            const Achswerte<double> weg = Links_zuerst(d.XL, d.YL, d.XR, d.YR);
            const Achswerte<double> n = Schrittzahlen(m, weg);
            // The feed is held at 0.01 or more, so a move with no feed still gets a finite clock
            // rate.
            Schrittplan plan = Schrittplan_berechnen(n, Taktraten(m, std::max(s.vorschub, 0.01)), Leitachse(n));
            Vorschubregel_anwenden(plan, regel, m, n, s.vorschub);
            // Cycles times the period of one cycle (the clock period for Signalform 0, the phase
            // period otherwise), divided by 1000.
            t = static_cast<double>(plan.N) * (m.Signalform == 0 ? Taktperiode(plan, 1) : Phasenperiode(plan)) / 1000;
            // The counters as the port counts: a distance of 0 counts as
            // negative, but takes no step.
            for (Zyklus i = 1; i <= plan.N; ++i)
                for (Achse a : Ausgabereihenfolge)
                    if (Schritt_faellig(plan, a, i))
                        zaehler[a] += weg[a] > 0 ? 1 : -1;
            // Counters are turned back into micrometres per axis, so the position reflects whole
            // steps rather than the exact target.
            const Schnittlage stand{Position_mm(m, Achse::XL, zaehler[Achse::XL]) * 1000,
                                    Position_mm(m, Achse::YL, zaehler[Achse::YL]) * 1000,
                                    Position_mm(m, Achse::XR, zaehler[Achse::XR]) * 1000,
                                    Position_mm(m, Achse::YR, zaehler[Achse::YR]) * 1000};
            lage = Lage_nach(s.danach, lage, d, stand);
        } else if (s.art == Art::Verweilen) {
            t = s.sekunden;
        }
        dauern.push_back(t);
    }
    return dauern;
}

// Plain sum of the step durations; an empty list gives 0.
double Gesamtdauer(const std::vector<double>& dauern)
{
    double summe = 0;
    for (double t : dauern)
        summe += t;
    return summe;
}

// One line per step, followed by a final "total" line timed under `regel`; a header line comes
// first.
std::string Schnittprogramm_Text(const Schnittprogramm& p, const Maschinendatensatz& m, Vorschubregel regel)
{
    std::string text = "# Schnittprogramm: move XL YL XR YR VORSCHUB ZEILE (µm vom Nullpunkt des Auftrags, mm/min)\n";
    for (const Schnittschritt& s : p.schritte) {
        switch (s.art) {
        case Art::Fahrt:
            text += "move " + Mikrometer(s.ziel.XL) + ' ' + Mikrometer(s.ziel.YL) + ' ' + Mikrometer(s.ziel.XR) + ' ' +
                    Mikrometer(s.ziel.YR) + ' ' + zahl::Text_hoechstens(s.vorschub, 3) + ' ' +
                    (s.zeile >= 0 ? zahl::Ganzzahl_Text(s.zeile) : std::string("-"));
            break;
        case Art::Draht: text += s.an ? "wire on" : "wire off"; break;
        case Art::Meldung:
            // One line, as the batch tool writes a message box: a line break
            // (CR) as " | ".
            text += "message ";
            // A line feed is dropped, so a CR LF pair still becomes a single " | ".
            for (char c : s.text) {
                if (c == '\r')
                    text += " | ";
                else if (c != '\n')
                    text += c;
            }
            break;
        case Art::Verweilen: text += "dwell " + zahl::Text_hoechstens(s.sekunden, 3); break;
        }
        text += '\n';
    }
    text += "total " + zahl::Text_hoechstens(Gesamtdauer(Schrittdauern(p, m, regel)), 3) + '\n';
    return text;
}
