#include "motion/grbl_schneiden.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "motion/g_code_dialekt.h"
#include "motion/grbl_betrieb.h"
#include "motion/grbl_meldungen.h"
#include "motion/grbl_steuerung.h"
#include "motion/schneiden.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <iterator>
#include <vector>

namespace {

// How often a streaming job asks for a report, in ms.
constexpr uint64_t Abfrageabstand_ms = 200;

enum class Ausgang { Fertig, Gestoppt, Gestoert, Getrennt };

// One stretch of the job between two of the cut's messages.
struct Abschnitt {
    std::vector<std::string> zeilen;
    // The contour row each line drives to, for the progress and the stop.
    std::vector<int> reihen;
};

class Strom {
public:
    Strom(Kontext& k, Grbl_Steuerung& g, const G_Code_Schreiber& schreiber) : k_(k), g_(g), schreiber_(schreiber) {}

    void Fahrt(Abschnitt& a, int reihe, double x, double y, double u, double v, double f) const
    {
        std::string zeile;
        schreiber_.Fahrt(zeile, x, y, u, v, f);
        Anfuegen(a, reihe, std::move(zeile));
    }
    void Draht(Abschnitt& a, int reihe, bool an) const
    {
        std::string zeile;
        schreiber_.Draht(zeile, an);
        Anfuegen(a, reihe, std::move(zeile));
    }
    static void Anfuegen(Abschnitt& a, int reihe, std::string zeile)
    {
        while (!zeile.empty() && (zeile.back() == '\n' || zeile.back() == '\r'))
            zeile.pop_back();
        a.zeilen.push_back(std::move(zeile));
        a.reihen.push_back(reihe);
    }

    // Streams the stretch and waits until the board has run all of it. The
    // buffer is kept full by counting characters; the user interface stays
    // live (the stop key, the speed buttons).
    Ausgang Streamen(const Abschnitt& a, int letzte, const std::vector<double>& weg)
    {
        Bewegungszustand& b = k_.z.Bewegung;
        const uint64_t beantwortet_vorher = g_.Beantwortet();
        // The batch tool's stop once the move to a row has ended: nothing
        // beyond that row is sent, so the board stops there whatever the pace.
        const int grenze = b.Stopp_nach_Zeile;
        const auto zurueckgehalten = [&](size_t i) { return grenze >= 0 && a.reihen[i] > grenze; };
        size_t naechste = 0;
        uint64_t fertig_ab = 0;  // the request after which Idle means done
        while (true) {
            if (b.Stopp_angefordert)
                return Ausgang::Gestoppt;
            if (g_.Stoerung())
                return Ausgang::Gestoert;
            if (!g_.Offen())
                return Ausgang::Getrennt;
            while (naechste < a.zeilen.size() && !zurueckgehalten(naechste) && g_.Passt(a.zeilen[naechste])) {
                if (!g_.Zeile_senden(a.zeilen[naechste]))
                    return Ausgang::Getrennt;
                ++naechste;
            }
            const auto jetzt = static_cast<uint64_t>(g_.Sekunden() * 1000);
            const bool alles_gesendet = naechste == a.zeilen.size() || zurueckgehalten(naechste);
            const bool alles_beantwortet = alles_gesendet && g_.Offene_Zeilen() == 0;
            if (alles_beantwortet && fertig_ab == 0) {
                g_.Echtzeit(grbl::Statusabfrage);
                letzte_abfrage_ = jetzt;
                fertig_ab = g_.Abfragen();
            } else if (jetzt - letzte_abfrage_ >= Abfrageabstand_ms) {
                g_.Echtzeit(grbl::Statusabfrage);
                letzte_abfrage_ = jetzt;
            }
            g_.Abholen(10);
            Grbl_Zustand_uebernehmen(k_);
            Grbl_Override_nachfuehren(k_);
            Fortschritt(a, beantwortet_vorher, letzte, weg);
            k_.anz.Steuerung_zeigen();
            k_.bed.Ereignisse_verarbeiten();
            if (fertig_ab != 0 && g_.Berichte() >= fertig_ab && g_.Bericht().Zustand == "Idle" && !g_.Stoerung()) {
                if (naechste == a.zeilen.size())
                    return Ausgang::Fertig;
                reihe_ = grenze;
                b.Stopp_angefordert = true;  // the row is reached
                return Ausgang::Gestoppt;
            }
        }
    }

