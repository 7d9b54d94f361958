#include "motion/grbl_schneiden.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "motion/g_code_dialekt.h"
#include "motion/g_code_vorschub.h"
#include "motion/grbl_betrieb.h"
#include "motion/grbl_meldungen.h"
#include "motion/grbl_steuerung.h"
#include "motion/schneiden.h"
#include "motion/schnittprogramm.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// How often a streaming job asks for a report, in ms.
constexpr uint64_t Abfrageabstand_ms = 200;
// A board that answers no status request for this long has stopped working
// or lost its line: ten polls in a row.
constexpr double Antwortfrist_s = 2.0;
// How far a reported position may lie off a move of the job and still be on
// it, in mm: the report's thousandths and a step of a coarse drive.
constexpr double Bahnabstand_mm = 0.05;

enum class Ausgang { Fertig, Gestoppt, Gestoert, Getrennt, Stumm, Zeile_verloren };

// One stretch of the job between two of the cut's messages.
struct Abschnitt {
    std::vector<std::string> zeilen;
    // The contour row each line drives to, for the progress and the stop.
    std::vector<int> reihen;
    // The move of each line in the job's path (Strom::bahn_), -1 for a line
    // without one.
    std::vector<int> fahrten;
};

// A stretch and the messages shown once it has run.
struct Strecke {
    Abschnitt abschnitt;
    std::vector<std::string> danach;
    bool heizt = false;  // switches the wire on
};

// A move of the job in its own coordinates (mm from where it started).
struct Fahrtstrecke {
    Grbl_Achsen von{}, nach{};
    int reihe = 0;
};

double Abstand_zur_Strecke(const Grbl_Achsen& p, const Fahrtstrecke& s)
{
    double laenge2 = 0, skalar = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const double d = s.nach[i] - s.von[i];
        laenge2 += d * d;
        skalar += (p[i] - s.von[i]) * d;
    }
    const double t = laenge2 > 0 ? std::clamp(skalar / laenge2, 0.0, 1.0) : 0.0;
    double abstand2 = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const double d = p[i] - (s.von[i] + t * (s.nach[i] - s.von[i]));
        abstand2 += d * d;
    }
    return std::sqrt(abstand2);
}

class Strom {
public:
    Strom(Kontext& k, Grbl_Steuerung& g, const G_Code_Schreiber& schreiber, std::optional<Grbl_Achsen> ursprung,
          double verweilen)
        : k_(k), g_(g), schreiber_(schreiber), ursprung_(ursprung), verweilen_(verweilen),
          uhr_beginn_(k.uhr.Zeitstempel()), board_beginn_(g.Sekunden())
    {
    }

    // Step i of the program, a move: a switch of the feed mode where it
    // changes, then the move line.
    void Fahrt(Abschnitt& a, int reihe, G_Code_Fahrten& fahrten, const Schnittschritt& s, size_t i)
    {
        std::string zeilen;
        fahrten.Fahrt(zeilen, i);
        for (size_t ende = zeilen.find('\n'); ende != std::string::npos && ende + 1 < zeilen.size();
             ende = zeilen.find('\n')) {
            Anfuegen(a, reihe, zeilen.substr(0, ende));
            zeilen.erase(0, ende + 1);
        }
        Anfuegen(a, reihe, std::move(zeilen));
        const Grbl_Achsen nach{s.ziel.XL / 1000, s.ziel.YL / 1000, s.ziel.XR / 1000, s.ziel.YR / 1000};
        a.fahrten.back() = static_cast<int>(bahn_.size());
        bahn_.push_back({letztes_ziel_, nach, reihe});
        letztes_ziel_ = nach;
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
        a.fahrten.push_back(-1);
    }

