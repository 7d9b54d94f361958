#include "preview/vorschaufenster.h"

#include "app/programmstart.h"
#include "motion/portausgabe.h"
#include "base/zahlen.h"
#include "motion/schneiden.h"
#include "motion/schnittprogramm.h"
#include "motion/schrittzaehlung.h"
#include "motion/strecke_fahren.h"
#include "vorschaustand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

const Achswerte<int16_t> Echte_Vollsteps{200, 400, 300, 100};  // XR, YR, XL, YL: a mix-up shows
const Achswerte<int16_t> Vorschau_Vollsteps{5, 5, 5, 5};
constexpr uint16_t Datenregister_888 = 888;
constexpr uint16_t Steuerregister_890 = 890;

// Looks at the record whenever the window is told to show something or a
// message comes up while a job runs, and counts port writes during a job.
struct Beobachter final : Anzeige, Spurempfaenger {
    struct Blick {
        Achswerte<int16_t> vollsteps;
        int16_t draht_an;    // the wire as the job sees it (simulated in a preview)
        bool draht_am_port;  // the real wire's heating bit on the port
    };
    Gemeinsamer_Zustand* z = nullptr;
    Simulierter_Port* port = nullptr;
    std::vector<Blick> blicke;
    long schreibvorgaenge_im_lauf = 0;

    void Ansehen()
    {
        if (z->Bewegung.Auftrag_laeuft)
            blicke.push_back({z->Konfig.Maschine.Vollsteps, z->Port.Draht_an,
                              (port->Register(Steuerregister_890) & 1) != 0});
    }
    void Bedienelemente_aktualisieren() override { Ansehen(); }
    void Vorschau_zeigen() override { Ansehen(); }
    void Aufnehmen(uint64_t, uint16_t, uint8_t) override
    {
        if (z->Bewegung.Auftrag_laeuft)
            ++schreibvorgaenge_im_lauf;
    }
};

// The rectangle job, real step counts of 200, 400, 300, 100, everything the
// window draws and shows recorded, and the port watched.
struct Fensterstand {
    Beobachter anz;
    Zeichenprotokoll bild;
    Pruefstand p{&anz, nullptr, &bild};
    Kontext& k = p.k;
    Gemeinsamer_Zustand& z = p.z;

    Fensterstand()
    {
        anz.z = &p.z;
        anz.port = &p.port;
        p.port.Spur_weitergeben(&p.uhr, &anz);
        p.bed.bei_meldung = [this](const Skript_Bedienung::Eintrag&) { anz.Ansehen(); };
        Rechtecke_laden(p);
        z.Konfig.Maschine.Vollsteps = Echte_Vollsteps;
    }

    // The menu item, the window created, and its first activation.
    void Oeffnen()
    {
        Daten_schneiden_Vorschau(k);
        Vorschau_laden(k);
        Vorschau_aktiviert(k);
    }

    bool Draht_am_port() const { return (p.port.Register(Steuerregister_890) & 1) != 0; }
};

// The writes of the plain "Daten schneiden" of the same job on a fresh bench.
std::vector<std::pair<int, int>> Referenzschnitt()
{
    Pruefstand r;
    Rechtecke_laden(r);
    r.z.Konfig.Maschine.Vollsteps = Echte_Vollsteps;
    EXPECT_TRUE(Daten_schneiden(r.k));
    return r.Schreibvorgaenge();
}

} // namespace