    // The row the carriages are driving to: the lines answered less those
    // still waiting in the board's planner.
    int Aktuelle_Reihe() const { return reihe_; }

private:
    void Fortschritt(const Abschnitt& a, uint64_t beantwortet_vorher, int letzte, const std::vector<double>& weg)
    {
        auto ausgefuehrt = static_cast<long long>(g_.Beantwortet() - beantwortet_vorher);
        const Grbl_Bericht& b = g_.Bericht();
        if (b.Bf_Bloecke && g_.Planerbloecke() > 0)
            ausgefuehrt -= g_.Planerbloecke() - *b.Bf_Bloecke;
        if (ausgefuehrt <= 0 || a.zeilen.empty())
            return;
        const size_t i = std::min(static_cast<size_t>(ausgefuehrt), a.zeilen.size()) - 1;
        reihe_ = std::max(reihe_, a.reihen[i]);
        const double ganz = weg[static_cast<size_t>(letzte)] > 0 ? weg[static_cast<size_t>(letzte)] : 1;
        const int r = std::clamp(reihe_, 0, letzte);
        Fortschritt_melden(k_, r, letzte, weg[static_cast<size_t>(r)] / ganz, r == letzte);
    }

    Kontext& k_;
    Grbl_Steuerung& g_;
    const G_Code_Schreiber& schreiber_;
    uint64_t letzte_abfrage_ = 0;
    int reihe_ = 0;
};

// The end of a job that did not run through: the board held, reset and the
// wire off, and the message for the user.
void Abbrechen(Kontext& k, Ausgang ausgang, int reihe, int letzte, const std::optional<Grbl_Achsen>& ursprung)
{
    Grbl_Steuerung& g = *k.grbl;
    Bewegungszustand& b = k.z.Bewegung;
    const std::optional<Grbl_Stoerung> stoerung = g.Stoerung();
    const bool aus = Grbl_anhalten(k);
    b.Angehalten = true;
    b.Angehalten_Zeile = std::min(reihe, letzte);
    b.Angehalten_Zeilen = letzte;
    std::string text;
    if (ausgang == Ausgang::Gestoert && stoerung) {
        text = "Die GRBL-Steuerung meldet ";
        text += Grbl_Meldung(stoerung->Alarm, stoerung->Nummer);
        if (!stoerung->Zeile.empty()) {
            text += "\rAbgelehnte Zeile: ";
            text += stoerung->Zeile;
        }
        text += '\r';
        b.Angehalten_Titel = stoerung->Alarm ? "GRBL-Alarm" : "GRBL-Fehler";
    } else if (ausgang == Ausgang::Getrennt) {
        text = "Die Verbindung zur GRBL-Steuerung ist abgerissen.\r";
        b.Angehalten_Titel = "GRBL-Verbindung";
    } else {
        b.Angehalten_Titel = "Schneiden abgebrochen";
    }
    text += "Der Schnitt wurde abgebrochen bei Zeile " + zahl::Ganzzahl_Text(reihe) + " von " +
            zahl::Ganzzahl_Text(letzte) + ".\r";
    if (aus) {
        text += "Der Draht ist aus (von der Steuerung bestätigt). Die Schlitten stehen bei ";
        text += Grbl_Lage_Text(k, ursprung);
        text += ", vom Startpunkt aus gemessen.";
    } else {
        text += "ACHTUNG: Die Steuerung hat nicht bestätigt, dass der Draht aus ist. Bitte den Heizstrom von Hand "
                "ausschalten!";
    }
    b.Angehalten_Text = text;
    b.Angehalten_Warnung = !aus;
}

} // namespace