    // Streams the stretch and waits until the board has run all of it. The
    // buffer is kept full by counting characters; the user interface stays
    // live (the stop key, the speed buttons).
    Ausgang Streamen(const Abschnitt& a, int letzte, const std::vector<double>& weg)
    {
        Bewegungszustand& b = k_.z.Bewegung;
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
                if (a.fahrten[naechste] >= 0)
                    gesendete_fahrten_ = static_cast<size_t>(a.fahrten[naechste]) + 1;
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
            // Judged on what has just been read: answers that waited in the
            // line while a message box was open are no silence.
            if (g_.Offen() && g_.Bericht_ueberfaellig() > Antwortfrist_s)
                return Ausgang::Stumm;
            if (Zeile_verloren())
                return Ausgang::Zeile_verloren;
            Uhr_nachfuehren();
            Grbl_Zustand_uebernehmen(k_);
            Grbl_Override_nachfuehren(k_);
            Fortschritt(letzte, weg);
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

    // The row the carriages are driving to, from where the board last
    // reported them on the job's path.
    int Aktuelle_Reihe()
    {
        Lage_verfolgen();
        return reihe_;
    }

    // The batch clock follows the board's: the run's time is real time, not
    // that of the simulated clock that waits cost nothing on.
    void Uhr_nachfuehren()
    {
        const double sekunden = std::max(0.0, g_.Sekunden() - board_beginn_);
        k_.uhr.Vorspulen_bis(uhr_beginn_ +
                             static_cast<uint64_t>(sekunden * static_cast<double>(k_.uhr.Frequenz())));
    }

private:
    // The acknowledgements say nothing of where the carriages are (a planner
    // holds up to a hundred moves); the reported position does. It is looked
    // for on the moves sent, from the one found last on, so a path that
    // comes back near itself cannot make the row jump ahead.
    void Lage_verfolgen()
    {
        if (g_.Berichte() == gesehene_berichte_)
            return;
        gesehene_berichte_ = g_.Berichte();
        const auto m = g_.Maschinenposition();
        if (!m || !ursprung_)
            return;
        Grbl_Achsen p = *m;
        for (size_t i = 0; i < p.size(); ++i)
            p[i] -= (*ursprung_)[i];
        for (size_t j = fahrt_; j < gesendete_fahrten_; ++j)
            if (Abstand_zur_Strecke(p, bahn_[j]) <= Bahnabstand_mm) {
                fahrt_ = j;
                reihe_ = std::max(reihe_, bahn_[j].reihe);
                return;
            }
    }

    // A line lost on the way to the board, or its answer on the way back:
    // the board reports Idle, nothing left to do, while a line waits for its
    // answer, report after report. Synchronising lines (M3, M5) leave it Idle
    // for a moment, a dwell for its length.
    bool Zeile_verloren()
    {
        if (g_.Berichte() == leerlauf_berichte_)
            return false;
        leerlauf_berichte_ = g_.Berichte();
        const double jetzt = g_.Sekunden();
        const bool wartet = g_.Offene_Zeilen() > 0 && g_.Bericht().Hauptzustand() == "Idle";
        if (!wartet || !leerlauf_seit_ || g_.Beantwortet() != leerlauf_beantwortet_) {
            leerlauf_seit_ = wartet ? std::optional<double>(jetzt) : std::nullopt;
            leerlauf_beantwortet_ = g_.Beantwortet();
            return false;
        }
        return jetzt - *leerlauf_seit_ > Antwortfrist_s + verweilen_;
    }

    void Fortschritt(int letzte, const std::vector<double>& weg)
    {
        const int vorher = reihe_;
        Lage_verfolgen();
        if (reihe_ == vorher && reihe_ <= 0)
            return;
        const double ganz = weg[static_cast<size_t>(letzte)] > 0 ? weg[static_cast<size_t>(letzte)] : 1;
        const int r = std::clamp(reihe_, 0, letzte);
        Fortschritt_melden(k_, r, letzte, weg[static_cast<size_t>(r)] / ganz, r == letzte);
    }

    Kontext& k_;
    Grbl_Steuerung& g_;
    const G_Code_Schreiber& schreiber_;
    const std::optional<Grbl_Achsen> ursprung_;
    const double verweilen_;
    const uint64_t uhr_beginn_;
    const double board_beginn_;
    std::vector<Fahrtstrecke> bahn_;
    Grbl_Achsen letztes_ziel_{};
    size_t gesendete_fahrten_ = 0;
    size_t fahrt_ = 0;
    uint64_t gesehene_berichte_ = 0;
    uint64_t letzte_abfrage_ = 0;
    uint64_t leerlauf_berichte_ = 0;
    uint64_t leerlauf_beantwortet_ = 0;
    std::optional<double> leerlauf_seit_;
    int reihe_ = 0;
};

// The end of a job that did not run through: the board held, reset and the
// wire off, and the message for the user. `mindestens`: the row the stretch
// that stopped begins with.
void Abbrechen(Kontext& k, Strom& strom, Ausgang ausgang, int mindestens, int letzte,
               const std::optional<Grbl_Achsen>& ursprung)
{
    Grbl_Steuerung& g = *k.grbl;
    Bewegungszustand& b = k.z.Bewegung;
    const std::optional<Grbl_Stoerung> stoerung = g.Stoerung();
    // The first unanswered line, before the reset forgets it.
    const std::string offen = g.Offene_Zeilen() > 0 ? g.Unbeantwortete_Zeilen().front() : std::string();
    const bool antwortet = ausgang != Ausgang::Stumm && ausgang != Ausgang::Getrennt;
    const Grbl_Halt halt = Grbl_anhalten(k, antwortet);
    strom.Uhr_nachfuehren();
    // Where the carriages came to stand, as the last report has it; the
    // retract after the last row counts as the last row.
    const int reihe = std::min(std::max(strom.Aktuelle_Reihe(), mindestens), letzte);
    b.Angehalten = true;
    b.Angehalten_Zeile = reihe;
    b.Angehalten_Zeilen = letzte;
    std::string text;
    b.Angehalten_Stoerung = ausgang != Ausgang::Gestoppt;
    if (ausgang == Ausgang::Gestoert && stoerung && !stoerung->Unverstanden.empty()) {
        text = "Die GRBL-Steuerung meldet ";
        text += Grbl_Unverstanden_Text(stoerung->Unverstanden);
        if (!stoerung->Zeile.empty()) {
            text += "\rBeantwortete Zeile: ";
            text += stoerung->Zeile;
        }
        text += '\r';
        b.Angehalten_Titel = "GRBL-Fehler";
    } else if (ausgang == Ausgang::Gestoert && stoerung) {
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
    } else if (ausgang == Ausgang::Stumm) {
        text = "Die GRBL-Steuerung antwortet nicht mehr: seit " + zahl::Ganzzahl_Text(static_cast<long>(Antwortfrist_s)) +
               " Sekunden kein Statusbericht.\r";
        b.Angehalten_Titel = "GRBL-Verbindung";
    } else if (ausgang == Ausgang::Zeile_verloren) {
        text = "Eine Zeile ist auf dem Weg zur GRBL-Steuerung verloren gegangen (oder ihre Antwort auf dem Rückweg): "
               "die Steuerung hat nichts mehr zu tun, die Zeile \"" +
               offen + "\" ist aber unbeantwortet.\r";
        b.Angehalten_Titel = "GRBL-Verbindung";
    } else {
        b.Angehalten_Titel = "Schneiden abgebrochen";
    }
    text += "Der Schnitt wurde abgebrochen bei Zeile " + zahl::Ganzzahl_Text(reihe) + " von " +
            zahl::Ganzzahl_Text(letzte) + ".\r";
    if (antwortet && !halt.Gestanden)
        text += halt.Antwortete ? "Die Schlitten sind nach dem Vorschubhalt nicht zum Stehen gekommen; die Steuerung "
                                  "wurde während der Fahrt zurückgesetzt, die Position ist nicht gesichert.\r"
                                : "Die Steuerung hat während des Anhaltens nicht mehr geantwortet; ob die Schlitten "
                                  "stehen, ist nicht bekannt.\r";
    if (halt.Aus) {
        text += "Der Draht ist aus (von der Steuerung bestätigt). Die Schlitten stehen bei ";
        text += Grbl_Lage_Text(k, ursprung);
        text += ", vom Startpunkt aus gemessen.";
    } else {
        text += "ACHTUNG: Die Steuerung hat nicht bestätigt, dass der Draht aus ist. Bitte den Heizstrom von Hand "
                "ausschalten!";
    }
    b.Angehalten_Text = text;
    b.Angehalten_Warnung = !halt.Aus;
}

} // namespace

