#include "contour/hpgl_import.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/dateibefehle.h"
#include "contour/hpgl_automat.h"
#include "contour/hpgl_zerlegung.h"
#include "contour/konturoperationen.h"

#include <functional>

namespace {

// The table view shows the words read (List1) for a look at the file; a
// stretch of junk without commas or line ends must not fill the memory.
constexpr size_t Woerter_Hoechstzahl = 1000;
constexpr size_t Wortlaenge = 256;

// Rows 0 and n-1 are the offset and end rows, so this many points fit.
constexpr int Hoechste_Punktzahl = Konturtabelle::Max_Zeilen - 2;

class Plotdatei_leser final : public Wortempfaenger {
public:
    enum class Halt { Nein, Tabelle_voll, Ueberlauf };

    explicit Plotdatei_leser(Kontext& k) : k_(k), c_(k.z.Kontur) {}

    Halt Angehalten() const { return halt_; }
    // Gelesene_Woerter then holds the words of the last stretch and nothing more.
    void Liste_abschliessen() { c_.Gelesene_Woerter.resize(in_liste_); }

    void Abschnittsende() override { neuer_abschnitt_ = true; }

    void Wort(std::string_view wort) override
    {
        if (halt_ != Halt::Nein)
            return;
        Liste_fuehren(wort);
        if (!HPGL_Schritt(zustand_, wort, c_.HPGL_X_Text, c_.HPGL_Y_Text))
            return;
        // Stop while the end row still fits, so the table stays whole.
        if (c_.Tabelle[c_.Seitennr()].Zeilen() >= 1 + Hoechste_Punktzahl) {
            halt_ = Halt::Tabelle_voll;
            return;
        }
        const std::optional<double> x = HPGL_in_Mikrometer(c_.HPGL_X_Text);
        const std::optional<double> y = HPGL_in_Mikrometer(c_.HPGL_Y_Text);
        if (!x || !y) {
            halt_ = Halt::Ueberlauf;
            return;
        }
        Punkt_anhaengen(k_, *x, *y);
    }

private:
    // Gelesene_Woerter keeps its strings from stretch to stretch, so that a file of
    // millions of words does not build and drop millions of strings.
    void Liste_fuehren(std::string_view wort)
    {
        if (neuer_abschnitt_) {
            in_liste_ = 0;
            neuer_abschnitt_ = false;
        }
        if (in_liste_ == Woerter_Hoechstzahl)
            return;
        if (in_liste_ == c_.Gelesene_Woerter.size())
            c_.Gelesene_Woerter.emplace_back();
        c_.Gelesene_Woerter[in_liste_++].assign(wort.substr(0, Wortlaenge));
    }

    Kontext& k_;
    Konturzustand& c_;
    HPGL_Zustand zustand_ = HPGL_Zustand::Leerlauf;
    bool neuer_abschnitt_ = true;
    size_t in_liste_ = 0;
    Halt halt_ = Halt::Nein;
};

void Tabelle_voll_melden(Kontext& k)
{
    const std::string punkte = zahl::Ganzzahl_Text(Hoechste_Punktzahl);
    k.bed.Fehlerhinweis("Die Datei " + k.z.Kontur.Dateipfad + " enthält mehr Punkte, als eine Seite aufnehmen kann (höchstens " + punkte +
                        " Punkte).\rDie Datei wurde nicht übernommen; die Seite ist leer.");
}

} // namespace

namespace {

// The plot import of a side, the file found by `oeffnen` once the side is
// emptied.
void Plotimport(Kontext& k, int seite, const std::function<void()>& oeffnen)
{
    // The running job works on tables it has prepared; replacing one now
    // would corrupt it.
    if (Maschine_beschaeftigt(k.z)) {
        k.bed.Hinweis("Während des Schneidens kann keine Datei importiert werden.");
        return;
    }
    if (!Ersetzen_klaeren(k, seite))
        return;
    k.z.Kontur.Aktuelle_Seite = Seite_von(seite);
    Seite_zuruecksetzen(k);
    k.z.Ansicht.Eingabemodus_beenden();
    oeffnen();
    Import_abschliessen(k, seite);
}

} // namespace

void Datei_importieren(Kontext& k, int seite)
{
    Plotimport(k, seite, [&] { HPGL_Datei_oeffnen(k); });
}

void Plotdatei_importieren(Kontext& k, int seite, const std::string& pfad)
{
    Plotimport(k, seite, [&] { HPGL_Datei_uebernehmen(k, pfad); });
}

void HPGL_Datei_oeffnen(Kontext& k)
{
    const Konturzustand& c = k.z.Kontur;
    const Bedienung::Dateiwahl wahl =
        k.bed.Datei_oeffnen("HPGL Dateien (*.plt)|*.plt|Alle Dateien (*.*)|*.*",
                            "importieren von HPGL Dateien", c.Letzter_Dateiname);
    if (wahl.abgebrochen) {
        Fehler_melden(k, dateifehler::Dialog_abgebrochen());
        return;
    }
    if (wahl.pfad.empty() || wahl.pfad == "*.plt")
        return;
    HPGL_Datei_uebernehmen(k, wahl.pfad);
}

void HPGL_Datei_uebernehmen(Kontext& k, const std::string& pfad)
{
    Konturzustand& c = k.z.Kontur;
    c.Letzter_Dateiname = pfad;
    k.z.Ansicht.Titel_zeigen(Titelquelle::Import, pfad);
    k.anz.Bedienelemente_aktualisieren();
    c.Daten_geaendert = true;
    c.Dateipfad = pfad;
    HPGL_einlesen(k);
}

void HPGL_einlesen(Kontext& k)
{
    Konturzustand& c = k.z.Kontur;
    Punkt_anhaengen(k, 0, 0);
    c.Gelesene_Woerter.clear();

    Plotdatei_leser leser(k);
    HPGL_Zerleger zerleger;
    const std::optional<Dateifehler> fehler =
        Datei_stueckweise_lesen(c.Dateipfad, [&](std::string_view stueck) {
            zerleger.Lesen(stueck, leser);
            return leser.Angehalten() == Plotdatei_leser::Halt::Nein;
        });
    if (!fehler && leser.Angehalten() == Plotdatei_leser::Halt::Nein)
        zerleger.Ende(leser);
    leser.Liste_abschliessen();
    // A file that fails part way, or holds more points than fit, leaves the
    // side empty: a contour cut short is no contour to cut.
    std::optional<Dateifehler> abbruch = fehler;
    if (!abbruch && leser.Angehalten() == Plotdatei_leser::Halt::Ueberlauf)
        abbruch = dateifehler::Zahl_zu_gross();
    const bool zu_viele = !abbruch && leser.Angehalten() == Plotdatei_leser::Halt::Tabelle_voll;
    if (abbruch || zu_viele) {
        c.Tabelle[c.Seitennr()].Punkte_leeren();
        k.z.Ansicht.Seite_geleert(c.Seitennr());
        if (zu_viele)
            Tabelle_voll_melden(k);
        else
            Fehler_melden(k, *abbruch);
        return;
    }
    Punkt_anhaengen(k, 0, 0);
    Minimum_abziehen(k, Spalte::X);
    Minimum_abziehen(k, Spalte::Y);
}
