#include "motion/grbl_betrieb.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/verbindung_datei.h"
#include "motion/auftrag.h"
#include "motion/g_code_dialekt.h"
#include "motion/g_code_einstellungen.h"
#include "motion/grbl_meldungen.h"
#include "motion/grbl_steuerung.h"

#include <cmath>

namespace {

constexpr const char* Grbl_Achsbuchstaben = "XYZA";

std::string Millimeter(double mm) { return zahl::Text_hoechstens(mm, 3); }

// A refusal or alarm in words: the code, its meaning, the refused line.
std::string Stoerung_Text(const Grbl_Stoerung& s)
{
    std::string text = s.Unverstanden.empty() ? Grbl_Meldung(s.Alarm, s.Nummer) : Grbl_Unverstanden_Text(s.Unverstanden);
    if (!s.Zeile.empty()) {
        text += " (Zeile \"";
        text += s.Zeile;
        text += "\")";
    }
    return text;
}

// How long a status request may wait for its report before the board
// counts as silent, in ms.
constexpr int Antwortfrist_ms = 2000;

enum class Stand { Steht, Faehrt_noch, Antwortet_nicht };

// Whether a report shows the carriages moving: a move, jog or homing, a hold
// still braking, a safety door's parking on its way.
bool Bewegt_sich(const Grbl_Bericht& r)
{
    const std::string_view haupt = r.Hauptzustand();
    return haupt == "Run" || haupt == "Jog" || haupt == "Home" || r.Zustand == "Hold:1" || r.Zustand == "Door:2" ||
           r.Zustand == "Door:3";
}

// Asks for a report every 50 ms until one shows the carriages standing, as
// long as the board answers, for at most `sekunden`.
Stand Stillstand_abwarten(Grbl_Steuerung& g, double sekunden)
{
    const double bis = g.Sekunden() + sekunden;
    while (g.Offen()) {
        const auto r = g.Bericht_anfordern(Antwortfrist_ms);
        if (!r)
            break;
        if (!Bewegt_sich(*r))
            return Stand::Steht;
        if (g.Sekunden() >= bis)
            return Stand::Faehrt_noch;
        g.Abholen(50);
    }
    return Stand::Antwortet_nicht;
}

// A line that needs its answer before the caller goes on: sent once the
// buffer has room, then waited for. False when no answer came.
bool Senden_und_abwarten(Grbl_Steuerung& g, std::string_view zeile, int ms)
{
    if (!g.Passt(zeile) && !g.Antworten_abwarten(ms))
        return false;
    return g.Zeile_senden(zeile) && g.Antworten_abwarten(ms);
}

} // namespace

bool Grbl_aktiv(const Kontext& k) { return k.grbl != nullptr; }

bool Grbl_faehrt(const Kontext& k) { return k.grbl != nullptr && !k.z.Bewegung.Vorschau_aktiv; }

void Grbl_Zustand_uebernehmen(Kontext& k)
{
    if (k.grbl == nullptr)
        return;
    const Grbl_Steuerung& g = *k.grbl;
    Grblzustand& s = k.z.Grbl;
    // Connected: the line is open and the board has reported, and still
    // does.
    s.Verbunden = g.Offen() && g.Berichte() > 0 && g.Bericht_ueberfaellig() * 1000 < Antwortfrist_ms;
    const Grbl_Bericht& b = g.Bericht();
    std::string text = "GRBL an ";
    text += Verbindung_Text(s.Verbindung);
    if (!s.Verbunden) {
        text += g.Offen() ? ": keine Antwort" : ": nicht verbunden";
        if (!s.Verbindungsfehler.empty()) {
            text += " – ";
            text += s.Verbindungsfehler;
        }
    } else {
        const auto m = g.Maschinenposition();
        if (const auto w = g.Arbeitsposition())
            s.WPos = *w;
        text += ": ";
        text += b.Zustand;
        if (m) {
            text += " –";
            for (size_t i = 0; i < 4; ++i) {
                text += ' ';
                text += Grbl_Achsbuchstaben[i];
                text += ' ';
                text += Millimeter((*m)[i]);
            }
            text += " mm";
        }
        if (g.Vorschub_Override() != 100) {
            text += " – Vorschub ";
            text += zahl::Ganzzahl_Text(g.Vorschub_Override());
            text += " %";
        }
        if (b.Heizung_an)
            text += " – Draht heizt";
    }
    k.z.Ansicht.Port_zeigen(text);
}