// Every simulation runs with the port untouched and the real wire off, at 5
// steps per turn unless the user chose the slow one; every cut, from the
// window or from the main window, runs the machine with its real counts.
TEST(Vorschaufenster, SimulationenBleibenVomPortFernSchnitteFahrenMitEchtenSchritten)
{
    struct Fall {
        const char* name;
        std::function<void(Fensterstand&)> vorher;
        std::function<void(Kontext&)> befehl;
        Achswerte<int16_t> vollsteps_im_lauf, vollsteps_danach;
        bool schnitt;
    };
    auto geoeffnet = [](Fensterstand& f) { f.Oeffnen(); };
    auto nur_geladen = [](Fensterstand& f) {
        Daten_schneiden_Vorschau(f.k);
        Vorschau_laden(f.k);
    };
    const Achswerte<int16_t> E = Echte_Vollsteps, V = Vorschau_Vollsteps;
    const Fall faelle[] = {
        {"automatischer Lauf", nur_geladen, Vorschau_aktiviert, V, V, false},
        {"Aktivierung nach einem echten Schnitt",
         [](Fensterstand& f) { f.Oeffnen(); Vorschau_Daten_schneiden(f.k); }, Vorschau_aktiviert, V, V, false},
        {"Simuliere langsam", geoeffnet, Vorschau_langsam, E, E, false},
        {"Simuliere schnell", geoeffnet, Vorschau_schnell, V, V, false},
        {"Simuliere langsam, dann Daten schneiden",
         [](Fensterstand& f) { f.Oeffnen(); Vorschau_langsam(f.k); }, Vorschau_Daten_schneiden, E, E, true},
        {"Simuliere schnell, dann Daten schneiden",
         [](Fensterstand& f) { f.Oeffnen(); Vorschau_schnell(f.k); }, Vorschau_Daten_schneiden, E, E, true},
        {"Daten schneiden im Hauptfenster bei offener Vorschau", geoeffnet,
         [](Kontext& k) { Daten_schneiden(k); }, E, E, true},
    };
    const auto referenz = Referenzschnitt();
    ASSERT_FALSE(referenz.empty());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Fensterstand f;
        fall.vorher(f);
        const size_t vorher = f.p.Schreibvorgaenge().size();
        f.anz.blicke.clear();
        f.anz.schreibvorgaenge_im_lauf = 0;

        fall.befehl(f.k);

        ASSERT_FALSE(f.anz.blicke.empty());
        for (const Beobachter::Blick& b : f.anz.blicke)
            ASSERT_EQ(b.vollsteps, fall.vollsteps_im_lauf);
        EXPECT_EQ(f.z.Konfig.Maschine.Vollsteps, fall.vollsteps_danach);
        const auto alle = f.p.Schreibvorgaenge();
        const std::vector<std::pair<int, int>> neu(alle.begin() + static_cast<long>(vorher), alle.end());
        const bool simuliert_brennt = std::any_of(f.anz.blicke.begin(), f.anz.blicke.end(),
                                                  [](const Beobachter::Blick& b) { return b.draht_an != 0; });
        const bool port_brennt = std::any_of(f.anz.blicke.begin(), f.anz.blicke.end(),
                                             [](const Beobachter::Blick& b) { return b.draht_am_port; });
        if (fall.schnitt) {
            EXPECT_TRUE(neu == referenz) << neu.size() << " writes instead of " << referenz.size();
            EXPECT_TRUE(port_brennt);
            EXPECT_FALSE(f.z.Bewegung.Vorschau_aktiv);
        } else {
            EXPECT_EQ(f.anz.schreibvorgaenge_im_lauf, 0);
            // At most the real wire switched off before simulating again.
            for (const auto& [adresse, byte] : neu) {
                EXPECT_EQ(adresse, Steuerregister_890);
                EXPECT_EQ(byte & 1, 0);
            }
            EXPECT_TRUE(simuliert_brennt);
            EXPECT_FALSE(port_brennt);
            EXPECT_TRUE(f.z.Bewegung.Vorschau_aktiv);
        }
        EXPECT_FALSE(f.Draht_am_port());
    }
}

