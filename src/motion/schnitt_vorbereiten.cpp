#include "motion/schnitt_vorbereiten.h"

#include "base/kontext.h"
#include "base/schrittsenke.h"
#include "base/zahlen.h"
#include "config/schnittfuge_datei.h"
#include "motion/schnittfuge_versetzen.h"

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

// The steps work on copies: a table the merge cannot handle is refused
// before the record's tables, the carriage lists or the preview change.
bool Schnitt_vorbereiten(Kontext& k)
{
    const Konfiguration& konfig = k.z.Konfig;
    Konturtabelle t[2] = {k.z.Kontur.Tabelle[0], k.z.Kontur.Tabelle[1]};
    for (int s = 0; s < 2; ++s)
        if (t[s].Zeilen() < 3)
            return Abbrechen(k, std::string("Die ") + Seitenname[s] + " Seite enthält keine Konturpunkte.");
    if (konfig.Maschine.V_Schneiden == 0)
        return Abbrechen(k, "Die Schneidegeschwindigkeit ist 0 mm/min. Bitte die Maschinendaten prüfen.");
    if (konfig.Material.Blocklaenge == 0)
        return Abbrechen(k, "Die Blocklänge ist 0 mm. Bitte die Materialdaten prüfen.");
    if (const auto fehler = Fugenmodell_fehler(k.z))
        return Abbrechen(k, *fehler);

    // The kerf first, on the drawn points as they are: the offset keeps every
    // row and mark, so everything after it sees the table it expects. Only
    // the copies move; the drawing comes back with the backup after the job.
    for (int s = 0; s < 2; ++s)
        Schnittfuge_versetzen(t[s], konfig.Fuge.Breite[static_cast<size_t>(s)] * 500, konfig.Fuge.Offene_Kontur);

    for (Konturtabelle& seite : t) {
        Doppelte_Punkte_entfernen(seite);
        Laengen_berechnen(seite);
    }
    const int gruppen[2] = {Gruppen_zaehlen(t[0]), Gruppen_zaehlen(t[1])};
    if (gruppen[0] != gruppen[1])
        return Abbrechen(k, "Die beiden Seiten haben nicht gleich viele Zuordnungspunkte (links " +
                                zahl::Ganzzahl_Text(gruppen[0] - 1) + ", rechts " +
                                zahl::Ganzzahl_Text(gruppen[1] - 1) + ").");
    const Angleichung angeglichen = Seiten_angleichen(t[0], t[1]);
    if (angeglichen != Angleichung::Gelungen) {
        const int kurz = angeglichen == Angleichung::Links_zu_kurz ? 0 : 1;
        return Abbrechen(k, std::string("Die Strecken der beiden Seiten lassen sich nicht angleichen: die ") +
                                Seitenname[kurz] + " Seite endet zu früh. Bitte die Zuordnung prüfen.");
    }
    const double minuten = Schneidezeit_schaetzen(t[0], t[1], konfig.Maschine.V_Schneiden);
    for (int s = 0; s < 2; ++s)
        if (!Platzhalter_interpolieren(t[s]))
            return Abbrechen(k, std::string("Ein Zwischenpunkt der ") + Seitenname[s] +
                                    "n Seite liegt zwischen zwei Punkten mit gleichem Streckenanteil "
                                    "und lässt sich nicht berechnen. Bitte doppelte Punkte an den "
                                    "Zuordnungspunkten prüfen.");
    Schlittenlisten x, y;
    Schlittenpositionen_berechnen(t[0], t[1], konfig.Material, x, y);
    Nullpunkt_verschieben(x, y);

    Bewegungszustand& b = k.z.Bewegung;
    for (int s = 0; s < 2; ++s) {
        k.z.Kontur.Tabelle[s] = std::move(t[s]);
        b.XL2PosStep[s] = std::move(x[s]);
        b.YL2PosStep[s] = std::move(y[s]);
    }
    b.Geschaetzte_Sekunden = minuten * 60;
    if (b.Vorschau_aktiv)
        k.vorschau.Zeit_anzeigen(k, zahl::Festkomma_Anzeige(minuten, 2) + " min");
    return true;
}