void Grbl_Override_nachfuehren(Kontext& k)
{
    if (k.grbl == nullptr)
        return;
    k.grbl->Vorschub_Override_setzen(static_cast<int>(std::lround(k.z.Bewegung.Geschwindigkeitsfaktor * 100)));
}

void Grbl_abfragen(Kontext& k)
{
    if (k.grbl == nullptr || k.z.Grbl.Streamt)
        return;
    Grbl_Steuerung& g = *k.grbl;
    if (g.Offen()) {
        g.Abholen(0);
        g.Echtzeit(grbl::Statusabfrage);
        Grbl_Override_nachfuehren(k);
    }
    Grbl_Zustand_uebernehmen(k);
    k.anz.Steuerung_zeigen();
    // What a jog or a homing left behind is said once, outside any job.
    if (g.Stoerung() && !Maschine_beschaeftigt(k.z)) {
        const std::string text = "Die GRBL-Steuerung meldet " + Stoerung_Text(*g.Stoerung());
        g.Stoerung_loeschen();
        k.bed.Hinweis(text, "GRBL", Bedienung::Symbol::Ausrufezeichen);
    }
}

bool Grbl_bereit(Kontext& k)
{
    Grbl_Steuerung& g = *k.grbl;
    if (!g.Offen()) {
        k.bed.Fehlerhinweis("Die GRBL-Steuerung an " + Verbindung_Text(k.z.Grbl.Verbindung) +
                            " ist nicht verbunden. Bitte anschließen und das Programm neu starten.");
        return false;
    }
    g.Abholen(0);
    const auto r = g.Bericht_anfordern(1500);
    Grbl_Zustand_uebernehmen(k);
    k.anz.Steuerung_zeigen();
    if (!r) {
        k.bed.Fehlerhinweis("Die GRBL-Steuerung antwortet nicht; es wurde nicht geschnitten.");
        return false;
    }
    if (r->Hauptzustand() == "Alarm") {
        k.bed.Fehlerhinweis("Die GRBL-Steuerung steht im Alarm. Bitte zuerst \"Referenzfahren\" ausführen oder die "
                            "Steuerung entsperren ($X); es wurde nicht geschnitten.");
        return false;
    }
    if (r->Hauptzustand() != "Idle") {
        k.bed.Fehlerhinweis("Die GRBL-Steuerung ist nicht bereit (Zustand " + r->Zustand +
                            "); es wurde nicht geschnitten.");
        return false;
    }
    if (!g.Maschinenposition()) {
        k.bed.Fehlerhinweis("Die GRBL-Steuerung meldet keine Position; es wurde nicht geschnitten.");
        return false;
    }
    // Settings the connection could not read are asked for once more.
    if (g.Einstellungen().empty() && !g.Einstellungen_lesen(3000)) {
        k.bed.Fehlerhinweis("Die GRBL-Steuerung nennt ihre Einstellungen nicht ($$); ohne sie ist nicht zu prüfen, ob "
                            "sie den Draht richtig schaltet. Es wurde nicht geschnitten.");
        return false;
    }
    if (g.Einstellung(32).value_or(0) != 0) {
        k.bed.Fehlerhinweis("Auf der GRBL-Steuerung ist der Lasermodus eingeschaltet ($32=1): der Draht heizte nur, "
                            "solange die Schlitten fahren, und kühlte bei jedem Halt ab. Bitte an der Steuerung $32=0 "
                            "setzen; es wurde nicht geschnitten.");
        return false;
    }
    // grblHAL's rotary axes from A on; X, Y and Z are always linear. The cut
    // drives all four axes: A is the right carriage's height.
    if ((static_cast<long>(g.Einstellung(376).value_or(0)) & 1) != 0) {
        k.bed.Fehlerhinweis("Auf der GRBL-Steuerung ist die Achse A als Drehachse eingestellt ($376): sie nähme die "
                            "Millimeter des rechten Schlittens als Winkelgrade. Bitte an der Steuerung die Achse A als "
                            "Linearachse einstellen ($376=0); es wurde nicht geschnitten.");
        return false;
    }
    const auto einstellungen = G_Code_Einstellungen_lesen(k);
    if (!einstellungen)
        return false;
    k.z.Grbl.Drahtleistung = einstellungen->Drahtleistung;
    k.z.Grbl.Inverse_Zeit = einstellungen->Vorschub == Vorschubbezug::Inverse_Zeit;
    g.Stoerung_loeschen();
    return true;
}