// Opening reduces the counts to 5, a second activation keeps the saved real
// ones; every way out puts them back and drives the machine again. A wire
// left on goes off on the port before anything is simulated.
TEST(Vorschaufenster, JederWegHinausGibtDieEchtenSchrittzahlenZurueck)
{
    const std::pair<const char*, std::function<void(Kontext&)>> wege[] = {
        {"Zurück", [](Kontext& k) { EXPECT_TRUE(Vorschau_zurueck(k)); }},
        {"Programmende", Programmende},
    };
    for (const auto& [name, hinaus] : wege) {
        SCOPED_TRACE(name);
        Fensterstand f;
        // Where the carriages stand; the simulation's passes count steps
        // they never take.
        const Achswerte<double> stand = Links_zuerst(160.0, -32.0, 7.0, 0.0);
        f.z.Bewegung.Schrittzaehler = stand;
        Draht_schalten(f.k, 1);
        ASSERT_TRUE(f.Draht_am_port());
        f.Oeffnen();
        EXPECT_FALSE(f.Draht_am_port());
        EXPECT_TRUE(f.z.Bewegung.Vorschau_aktiv);
        EXPECT_EQ(f.z.Konfig.Maschine.Vollsteps, Vorschau_Vollsteps);
        EXPECT_TRUE(f.p.bed.meldungen.empty());  // the automatic pass is silent
        Vorschau_aktiviert(f.k);                 // back from the main window
        EXPECT_EQ(f.z.Konfig.Maschine.Vollsteps, Vorschau_Vollsteps);

        EXPECT_NE(f.z.Bewegung.Schrittzaehler, stand);
        hinaus(f.k);
        EXPECT_EQ(f.z.Bewegung.Schrittzaehler, stand);
        EXPECT_EQ(f.z.Konfig.Maschine.Vollsteps, Echte_Vollsteps);
        EXPECT_FALSE(f.z.Bewegung.Vorschau_aktiv);
        if (std::string(name) == "Zurück") {
            EXPECT_FALSE(f.z.Vorschau.Fenster_offen);
        }

        // A jog afterwards moves the machine.
        const size_t vorher = f.p.Schreibvorgaenge().size();
        f.z.Bewegung.Vorschub = 250;
        Strecke_fahren(f.k, 1000, 0, 0, 0);
        const auto alle = f.p.Schreibvorgaenge();
        EXPECT_TRUE(std::any_of(alle.begin() + static_cast<long>(vorher), alle.end(),
                                [](const auto& w) { return w.first == Datenregister_888; }));
    }
}

// Without windows there is no material dialog: the window is activated at
// once, so the block is drawn anew from the current values and the silent
// pass runs again.
TEST(Vorschaufenster, MaterialAendernOhneDialogZeichnetNeu)
{
    Fensterstand f;
    f.Oeffnen();
    f.z.Konfig.Material.Blockhoehe = 80;
    f.z.Vorschau.Bearbeitungszeit_Text.clear();
    f.bild.Leeren();
    Vorschau_Material_aendern(f.k);
    const auto eintraege = Lesen(f.bild.Text());
    ASSERT_FALSE(eintraege.empty());
    EXPECT_EQ(eintraege[0].art, "clear");
    EXPECT_TRUE(std::any_of(eintraege.begin(), eintraege.end(),
                            [](const Eintrag& e) { return e.text == " Daten werden sortiert !"; }));
    EXPECT_EQ(f.z.Vorschau.Blockhoehe_Text, "80");
    EXPECT_TRUE(f.p.bed.meldungen.empty());
    EXPECT_EQ(f.z.Konfig.Maschine.Vollsteps, Vorschau_Vollsteps);
    EXPECT_TRUE(f.z.Vorschau.Bearbeitungszeit_Text.ends_with(" min"));
}

// "Zurück" reached through a message of a running pass is refused: the pass
// still needs the window, its counts and its preview mode.
TEST(Vorschaufenster, ZurueckWaehrendEinesLaufsWirdAbgelehnt)
{
    Fensterstand f;
    f.Oeffnen();
    std::vector<bool> antworten;
    f.p.bed.bei_meldung = [&](const Skript_Bedienung::Eintrag&) {
        if (f.z.Bewegung.Auftrag_laeuft)
            antworten.push_back(Vorschau_zurueck(f.k));
    };
    Vorschau_schnell(f.k);
    ASSERT_FALSE(antworten.empty());
    EXPECT_TRUE(std::none_of(antworten.begin(), antworten.end(), [](bool b) { return b; }));
    EXPECT_TRUE(f.z.Vorschau.Fenster_offen);
    EXPECT_TRUE(f.z.Bewegung.Vorschau_aktiv);
    EXPECT_EQ(f.z.Konfig.Maschine.Vollsteps, Vorschau_Vollsteps);
    EXPECT_EQ(f.p.bed.meldungen.back().text, "Die Daten wurden gezeichnet");
    EXPECT_TRUE(Vorschau_zurueck(f.k));
    EXPECT_EQ(f.z.Konfig.Maschine.Vollsteps, Echte_Vollsteps);
}