void Grbl_schneiden(Kontext& k)
{
    Gemeinsamer_Zustand& z = k.z;
    Bewegungszustand& b = z.Bewegung;
    Grbl_Steuerung& g = *k.grbl;
    const auto& X = b.XL2PosStep;
    const auto& Y = b.YL2PosStep;
    const int n = static_cast<int>(std::min({X[0].size(), Y[0].size(), X[1].size(), Y[1].size()}));
    if (n < 3)
        return;
    // The settings as Grbl_bereit read them before the job was prepared.
    G_Code_Einstellungen einstellungen;
    einstellungen.Drahtleistung = z.Grbl.Drahtleistung;
    const auto schreiber = G_Code_Schreiber_fuer(G_Code_Dialekt::Grbl, einstellungen);
    const Maschinendatensatz& m = z.Konfig.Maschine;
    const int letzte = n - 2;
    const std::vector<double> weg = Wegmarken(b, n);
    const std::optional<Grbl_Achsen> ursprung = g.Maschinenposition();

    b.Fortschritt_sichtbar = true;
    b.Fortschritt_Start = b.Fortschritt_gezeigt = k.uhr.Zeitstempel();
    Fortschritt_melden(k, 0, letzte, 0, true);
    z.Grbl.Streamt = true;
    struct Ende {
        Kontext& k;
        ~Ende()
        {
            k.z.Grbl.Streamt = false;
            k.z.Bewegung.Fortschritt_sichtbar = false;
            k.anz.Fortschritt_zeigen();
        }
    } ende{k};

    Strom strom(k, g, *schreiber);
    const double anfahrhoehe = (z.Konfig.Material.Blockhoehe + 5) * 1000;
    const double h_links = anfahrhoehe + Y[0][0];
    const double h_rechts = anfahrhoehe + Y[1][0];
    const auto u = static_cast<size_t>(n - 2);

    Abschnitt anfahrt;
    for (const char* kopf : {"G21", "G90"})
        Strom::Anfuegen(anfahrt, 0, kopf);
    // The job counts from where the carriages stand. Where that is the work
    // origin already, the board's offsets are left as they are.
    const auto w = g.Arbeitsposition();
    const bool am_nullpunkt = g.Arbeitsposition_sicher() && w &&
                              std::all_of(w->begin(), w->end(), [](double v) { return std::abs(v) < 0.0005; });
    if (!am_nullpunkt)
        Strom::Anfuegen(anfahrt, 0, "G92 X0 Y0 Z0 A0");
    strom.Fahrt(anfahrt, 0, X[0][0], Y[0][0], X[1][0], Y[1][0], m.V_Positionieren);

    Abschnitt ueber_start;
    strom.Fahrt(ueber_start, 1, X[0][0], h_links, X[1][0], h_rechts, m.V_Positionieren);
    strom.Fahrt(ueber_start, 1, X[0][1], h_links, X[1][1], h_rechts, m.V_Positionieren);

    Abschnitt kontur;
    strom.Draht(kontur, 1, true);
    for (int r = 1; r <= n - 2; ++r) {
        const auto i = static_cast<size_t>(r);
        strom.Fahrt(kontur, r, X[0][i], Y[0][i], X[1][i], Y[1][i], m.V_Schneiden);
    }
    // Up from the last row: beyond it, so a stop after the last row comes
    // before the retract, as on the port.
    const int danach = letzte + 1;
    strom.Fahrt(kontur, danach, X[0][u], h_links, X[1][u], h_rechts, m.V_Schneiden);

    Abschnitt heim;
    strom.Draht(heim, danach, false);
    strom.Fahrt(heim, danach, 0, h_links, 0, h_rechts, m.V_Positionieren);
    strom.Fahrt(heim, danach, 0, 0, 0, 0, m.V_Positionieren);

    struct Schritt {
        const Abschnitt& abschnitt;
        std::vector<const char*> danach;  // the messages once it has run
    };
    const Schritt schritte[] = {
        {anfahrt, {"Der Draht steht Vorne Unten am Materia"}},
        {ueber_start, {"start punkt in X angefahren", "Schneidedrat wird ein geschaltet"}},
        {kontur, {"Schneidedrat wird aus geschaltet"}},
        {heim, {}},
    };
    const int grenze = b.Stopp_nach_Zeile;
    for (size_t i = 0; i < std::size(schritte); ++i) {
        const Schritt& s = schritte[i];
        if (&s.abschnitt == &kontur)
            z.Port.Draht_an = 1;
        const Ausgang ausgang = strom.Streamen(s.abschnitt, letzte, weg);
        if (ausgang != Ausgang::Fertig) {
            Abbrechen(k, ausgang, std::max(strom.Aktuelle_Reihe(), s.abschnitt.reihen.front()), letzte, ursprung);
            return;
        }
        // The batch tool's row reached at the end of this stretch: the stop
        // comes before its messages, as on the port.
        if (grenze >= 0 && i + 1 < std::size(schritte) && schritte[i + 1].abschnitt.reihen.front() > grenze) {
            b.Stopp_angefordert = true;
            Abbrechen(k, Ausgang::Gestoppt, grenze, letzte, ursprung);
            return;
        }
        for (const char* meldung : s.danach) {
            k.bed.Hinweis(meldung);
            if (b.Stopp_angefordert) {
                Abbrechen(k, Ausgang::Gestoppt, s.abschnitt.reihen.back(), letzte, ursprung);
                return;
            }
        }
    }
    z.Port.Draht_an = 0;
    Fortschritt_melden(k, letzte, letzte, 1, true);
}