bool Grbl_Draht_schalten(Kontext& k, bool an)
{
    Grbl_Steuerung& g = *k.grbl;
    k.z.Port.Draht_an = an ? 1 : 0;
    if (!g.Offen())
        return !an;
    G_Code_Einstellungen e;
    if (an) {
        const auto gelesen = G_Code_Einstellungen_lesen(k);
        if (!gelesen) {
            k.z.Port.Draht_an = 0;
            return false;
        }
        e = *gelesen;
    }
    // GRBL takes no "M5" while it jogs: the jog ends first, so closing the
    // jog window never leaves a wire heating behind a running jog. A board
    // that does not answer gets "M5" all the same, but is not waited for.
    int frist_ms = 3000;
    if (!an) {
        g.Abholen(0);
        const auto r = g.Bericht_anfordern(500);
        if (r && r->Hauptzustand() == "Jog") {
            g.Echtzeit(grbl::Tippen_abbrechen);
            Stillstand_abwarten(g, 3);
        }
        if (!r)
            frist_ms = 500;
    }
    std::string zeile;
    G_Code_Schreiber_fuer(G_Code_Dialekt::Grbl, e)->Draht(zeile, an);
    zeile.pop_back();  // the line end
    g.Stoerung_loeschen();
    const bool beantwortet = Senden_und_abwarten(g, zeile, frist_ms);
    if (g.Stoerung() && !g.Stoerung()->Alarm && g.Stoerung()->Zeile == zeile) {
        // Refused in an alarm, "M5" has nothing to do: the alarm switched
        // the output off. Only a heating that still shows on is a fault.
        if (!an) {
            const auto r = g.Bericht_anfordern(1000);
            if (r && !r->Heizung_an) {
                g.Stoerung_loeschen();
                return true;
            }
        }
        const std::string text = "Die GRBL-Steuerung hat den Draht nicht geschaltet: " + Stoerung_Text(*g.Stoerung());
        g.Stoerung_loeschen();
        if (an)
            k.z.Port.Draht_an = 0;
        k.bed.Fehlerhinweis(text);
        return false;
    }
    return beantwortet;
}

Grbl_Halt Grbl_anhalten(Kontext& k, bool antwortet)
{
    Grbl_Steuerung& g = *k.grbl;
    Grbl_Halt h;
    if (!g.Offen())
        return h;
    g.Echtzeit(grbl::Vorschub_halt);
    // A reset while the carriages still move loses the position; the hold
    // brings them to a stop on their path first (from cutting feed in a
    // fraction of a second, longer on a board with slow deceleration).
    if (antwortet) {
        const Stand stand = Stillstand_abwarten(g, 60);
        h.Gestanden = stand == Stand::Steht;
        h.Antwortete = stand != Stand::Antwortet_nicht;
    }
    const uint64_t neustarts = g.Neustarts();
    g.Echtzeit(grbl::Zuruecksetzen);
    if (!g.Neustart_abwarten(neustarts, h.Antwortete ? 5000 : 500))
        g.Zuruecksetzen_annehmen();
    // The reset switches the spindle output off; "M5" says so to a fork
    // that might not, and the report shows what the output does.
    Senden_und_abwarten(g, "M5", h.Antwortete ? 2000 : 500);
    const auto r = g.Bericht_anfordern(h.Antwortete ? 2000 : 1000);
    Grbl_Zustand_uebernehmen(k);
    k.anz.Steuerung_zeigen();
    g.Stoerung_loeschen();
    h.Aus = r.has_value() && !r->Heizung_an;
    if (h.Aus)
        k.z.Port.Draht_an = 0;
    return h;
}

std::string Grbl_Lage_Text(Kontext& k, const std::optional<std::array<double, 4>>& ursprung)
{
    const auto m = k.grbl != nullptr ? k.grbl->Maschinenposition() : std::nullopt;
    if (!m)
        return "unbekannt";
    std::array<double, 4> p = *m;
    if (ursprung)
        for (size_t i = 0; i < 4; ++i)
            p[i] -= (*ursprung)[i];
    std::string text = "links X ";
    text += Millimeter(p[0]);
    text += " Y ";
    text += Millimeter(p[1]);
    text += " mm, rechts X ";
    text += Millimeter(p[2]);
    text += " Y ";
    text += Millimeter(p[3]);
    text += " mm";
    return text;
}

