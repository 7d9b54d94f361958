#include "preview/vorschau_schritte.h"

#include "base/kontext.h"
#include "base/schrittplan.h"
#include "motion/phasen_ausgeben.h"
#include "motion/schrittzaehlung.h"
#include "preview/szene.h"

#include <cmath>

namespace {

constexpr Farbe Rot{255, 0, 0};
constexpr Farbe Gruen{0, 255, 0};
constexpr Farbe Drahtgrau{200, 200, 200};

bool Links(Achse a) { return a == Achse::XL || a == Achse::YL; }
bool X_Achse(Achse a) { return a == Achse::XL || a == Achse::XR; }

// A carriage's position on the screen, in whole twips from its base point:
// the steps in millimetres at the step counts in effect, at the scene's
// scale, so the path lies on the block as the ruler measures it.
void Bildwerte_berechnen(const Gemeinsamer_Zustand& z, const Vorschaugeometrie& g, Simulierter_Schlitten& s,
                         bool links)
{
    const Maschinendatensatz& m = z.Konfig.Maschine;
    const Achse ax = links ? Achse::XL : Achse::XR;
    const Achse ay = links ? Achse::YL : Achse::YR;
    auto mm = [&m](double halbschritte, Achse a) {
        return m.Vollsteps[a] == 0 ? 0.0 : halbschritte / 2 * m.Spindelsteigung[a] / m.Vollsteps[a];
    };
    s.p = std::trunc(std::fabs(mm(s.u, ax) * g.k));
    s.q = std::trunc(std::fabs(mm(s.v, ay) * g.k * 0.96));
}

void Drahtlinie(Kontext& k, Farbe farbe)
{
    const Vorschauzustand& v = k.z.Vorschau;
    k.vorschaubild.Ebene_waehlen(Zeichenebene::Overlay);
    k.vorschaubild.Linie(v.Draht_x1, v.Draht_y1, v.Draht_x2, v.Draht_y2, farbe, Stiftmodus::Nicht_Xor,
                         Linienart::Durchgezogen);
}

// A busy step of fixed length, `einheiten` times: the pace must not depend
// on how fast the drawing is, and the pass handles no events meanwhile.
void Pause(Kontext& k, double einheiten)
{
    const double zaehlschritte = einheiten * Pauseneinheit_Sekunden * static_cast<double>(k.uhr.Frequenz());
    const uint64_t beginn = k.uhr.Zaehler();
    const uint64_t ziel = beginn + static_cast<uint64_t>(zaehlschritte);
    k.uhr.Vorspulen_bis(ziel);
    while (k.uhr.Zaehler() < ziel) {
    }
}

// A simulation the user started lets the events through now and then, so
// the stop key, the stop button and the slider reach it; the automatic pass
// is over before anyone could press them.
void Ereignisse_zulassen(Kontext& k)
{
    Vorschauzustand& v = k.z.Vorschau;
    const uint64_t jetzt = k.uhr.Zeitstempel();
    if (jetzt - v.Ereignisse_zugelassen < k.uhr.Frequenz() / 50)
        return;
    v.Ereignisse_zugelassen = jetzt;
    k.bed.Ereignisse_verarbeiten();
}

} // namespace

void Simulation_zuruecksetzen(Kontext& k)
{
    for (Simulierter_Schlitten& s : k.z.Vorschau.Schlitten) {
        s.Begonnen = false;
        s.u = s.v = s.p = s.q = 0;
    }
}

void Vorschau_Schritte(Kontext& k, const Schrittplan& plan)
{
    Gemeinsamer_Zustand& z = k.z;
    Phasenrichtung_setzen(z);
    Schrittplan p = plan;
    for (Zyklus i = 1; i <= p.N; ++i) {
        // A stop ends the simulated move as it ends a real one.
        if (z.Bewegung.Stopp_angefordert)
            return;
        for (Achse a : Ausgabereihenfolge)
            if (Schritt_nehmen(k, p, a, i) != 0)
                Vorschau_Schritt(k, a);
    }
}

