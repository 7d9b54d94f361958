#include "motion/schnitt_vorbereiten.h"

#include "base/kontext.h"
#include "base/schrittsenke.h"
#include "base/zahlen.h"
#include "config/schnittfuge_datei.h"
#include "contour/konturzustand_aendern.h"
#include "motion/schnittfuge_versetzen.h"
#include "motion/schnittprogramm.h"
#include "motion/verfahrweg_pruefen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

const char* const Seitenname[2] = {"linke", "rechte"};

bool Abbrechen(Kontext& k, const std::string& grund)
{
    k.bed.Fehlerhinweis(grund + "\rDie Daten können nicht vorbereitet werden.");
    return false;
}

} // namespace

namespace {

// From the duplicate points to the shift to the origin, on the two tables;
// the refusal, or nothing.
std::optional<std::string> Angleichen_und_projizieren(Konturtabelle (&t)[2], const Konfiguration& konfig,
                                                      Schlittenlisten& x, Schlittenlisten& y, double& minuten)
{
    for (Konturtabelle& seite : t) {
        Doppelte_Punkte_entfernen(seite);
        Laengen_berechnen(seite);
    }
    const int gruppen[2] = {Gruppen_zaehlen(t[0]), Gruppen_zaehlen(t[1])};
    if (gruppen[0] != gruppen[1])
        return "Die beiden Seiten haben nicht gleich viele Zuordnungspunkte (links " +
               zahl::Ganzzahl_Text(gruppen[0] - 1) + ", rechts " + zahl::Ganzzahl_Text(gruppen[1] - 1) + ").";
    const Angleichung angeglichen = Seiten_angleichen(t[0], t[1]);
    if (angeglichen != Angleichung::Gelungen) {
        const int kurz = angeglichen == Angleichung::Links_zu_kurz ? 0 : 1;
        return std::string("Die Strecken der beiden Seiten lassen sich nicht angleichen: die ") + Seitenname[kurz] +
               " Seite endet zu früh. Bitte die Zuordnung prüfen.";
    }
    minuten = Schneidezeit_schaetzen(t[0], t[1], konfig.Maschine.V_Schneiden);
    for (int s = 0; s < 2; ++s)
        if (!Platzhalter_interpolieren(t[s]))
            return std::string("Ein Zwischenpunkt der ") + Seitenname[s] +
                   "n Seite liegt zwischen zwei Punkten mit gleichem Streckenanteil "
                   "und lässt sich nicht berechnen. Bitte doppelte Punkte an den "
                   "Zuordnungspunkten prüfen.";
    Schlittenpositionen_berechnen(t[0], t[1], konfig.Material, x, y);
    Nullpunkt_verschieben(x, y);
    return std::nullopt;
}

// What every preparation refuses before it starts.
std::optional<std::string> Vorab_pruefen(const Konturtabelle (&t)[2], const Gemeinsamer_Zustand& z)
{
    const Konfiguration& konfig = z.Konfig;
    for (int s = 0; s < 2; ++s)
        if (t[s].Zeilen() < 3)
            return std::string("Die ") + Seitenname[s] + " Seite enthält keine Konturpunkte.";
    if (konfig.Maschine.V_Schneiden == 0)
        return "Die Schneidegeschwindigkeit ist 0 mm/min. Bitte die Maschinendaten prüfen.";
    if (konfig.Material.Blocklaenge == 0)
        return "Die Blocklänge ist 0 mm. Bitte die Materialdaten prüfen.";
    return Fugenmodell_fehler(z);
}

} // namespace

std::optional<std::string> Gezeichnet_vorbereiten(const Gemeinsamer_Zustand& z, Gezeichneter_Lauf& lauf,
                                                  std::optional<Vorschubregel> zeitregel)
{
    Konturtabelle (&t)[2] = lauf.flaechen;
    t[0] = z.Kontur.Tabelle[0];
    t[1] = z.Kontur.Tabelle[1];
    if (auto fehler = Vorab_pruefen(t, z))
        return fehler;
    if (auto fehler = Angleichen_und_projizieren(t, z.Konfig, lauf.x, lauf.y, lauf.minuten))
        return fehler;
    const Schnittprogramm p = Schnittprogramm_bauen(lauf.x, lauf.y, z.Konfig);
    // A job beyond the travel is refused before it runs, and timing it
    // would walk every cycle of moves that may be billions long.
    lauf.im_verfahrweg = !Verfahrweg_fehler(p, z.Konfig.Maschine);
    if (!lauf.im_verfahrweg)
        return std::nullopt;
    lauf.strecken = Seitengeschwindigkeiten(p, Schrittdauern(p, z.Konfig.Maschine, zeitregel.value_or(z.Konfig.Fuge.Regel)), t, z.Konfig.Maschine.V_Schneiden);
    return std::nullopt;
}