TEST(Vorschaufenster, SchiebereglerBestimmtDieVerzoegerung)
{
    Fensterstand f;
    const std::pair<int, int16_t> faelle[] = {{200, 0}, {0, 200}, {130, 70}};
    for (const auto& [regler, verzoegerung] : faelle) {
        HScroll1_geaendert(f.k, regler);
        EXPECT_EQ(f.z.Vorschau.Verzoegerung_Vorschau, verzoegerung) << regler;
        EXPECT_EQ(f.z.Vorschau.Verzoegerungsregler_Text, std::to_string(regler)) << regler;
    }
}

// The preview time shows the last pass's duration whatever a cut did before;
// the processing time shows a cut's duration, and after a pass the estimate.
TEST(Vorschaufenster, ZeitfelderNachLaufUndSchnitt)
{
    Fensterstand f;
    long schritt = 0;  // seconds that pass while a message is up
    f.p.bed.bei_meldung = [&](const Skript_Bedienung::Eintrag&) {
        f.p.bed.uhrzeit += schritt;
    };
    // "x,xx min": digits, a decimal comma, two digits, " min".
    const auto schaetzung = [](const std::string& t) {
        const size_t komma = t.find(',');
        if (komma == std::string::npos || komma == 0 || t.size() != komma + 7 || t.compare(komma + 3, 4, " min") != 0)
            return false;
        for (size_t i = 0; i < komma + 3; ++i)
            if (i != komma && (t[i] < '0' || t[i] > '9'))
                return false;
        return true;
    };
    f.Oeffnen();
    EXPECT_EQ(f.z.Vorschau.Vorschauzeit_Text, "00:00:00");
    EXPECT_TRUE(schaetzung(f.z.Vorschau.Bearbeitungszeit_Text)) << f.z.Vorschau.Bearbeitungszeit_Text;

    // Four messages before the time is taken, past the seconds of a day.
    f.p.bed.uhrzeit = 85000;
    schritt = 1000;
    Vorschau_Daten_schneiden(f.k);
    EXPECT_EQ(f.z.Vorschau.Bearbeitungszeit_Text, "01:06:40");
    EXPECT_EQ(f.p.bed.meldungen.back().text, "Die Daten wurden geschnitten");

    schritt = 7;
    Vorschau_langsam(f.k);
    EXPECT_EQ(f.z.Vorschau.Vorschauzeit_Text, "00:00:28");
    EXPECT_TRUE(schaetzung(f.z.Vorschau.Bearbeitungszeit_Text)) << f.z.Vorschau.Bearbeitungszeit_Text;
}

// A job the driver refuses has said why; no "Fertig" follows.
TEST(Vorschaufenster, AbgelehnterAuftragMeldetKeinFertig)
{
    const std::pair<const char*, void (*)(Kontext&)> befehle[] = {
        {"langsam", Vorschau_langsam}, {"schnell", Vorschau_schnell}, {"Daten schneiden", Vorschau_Daten_schneiden}};
    for (const auto& [name, befehl] : befehle) {
        Fensterstand f;
        f.z.Kontur.Tabelle[1].Alles_leeren();
        f.Oeffnen();
        f.p.bed.meldungen.clear();
        befehl(f.k);
        EXPECT_EQ(f.p.bed.Texte(), std::vector<std::string>{"Eine Seite Wurde nicht Importiert"}) << name;
    }
}