void Grbl_schneiden(Kontext& k)
{
    const Bewegungszustand& b = k.z.Bewegung;
    const auto& X = b.XL2PosStep;
    const auto& Y = b.YL2PosStep;
    const int n = static_cast<int>(std::min({X[0].size(), Y[0].size(), X[1].size(), Y[1].size()}));
    if (n < 3)
        return;
    Grbl_Programm_streamen(k, Schnittprogramm_bauen(k.z), Wegmarken(b, n));
}

void Grbl_Programm_streamen(Kontext& k, const Schnittprogramm& programm, const std::vector<double>& weg)
{
    Gemeinsamer_Zustand& z = k.z;
    Bewegungszustand& b = z.Bewegung;
    Grbl_Steuerung& g = *k.grbl;
    // The settings as Grbl_bereit read them before the job was prepared.
    G_Code_Einstellungen einstellungen;
    einstellungen.Drahtleistung = z.Grbl.Drahtleistung;
    einstellungen.Vorschub = z.Grbl.Inverse_Zeit ? Vorschubbezug::Inverse_Zeit : Vorschubbezug::Pro_Minute;
    const auto schreiber = G_Code_Schreiber_fuer(G_Code_Dialekt::Grbl, einstellungen);
    const int letzte = programm.letzte;
    const std::optional<Grbl_Achsen> ursprung = g.Maschinenposition();
    // grblHAL's spindle-on delay: the wire heats that long before it moves
    // into the foam. Boards without it stream as ever.
    const double verweilen = std::max(0.0, g.Einstellung(392).value_or(0));

    b.Fortschritt_sichtbar = true;
    b.Fortschritt_Start = b.Fortschritt_gezeigt = k.uhr.Zeitstempel();
    Fortschritt_melden(k, 0, letzte, 0, true);
    Strom strom(k, g, *schreiber, ursprung, verweilen);
    z.Grbl.Streamt = true;
    struct Ende {
        Kontext& k;
        Strom& strom;
        ~Ende()
        {
            strom.Uhr_nachfuehren();
            k.z.Grbl.Streamt = false;
            k.z.Bewegung.Fortschritt_sichtbar = false;
            k.anz.Fortschritt_zeigen();
        }
    } ende{k, strom};

    // The stretches of the job: the program's moves and wire lines between
    // two of its messages, each stretch run to its end before the messages
    // after it are shown.
    std::vector<Strecke> strecken(1);
    for (const char* kopf : {"G21", "G90"})
        Strom::Anfuegen(strecken.back().abschnitt, 0, kopf);
    // The job counts from where the carriages stand. Where that is the work
    // origin already, the board's offsets are left as they are.
    const auto w = g.Arbeitsposition();
    const bool am_nullpunkt = g.Arbeitsposition_sicher() && w &&
                              std::all_of(w->begin(), w->end(), [](double v) { return std::abs(v) < 0.0005; });
    if (!am_nullpunkt)
        Strom::Anfuegen(strecken.back().abschnitt, 0, "G92 X0 Y0 Z0 A0");
    // Beyond the last row once it is reached, so a stop after the last row
    // comes before the retract, as on the port.
    bool nach_kontur = false;
    G_Code_Fahrten fahrten(programm, z.Konfig.Maschine, *schreiber, z.Konfig.Fuge.Regel);
    for (size_t i = 0; i < programm.schritte.size(); ++i) {
        const Schnittschritt& s = programm.schritte[i];
        if (s.art == Schnittschritt::Art::Meldung) {
            strecken.back().danach.push_back(s.text);
            continue;
        }
        if (!strecken.back().danach.empty())
            strecken.emplace_back();
        Strecke& st = strecken.back();
        const int reihe = nach_kontur ? letzte + 1 : s.art == Schnittschritt::Art::Fahrt && s.zeile >= 0 ? s.zeile : s.stand;
        if (s.art == Schnittschritt::Art::Fahrt) {
            strom.Fahrt(st.abschnitt, reihe, fahrten, s, i);
            nach_kontur = nach_kontur || (s.zeile == letzte && s.erreicht);
        } else if (s.art == Schnittschritt::Art::Draht) {
            strom.Draht(st.abschnitt, reihe, s.an);
            st.heizt = st.heizt || s.an;
            if (s.an && zahl::Text_hoechstens(verweilen, 3) != "0")
                Strom::Anfuegen(st.abschnitt, reihe, Verweilzeile(verweilen));
        } else if (s.art == Schnittschritt::Art::Verweilen) {
            Strom::Anfuegen(st.abschnitt, reihe, Verweilzeile(s.sekunden));
        }
    }
    std::string schluss;
    fahrten.Abschluss(schluss);
    if (!schluss.empty())
        Strom::Anfuegen(strecken.back().abschnitt, letzte + 1, std::move(schluss));

    const int grenze = b.Stopp_nach_Zeile;
    for (size_t i = 0; i < strecken.size(); ++i) {
        const Strecke& s = strecken[i];
        if (s.heizt)
            z.Port.Draht_an = 1;
        const Ausgang ausgang = strom.Streamen(s.abschnitt, letzte, weg);
        if (ausgang != Ausgang::Fertig) {
            Abbrechen(k, strom, ausgang, s.abschnitt.reihen.front(), letzte, ursprung);
            return;
        }
        // The batch tool's row reached at the end of this stretch: the stop
        // comes before its messages, as on the port.
        if (grenze >= 0 && i + 1 < strecken.size() && strecken[i + 1].abschnitt.reihen.front() > grenze) {
            b.Stopp_angefordert = true;
            Abbrechen(k, strom, Ausgang::Gestoppt, grenze, letzte, ursprung);
            return;
        }
        for (const std::string& meldung : s.danach) {
            k.bed.Hinweis(meldung);
            if (b.Stopp_angefordert) {
                Abbrechen(k, strom, Ausgang::Gestoppt, s.abschnitt.reihen.back(), letzte, ursprung);
                return;
            }
        }
    }
    z.Port.Draht_an = 0;
    Fortschritt_melden(k, letzte, letzte, 1, true);
}