std::vector<double> Halbe_Fugen(const std::vector<Seitenstrecke>& strecken, const Fugenkurve& kurve, int seite,
                                int zeilen)
{
    std::vector<double> h(static_cast<size_t>(std::max(zeilen, 0)), 0.0);
    for (const Seitenstrecke& s : strecken)
        if (s.zeile >= 0 && s.zeile < zeilen)
            h[static_cast<size_t>(s.zeile)] = kurve.Breite(s.v[static_cast<size_t>(seite)]) * 500;
    return h;
}

std::optional<std::string> Auftrag_vorbereiten(const Gemeinsamer_Zustand& z, Vorbereiteter_Auftrag& a,
                                               std::optional<Vorschubregel> zeitregel)
{
    const Konfiguration& konfig = z.Konfig;
    Konturtabelle (&t)[2] = a.flaechen;
    if (const auto kurve = Fugenkurve_in_Kraft(z)) {
        // The kerf after the speed: the drawn job is merged and timed first,
        // each face segment then moves by half the kerf its speed melts, and
        // the carriages follow the moved faces.
        Gezeichneter_Lauf lauf;
        if (auto fehler = Gezeichnet_vorbereiten(z, lauf, zeitregel))
            return fehler;
        for (int s = 0; s < 2; ++s) {
            t[s] = std::move(lauf.flaechen[s]);
            Schnittfuge_je_Strecke_versetzen(t[s], Halbe_Fugen(lauf.strecken, *kurve, s, t[s].Zeilen()),
                                             konfig.Fuge.Offene_Kontur);
        }
        Schlittenpositionen_berechnen(t[0], t[1], konfig.Material, a.x, a.y);
        Nullpunkt_verschieben(a.x, a.y);
        a.minuten = lauf.minuten;
        return std::nullopt;
    }
    t[0] = z.Kontur.Tabelle[0];
    t[1] = z.Kontur.Tabelle[1];
    if (auto fehler = Vorab_pruefen(t, z))
        return fehler;
    // The kerf first, on the drawn points as they are: the offset keeps
    // every row and mark, so everything after it sees the table it
    // expects. Only the copies move; the drawing comes back with the
    // backup after the job.
    for (int s = 0; s < 2; ++s)
        Schnittfuge_versetzen(t[s], konfig.Fuge.Breite[static_cast<size_t>(s)] * 500, konfig.Fuge.Offene_Kontur);
    return Angleichen_und_projizieren(t, konfig, a.x, a.y, a.minuten);
}

// The steps work on copies: a table the merge cannot handle is refused
// before the record's tables, the carriage lists or the preview change.
bool Schnitt_vorbereiten(Kontext& k, std::optional<Vorschubregel> zeitregel)
{
    Vorbereiteter_Auftrag a;
    if (const auto fehler = Auftrag_vorbereiten(k.z, a, zeitregel))
        return Abbrechen(k, *fehler);
    Konturtabelle (&t)[2] = a.flaechen;
    Schlittenlisten& x = a.x;
    Schlittenlisten& y = a.y;
    const double minuten = a.minuten;
    Bewegungszustand& b = k.z.Bewegung;
    Tabellen_einsetzen(k.z.Kontur, t);
    for (int s = 0; s < 2; ++s) {
        b.XL2PosStep[s] = std::move(x[s]);
        b.YL2PosStep[s] = std::move(y[s]);
    }
    b.Geschaetzte_Sekunden = minuten * 60;
    if (b.Vorschau_aktiv)
        k.vorschau.Zeit_anzeigen(k, zahl::Festkomma_Anzeige(minuten, 2) + " min");
    return true;
}