// The wire line is drawn in not-xor mode: drawn once it shows, drawn again
// in the same place and colour it is gone. Replaying the record that way, at
// most one wire line ever stands, none while the message about switching the
// wire off is up, and one at the end of each pass; it is grey while the
// simulated wire is off and red while it is on.
TEST(Vorschaufenster, DrahtlinieLoeschtSichMitIhrerEigenenFarbe)
{
    Fensterstand f;
    f.Oeffnen();
    std::vector<std::pair<size_t, std::string>> meldungen;  // record line, text
    f.p.bed.bei_meldung = [&](const Skript_Bedienung::Eintrag& m) {
        const std::string& t = f.bild.Text();
        meldungen.emplace_back(static_cast<size_t>(std::count(t.begin(), t.end(), '\n')), m.text);
    };
    f.bild.Leeren();
    Vorschau_langsam(f.k);
    Vorschau_schnell(f.k);

    const std::vector<Eintrag> e = Lesen(f.bild.Text());
    std::vector<Eintrag> sichtbar;
    int phase = 0;  // 0 before the wire goes on, 1 while on, 2 after the message that it goes off
    int laeufe = 0;
    std::map<int, std::vector<std::string>> farben;  // colours drawn per phase
    auto lauf_beenden = [&] {
        if (!farben.empty()) {
            ++laeufe;
            EXPECT_EQ(sichtbar.size(), 1u) << "run " << laeufe;
            EXPECT_FALSE(farben[0].empty());
            EXPECT_FALSE(farben[1].empty());
            for (const std::string& c : farben[0])
                EXPECT_EQ(c, "c8c8c8") << "run " << laeufe;
            for (const std::string& c : farben[1])
                EXPECT_EQ(c, "ff0000") << "run " << laeufe;
            // After the message: the line shown again in red, then grey ones.
            ASSERT_GE(farben[2].size(), 2u);
            EXPECT_EQ(farben[2].front(), "ff0000");
            EXPECT_EQ(farben[2].back(), "c8c8c8");
            EXPECT_EQ(std::count(farben[2].begin(), farben[2].end(), "ff0000"), 1);
        }
        sichtbar.clear();
        farben.clear();
        phase = 0;
    };
    size_t m = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        for (; m < meldungen.size() && meldungen[m].first <= i; ++m) {
            if (meldungen[m].second == "Schneidedrat wird ein geschaltet")
                phase = 1;
            if (meldungen[m].second == "Schneidedrat wird aus geschaltet") {
                EXPECT_TRUE(sichtbar.empty()) << "line " << i;
                phase = 2;
            }
        }
        if (e[i].art == "clear-overlay")
            lauf_beenden();
        if (e[i].modus != "notxor")
            continue;
        auto gleich = std::find_if(sichtbar.begin(), sichtbar.end(),
                                   [&](const Eintrag& s) { return Gleiche_Linie(s, e[i]); });
        if (gleich != sichtbar.end()) {
            sichtbar.erase(gleich);
        } else {
            sichtbar.push_back(e[i]);
            farben[phase].push_back(e[i].farbe);
        }
        ASSERT_LE(sichtbar.size(), 1u) << "line " << i << ": a wire line left behind";
    }
    lauf_beenden();
    EXPECT_EQ(laeufe, 2);
}

// The stop key during "Simuliere langsam": the simulation ends where it
// stands with its own message, nothing reaches the port, and the window can
// simulate again.
TEST(Vorschaufenster, SimulationLaesstSichAnhalten)
{
    Fensterstand f;
    f.Oeffnen();
    HScroll1_geaendert(f.k, 0);  // the slowest pace: the events come often
    const size_t geschrieben = f.p.Schreibvorgaenge().size();
    int gesehen = 0;
    f.p.bed.bei_ereignis = [&] {
        if (++gesehen == 3)
            Stopp_anfordern(f.k);
    };
    Vorschau_langsam(f.k);
    ASSERT_GE(gesehen, 3);
    EXPECT_EQ(f.p.bed.meldungen.back().titel, "Simulation abgebrochen");
    for (const auto& m : f.p.bed.meldungen)
        EXPECT_NE(m.text, "Die Daten wurden gezeichnet");
    EXPECT_EQ(f.p.Schreibvorgaenge().size(), geschrieben);
    EXPECT_FALSE(f.z.Bewegung.Auftrag_laeuft);

    f.p.bed.bei_ereignis = nullptr;
    HScroll1_geaendert(f.k, 200);
    Vorschau_schnell(f.k);
    EXPECT_EQ(f.p.bed.meldungen.back().text, "Die Daten wurden gezeichnet");
}