void Vorschau_Schritt(Kontext& k, Achse a)
{
    Gemeinsamer_Zustand& z = k.z;
    Vorschauzustand& v = z.Vorschau;
    const bool links = Links(a);
    const bool x = X_Achse(a);
    Simulierter_Schlitten& s = v.Schlitten[links ? 0 : 1];
    if (!s.Begonnen)
        s.u = s.v = 0;

    const bool richtung_1 = z.Bewegung.Richtungsbit[a] == 1;
    const bool c = z.Konfig.Maschine.Links_drehend(a) ? richtung_1 : !richtung_1;
    const int16_t aenderung = x ? (c ? -2 : 2) : (c ? 2 : -2);
    (x ? s.u : s.v) += aenderung;
    s.Schrittvorzeichen = aenderung;

    Schneidedraht_bewegen(k);

    const Vorschaugeometrie g = Vorschaugeometrie_berechnen(z);
    Bildwerte_berechnen(z, g, s, links);
    const double bx = links ? g.xL : g.xR, by = links ? g.yL : g.yR;
    const double stift_x = bx + s.p * v.Vorschau_Massstab;
    const double stift_y = by - s.q * v.Vorschau_Massstab;

    if (v.Zeichenzaehler >= v.Zeichenintervall - 1) {
        if ((x ? s.Letzter_X : s.Letzter_Y) == 0) {
            s.Letzter_X = stift_x;
            s.Letzter_Y = stift_y;
        }
        if (v.Pfad_zeichnen) {
            const double zx = stift_x + (x ? s.Schrittvorzeichen : 0);
            const double zy = stift_y + (x ? 0 : s.Schrittvorzeichen);
            k.vorschaubild.Ebene_waehlen(Zeichenebene::Overlay);
            k.vorschaubild.Linie(s.Letzter_X, s.Letzter_Y, zx, zy, links ? Gruen : Rot, Stiftmodus::Kopieren,
                                 Linienart::Durchgezogen);
        }
        s.Letzter_X = stift_x;
        s.Letzter_Y = stift_y;
        s.Schrittvorzeichen = 0;
    }
    s.Begonnen = true;
}

void Schneidedraht_bewegen(Kontext& k)
{
    Gemeinsamer_Zustand& z = k.z;
    Vorschauzustand& v = z.Vorschau;
    v.Drahtfarbe = z.Port.Draht_an != 0 ? Rot : Drahtgrau;
    if (v.Zeichenzaehler < v.Zeichenintervall) {
        ++v.Zeichenzaehler;
    } else {
        if (!v.Trockenlauf) {
            // Erased in the colour it was drawn in, and only once it stands
            // in this pass: anything else leaves a ghost line behind.
            if (v.Drahtlinie_sichtbar)
                Drahtlinie(k, v.Drahtlinie_Farbe);
            const Vorschaugeometrie g = Vorschaugeometrie_berechnen(z);
            const double M = v.Vorschau_Massstab;
            const Simulierter_Schlitten& l = v.Schlitten[0];
            const Simulierter_Schlitten& r = v.Schlitten[1];
            v.Draht_x1 = std::fabs(g.xL + l.p * M);
            v.Draht_y1 = std::fabs(g.yL - l.q * M) - 20;
            v.Draht_x2 = std::fabs(g.xR + r.p * M);
            v.Draht_y2 = std::fabs(g.yR - r.q * M);
            Drahtlinie(k, v.Drahtfarbe);
            v.Drahtlinie_sichtbar = true;
            v.Drahtlinie_Farbe = v.Drahtfarbe;
            k.anz.Vorschau_zeigen();
            Ereignisse_zulassen(k);
        }
        v.Zeichenzaehler = 1;
    }
    Draht_ein_aus_das_ist_hier_die_frage(k);
    if (!v.Trockenlauf)
        Pause(k, static_cast<double>(v.Verzoegerung_Vorschau) * 10 + 1);
}

void Draht_ein_aus_das_ist_hier_die_frage(Kontext& k)
{
    Vorschauzustand& v = k.z.Vorschau;
    const int16_t an = k.z.Port.Draht_an != 0 ? 1 : 0;
    if (an == v.Gezeigter_Drahtzustand)
        return;
    v.Gezeigter_Drahtzustand = an;
    v.Drahtzustand_Text = an != 0 ? "Schneidestrom ein" : "Schneidestrom aus";
    v.Drahtzustand_rot = an != 0;
    k.anz.Vorschau_zeigen();
}

void Draht_Linie_umschalten(Kontext& k)
{
    Vorschauzustand& v = k.z.Vorschau;
    v.Drahtfarbe = Rot;
    Drahtlinie(k, v.Drahtfarbe);
    // What is drawn now is erased by drawing it again in the same colour.
    v.Drahtlinie_sichtbar = !v.Drahtlinie_sichtbar;
    v.Drahtlinie_Farbe = v.Drahtfarbe;
}