bool Grbl_tippen(Kontext& k, const std::array<double, 4>& mm, double vorschub)
{
    if (k.grbl == nullptr || !k.grbl->Offen())
        return false;
    std::string zeile = "$J=G91 G21";
    bool bewegt = false;
    for (size_t i = 0; i < 4; ++i) {
        const std::string wert = zahl::Text_hoechstens(mm[i], 4);
        if (wert == "0")
            continue;
        zeile += ' ';
        zeile += Grbl_Achsbuchstaben[i];
        zeile += wert;
        bewegt = true;
    }
    if (!bewegt)
        return false;
    zeile += " F";
    zeile += zahl::Text_hoechstens(vorschub, 4);
    Grbl_Steuerung& g = *k.grbl;
    g.Abholen(0);
    // Jogs queue on the board while a key is held; when its buffer is full
    // the repeat is dropped rather than waited for.
    if (zeile.size() > Grbl_Steuerung::Laengste_Zeile || !g.Passt(zeile))
        return false;
    return g.Zeile_senden(zeile);
}

void Grbl_tippen_beenden(Kontext& k)
{
    if (k.grbl == nullptr || !k.grbl->Offen())
        return;
    k.grbl->Echtzeit(grbl::Tippen_abbrechen);
}

void Grbl_Nullpunkt_setzen(Kontext& k)
{
    if (k.grbl == nullptr || !k.grbl->Offen())
        return;
    Senden_und_abwarten(*k.grbl, "G92 X0 Y0 Z0 A0", 2000);
}

void Grbl_Referenzfahrt(Kontext& k)
{
    if (k.grbl == nullptr || Maschine_beschaeftigt(k.z))
        return;
    Grbl_Steuerung& g = *k.grbl;
    if (!g.Offen()) {
        k.bed.Fehlerhinweis("Die GRBL-Steuerung ist nicht verbunden.");
        return;
    }
    g.Abholen(0);
    g.Stoerung_loeschen();
    if (!Senden_und_abwarten(g, "$$", 3000)) {
        k.bed.Fehlerhinweis("Die GRBL-Steuerung antwortet nicht.");
        return;
    }
    const auto wert = g.Einstellung(22);
    // grblHAL keeps more switches in the same number; bit 0 is homing.
    if (!wert || (static_cast<long>(*wert) & 1) == 0) {
        k.bed.Hinweis("Auf der GRBL-Steuerung ist die Referenzfahrt nicht eingeschaltet ($22=0); sie hat keine "
                      "Referenzschalter oder darf sie nicht benutzen. Die Positionen gelten ab \"Nullpunkt "
                      "setzen\" im Fenster \"Manuell schneiden\".",
                      "Referenzfahren");
        return;
    }
    Auftrag auftrag(k.z);
    Bewegungszustand& b = k.z.Bewegung;
    b.Stopp_angefordert = false;
    g.Zeile_senden("$H");
    k.z.Grbl.Streamt = true;
    uint64_t letzte_abfrage = 0;
    // The board answers once it is done; a long machine takes a minute.
    const double beginn = g.Sekunden();
    while (g.Offene_Zeilen() > 0 && g.Offen() && g.Sekunden() - beginn < 300) {
        g.Abholen(20);
        const auto jetzt = static_cast<uint64_t>(g.Sekunden() * 1000);
        if (jetzt - letzte_abfrage >= 250) {
            g.Echtzeit(grbl::Statusabfrage);
            letzte_abfrage = jetzt;
        }
        Grbl_Zustand_uebernehmen(k);
        k.anz.Steuerung_zeigen();
        k.bed.Ereignisse_verarbeiten();
        if (b.Stopp_angefordert)
            break;
    }
    k.z.Grbl.Streamt = false;
    if (b.Stopp_angefordert || g.Offene_Zeilen() > 0) {
        const bool aus = Grbl_anhalten(k).Aus;
        b.Stopp_angefordert = false;
        k.bed.Hinweis(std::string("Die Referenzfahrt wurde abgebrochen; die Position ist nicht gesichert.") +
                          (aus ? "" : "\rDie Steuerung hat nicht geantwortet."),
                      "Referenzfahren", Bedienung::Symbol::Ausrufezeichen);
        return;
    }
    if (const auto s = g.Stoerung()) {
        const std::string text = "Die Referenzfahrt ist gescheitert: " + Stoerung_Text(*s);
        g.Stoerung_loeschen();
        k.bed.Fehlerhinweis(text);
        return;
    }
    g.Bericht_anfordern(1000);
    Grbl_Zustand_uebernehmen(k);
    k.anz.Steuerung_zeigen();
    k.bed.Hinweis("Die Referenzfahrt ist beendet; die Schlitten stehen im Referenzpunkt.", "Referenzfahren");
}