// The calibration dialog's "Simulieren": the window simulates the slots
// (not the job of the tables) with the port untouched, its "Daten schneiden"
// cuts them exactly as the menu's calibration cut does, and once the window
// closes or opens for the job again, it shows the job.
TEST(Vorschaufenster, KalibrierschnittWirdSimuliertUndGeschnitten)
{
    const Kalibrierschnitt kalibrierung{{50, 100}, 10, 20};
    Pruefstand r;
    r.z.Konfig.Maschine.Vollsteps = Echte_Vollsteps;
    ASSERT_TRUE(Kalibrierschnitt_schneiden(r.k, kalibrierung, 0));
    const auto referenz = r.Schreibvorgaenge();

    Fensterstand f;
    // Where the left carriage is down in the block (below its top surface)
    // while the simulated wire heats.
    std::set<long> schlitze_bei_x;
    bool draht_simuliert = false;
    f.p.bed.bei_ereignis = [&] {
        if (!f.z.Bewegung.Auftrag_laeuft)
            return;
        if (f.z.Port.Draht_an == 0)
            return;
        draht_simuliert = true;
        if (Position_mm(f.z, Achse::YL) < f.z.Konfig.Material.Blockhoehe - 0.5)
            schlitze_bei_x.insert(std::lround(Position_mm(f.z, Achse::XL)));
    };
    Kalibrierschnitt_Vorschau(f.k, kalibrierung);
    Vorschau_laden(f.k);
    Vorschau_aktiviert(f.k);
    // Its time, exact, where a job shows the estimate; at the machine's own
    // step counts also in the pass with fewer.
    const double sekunden = Gesamtdauer(Schrittdauern(
        Kalibrierprogramm_bauen(kalibrierung, f.z.Konfig.Material, f.z.Konfig.Maschine, 0), r.z.Konfig.Maschine));
    const std::string zeit = zahl::Festkomma_Anzeige(sekunden / 60, 2) + " min";
    EXPECT_EQ(f.z.Vorschau.Bearbeitungszeit_Text, zeit);
    const size_t vorher = f.p.Schreibvorgaenge().size();
    HScroll1_geaendert(f.k, 0);
    Vorschau_langsam(f.k);
    EXPECT_EQ(f.p.Schreibvorgaenge().size(), vorher);
    EXPECT_EQ(f.z.Bewegung.Letztes_Auftragsende, Auftragsende::Gelaufen);
    EXPECT_TRUE(draht_simuliert);
    EXPECT_EQ(schlitze_bei_x, (std::set<long>{20, 40}));
    EXPECT_EQ(f.z.Vorschau.Bearbeitungszeit_Text, zeit);
    EXPECT_EQ(f.p.bed.meldungen.back().text, "Die Daten wurden gezeichnet");

    f.p.bed.bei_ereignis = nullptr;
    Vorschau_Daten_schneiden(f.k);
    const auto alle = f.p.Schreibvorgaenge();
    const std::vector<std::pair<int, int>> geschnitten(alle.begin() + static_cast<long>(vorher), alle.end());
    EXPECT_TRUE(geschnitten == referenz) << geschnitten.size() << " writes instead of " << referenz.size();
    EXPECT_EQ(f.p.bed.meldungen.back().text.rfind("Der Kalibrierschnitt ist fertig.", 0), 0u);

    // The menu item opens the window for the job; closing forgets the slots.
    Daten_schneiden_Vorschau(f.k);
    EXPECT_FALSE(f.z.Vorschau.Kalibrierung);
    Kalibrierschnitt_Vorschau(f.k, kalibrierung);
    EXPECT_TRUE(Vorschau_zurueck(f.k));
    EXPECT_FALSE(f.z.Vorschau.Kalibrierung);
}
