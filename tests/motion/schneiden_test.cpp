#include "motion/schneiden.h"

#include "base/zustand/konturzustand.h"
#include "motion/portausgabe.h"
#include "support/pruefstand.h"
#include "support/spur_dekodierung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

struct Punkt {
    double x, y;
    int32_t marke;
};

void Fuellen(Konturtabelle& t, std::initializer_list<Punkt> punkte)
{
    t.Alles_leeren();
    t.Zeile_anhaengen(0, 0, 0);
    for (const Punkt& p : punkte)
        t.Zeile_anhaengen(p.x, p.y, p.marke);
    t.Zeile_anhaengen(0, 0, 0);
}

// A saved job: a 20 x 10 mm rectangle on the left face, a smaller one on the
// right face, one pairing group each.
void Job_anlegen(Pruefstand& p)
{
    Konturzustand& c = p.z.Kontur;
    Fuellen(c.Tabelle[0], {{0, 0, 0}, {20000, 0, 0}, {20000, 10000, 0}, {0, 10000, 1}});
    Fuellen(c.Tabelle[1], {{5000, 0, 0}, {15000, 0, 0}, {15000, 8000, 0}, {5000, 8000, 1}});
    p.z.Ansicht.Seite_aktiv[0] = p.z.Ansicht.Seite_aktiv[1] = true;
    c.Aktuelle_Seite = Konturseite::Rechts;
    c.Dateipfad = p.Pfad("job.sto");
    c.Daten_geaendert = true;
}

struct Schnitt : ::testing::Test {
    Pruefstand p;
    Konturzustand& c = p.z.Kontur;

    void SetUp() override { Job_anlegen(p); }

    std::vector<std::string> Texte() const { return p.bed.Texte(); }
};

const double Mikrometer_je_Schritt = 6.25;

} // namespace

TEST_F(Schnitt, GanzerLaufFuehrtUeberJedeZeileUndZurueck)
{
    Daten_schneiden(p.k);
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Der Draht steht Vorne Unten am Materia", "start punkt in X angefahren",
                                                 "Schneidedrat wird ein geschaltet", "Schneidedrat wird aus geschaltet",
                                                 "daten wurden geschnitten\r00:00:00wurde benötigt"}));
    EXPECT_EQ(p.bed.meldungen.back().titel, "Fertig");
    EXPECT_EQ(p.bed.meldungen[0].titel, "");
    EXPECT_EQ(p.bed.meldungen[0].symbol, Bedienung::Symbol::Keins);

    // Decode the step lines: the carriages pass every row of the carriage
    // lists in order, within the rounding of the step rule, and end where
    // they started.
    const Dekodierte_Spur d = Spur_dekodieren(p.z, p.port.Spur());
    const auto& X = p.z.Bewegung.XL2PosStep;
    const auto& Y = p.z.Bewegung.YL2PosStep;
    const int n = static_cast<int>(X[0].size());
    ASSERT_GE(n, 6);
    Achswerte<long> lage;
    int zeile = 1;
    for (const Taktimpuls& t : d.impulse) {
        for (Achse a : Ausgabereihenfolge)
            lage[a] += t.schritt[a];
        if (zeile <= n - 2 && std::abs(lage[Achse::XL] - X[0][zeile] / Mikrometer_je_Schritt) < 2 &&
            std::abs(lage[Achse::YL] - Y[0][zeile] / Mikrometer_je_Schritt) < 2 &&
            std::abs(lage[Achse::XR] - X[1][zeile] / Mikrometer_je_Schritt) < 2 &&
            std::abs(lage[Achse::YR] - Y[1][zeile] / Mikrometer_je_Schritt) < 2)
            ++zeile;
    }
    EXPECT_EQ(zeile, n - 1) << "row not reached";
    for (Achse a : Ausgabereihenfolge)
        EXPECT_LE(std::abs(d.schritte[a]), 1);

    // The wire is on only between its two messages and off at the end.
    ASSERT_FALSE(d.steuerbytes.empty());
    EXPECT_EQ(d.steuerbytes.back(), 0);
    EXPECT_EQ(p.z.Port.Draht_an, 0);

    // The tables come back from the backup; the job counts as changed.
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 6);
    EXPECT_EQ(c.Tabelle[0].X[2], 20000);
    EXPECT_EQ(c.Tabelle[1].Zeilen(), 6);
    EXPECT_EQ(c.Dateipfad, p.Pfad("job.sto"));
    EXPECT_TRUE(c.Daten_geaendert);
    EXPECT_FALSE(p.Lesen("job.bak").empty());
    EXPECT_FALSE(p.z.Bewegung.Auftrag_laeuft);
}

TEST_F(Schnitt, DrahtBrenntNurZwischenEinUndAus)
{
    // Count the control bytes with the wire bit while each message is shown.
    std::vector<int> draht_bei_meldung;
    p.bed.bei_meldung = [&](const Skript_Bedienung::Eintrag&) { draht_bei_meldung.push_back(p.z.Port.Draht_an); };
    Daten_schneiden(p.k);
    EXPECT_EQ(draht_bei_meldung, (std::vector<int>{0, 0, 0, 1, 0}));
}

// A tripped limit switch ends the whole job where it stands, as a stop
// does: the wire never heats a carriage standing against its switch, and
// the run neither goes on through its messages nor claims "Fertig".
TEST_F(Schnitt, AusgeloesterEndschalterBeendetDenSchnitt)
{
    struct Fall {
        const char* name;
        std::function<void(Pruefstand&)> vorher;
        std::vector<std::string> texte_davor;
        bool draht_war_an;
    };
    const Fall faelle[] = {
        {"von Anfang an", [](Pruefstand& q) { q.port.Statusbyte_setzen(0x78); }, {}, false},
        {"mitten im Schnitt",
         [](Pruefstand& q) {
             q.bed.bei_ereignis = [&q] {
                 if (q.z.Port.Draht_an != 0 && q.z.Bewegung.Vorschub == q.z.Konfig.Maschine.V_Schneiden &&
                     q.bed.ereignisse > 4000)
                     q.port.Statusbyte_setzen(0x00);
             };
         },
         {"Der Draht steht Vorne Unten am Materia", "start punkt in X angefahren", "Schneidedrat wird ein geschaltet"},
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Pruefstand p;
        Job_anlegen(p);
        f.vorher(p);
        EXPECT_TRUE(Daten_schneiden(p.k));
        const std::vector<std::string> texte = p.bed.Texte();
        ASSERT_EQ(texte.size(), f.texte_davor.size() + 1);
        EXPECT_EQ(std::vector<std::string>(texte.begin(), texte.end() - 1), f.texte_davor);
        EXPECT_EQ(texte.back().rfind("Der Endschalter (Pin 11) hat ausgelöst; der Schnitt wurde bei Zeile ", 0), 0u)
            << texte.back();
        EXPECT_EQ(p.bed.meldungen.back().titel, "Endschalter");
        EXPECT_EQ(p.z.Bewegung.Letztes_Auftragsende, Auftragsende::Gestoert);

        // Wire off and drivers asleep with the trip, and nothing after it.
        const auto w = p.Schreibvorgaenge();
        ASSERT_FALSE(w.empty());
        EXPECT_EQ(w.back(), (std::pair<int, int>{890, 0}));
        const Dekodierte_Spur d = Spur_dekodieren(p.z, p.port.Spur());
        EXPECT_EQ(std::count(d.steuerbytes.begin(), d.steuerbytes.end(), 9) > 0, f.draht_war_an);
        EXPECT_EQ(p.z.Port.Draht_an, 0);
        EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 6);  // the tables back from the backup
    }
}

TEST_F(Schnitt, UnipolarWerdenDieMotorenZumSchlussStromlos)
{
    p.z.Konfig.Maschine.Signalform = 1;
    Daten_schneiden(p.k);
    const auto w = p.Schreibvorgaenge();
    ASSERT_GE(w.size(), 8u);
    const std::vector<std::pair<int, int>> letzte(w.end() - 8, w.end());
    const std::vector<std::pair<int, int>> stromlos{{888, 16}, {888, 0}, {888, 32}, {888, 0},
                                                    {888, 64}, {888, 0}, {888, 128}, {888, 0}};
    EXPECT_EQ(letzte, stromlos);
}

TEST_F(Schnitt, OhneDateinamenWirdErstGespeichert)
{
    c.Dateipfad.clear();
    p.bed.dateien.push_back({false, p.Pfad("neu.sto")});
    Daten_schneiden(p.k);
    EXPECT_EQ(Texte().front(), "Daten Müssen Sie erst speichern");
    EXPECT_EQ(p.bed.meldungen.front().titel, "Fehler");
    EXPECT_EQ(Texte().size(), 6u);
    EXPECT_EQ(c.Dateipfad, p.Pfad("neu.sto"));
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 6);

    // Cancelling the save dialog stops the job before anything moves.
    Pruefstand q;
    Fuellen(q.z.Kontur.Tabelle[0], {{0, 0, 0}, {1000, 0, 1}});
    Fuellen(q.z.Kontur.Tabelle[1], {{0, 0, 0}, {1000, 0, 1}});
    q.z.Ansicht.Seite_aktiv[0] = q.z.Ansicht.Seite_aktiv[1] = true;
    q.z.Kontur.Daten_geaendert = true;
    EXPECT_FALSE(Daten_schneiden(q.k));
    EXPECT_TRUE(q.port.Spur().empty());
    EXPECT_NE(q.bed.meldungen.back().titel, "Fertig");
}

TEST_F(Schnitt, AblehnungenBevorSichEtwasBewegt)
{
    struct Fall {
        const char* name;
        std::function<void(Pruefstand&)> vorbereiten;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"eine Seite leer", [](Pruefstand& q) { q.z.Kontur.Tabelle[1].Alles_leeren(); },
         "Eine Seite Wurde nicht Importiert"},
        {"Steigung 0", [](Pruefstand& q) { q.z.Konfig.Maschine.Spindelsteigung[Achse::YR] = 0; }, "Mit diesen Maschinendaten"},
        {"Gruppen ungleich", [](Pruefstand& q) { auto& m = q.z.Kontur.Tabelle[1].Objekt_L; m[2] = m[3] = 1; m[4] = 2; },
         "Die beiden Seiten haben nicht gleich viele Zuordnungspunkte"},
    };
    for (const Fall& f : faelle) {
        Pruefstand q;
        Fuellen(q.z.Kontur.Tabelle[0], {{0, 0, 0}, {20000, 0, 0}, {20000, 10000, 0}, {0, 10000, 1}});
        Fuellen(q.z.Kontur.Tabelle[1], {{5000, 0, 0}, {15000, 0, 0}, {15000, 8000, 0}, {5000, 8000, 1}});
        q.z.Kontur.Dateipfad = q.Pfad("job.sto");
        f.vorbereiten(q);
        const Konturtabelle vorher = q.z.Kontur.Tabelle[0];
        // Refused: no "Fertig" claims a cut that never ran.
        EXPECT_FALSE(Daten_schneiden(q.k));
        ASSERT_EQ(q.bed.meldungen.size(), 1u) << f.name << ": " << ::testing::PrintToString(q.bed.Texte());
        EXPECT_EQ(q.bed.meldungen[0].text.rfind(f.meldung, 0), 0u) << f.name << ": " << q.bed.meldungen[0].text;
        EXPECT_TRUE(q.port.Spur().empty()) << f.name;
        EXPECT_EQ(q.z.Kontur.Tabelle[0].X, vorher.X) << f.name;
    }
}

TEST_F(Schnitt, RueckzugAufAnfahrhoeheAuchBeiVerschobenemNullpunkt)
{
    // A contour below the block corner shifts the carriage lists in Y; the
    // retract still ends (Blockhoehe + 5) mm above the corner.
    Fuellen(c.Tabelle[0], {{0, -4000, 0}, {20000, -4000, 0}, {20000, 6000, 1}});
    Fuellen(c.Tabelle[1], {{0, -4000, 0}, {20000, -4000, 0}, {20000, 6000, 1}});
    double hoechste_lage = 0;
    Daten_schneiden(p.k);
    const Dekodierte_Spur d = Spur_dekodieren(p.z, p.port.Spur());
    long yl = 0;
    for (const Taktimpuls& t : d.impulse) {
        yl += t.schritt[Achse::YL];
        hoechste_lage = std::max(hoechste_lage, yl * Mikrometer_je_Schritt);
    }
    const double ecke = p.z.Bewegung.YL2PosStep[0][0];
    EXPECT_GT(ecke, 0);
    EXPECT_NEAR(hoechste_lage, ecke + 55000, 2 * Mikrometer_je_Schritt);
}

// The time comes from a clock of seconds that only runs forward, not from
// the time of day: a cut of more than a day shows all its hours (it once
// showed them modulo 24, the day lost at midnight).
TEST_F(Schnitt, SchneidezeitUeberEinenTag)
{
    struct Fall {
        long start, dauer;
        const char* text;
    };
    const Fall faelle[] = {
        {86400 - 30, 75, "00:01:15"},
        {1000, 90001, "25:00:01"},
        {5, 360000, "100:00:00"},
    };
    for (const Fall& f : faelle) {
        p.bed.uhrzeit = f.start;
        Zeit_starten(p.k);
        p.bed.uhrzeit = f.start + f.dauer;
        Schneidezeit_anzeigen(p.k);
        EXPECT_EQ(p.z.Bewegung.Schneidezeit_Text, f.text) << f.start << " + " << f.dauer;
    }
}

TEST_F(Schnitt, AusserhalbDesVerfahrwegsBewegtSichNichts)
{
    struct Fall {
        const char* name;
        std::function<void(Pruefstand&)> vorbereiten;
        std::string zeilen;
    };
    const std::string ende = "Es wurde nichts verfahren. Bitte Kontur, Materialdaten oder den Verfahrweg unter "
                             "\"feste Maschinen Daten\" prüfen.";
    const Fall faelle[] = {
        // A block height of 1e15 mm once started a move of 2^31 - 1 steps.
        {"Blockhoehe", [](Pruefstand& q) { q.z.Konfig.Material.Blockhoehe = 1e15; },
         "Achse YR fährt bis 1,00000000000001E+15 mm, der Verfahrweg reicht von 0 bis 300 mm.\r"
         "Achse YL fährt bis 1,00000000000001E+15 mm, der Verfahrweg reicht von 0 bis 300 mm.\r"},
        // The wire's extension to the carriage planes and the shift to the
        // origin decide, not the face contour alone: 700 mm on the face
        // become 822 mm on the left carriage.
        {"Kontur zu breit",
         [](Pruefstand& q) {
             q.z.Kontur.Tabelle[0].X[2] = 700000.5;
             q.z.Konfig.Maschine.Verfahrweg[Achse::XR] = 1000;
         },
         "Achse XL fährt bis 822 mm, der Verfahrweg reicht von 0 bis 600 mm.\r"},
        {"unter dem Nullpunkt", [](Pruefstand& q) { q.z.Konfig.Material.Blockhoehe = -10; },
         "Achse YR fährt bis -4,881 mm, der Verfahrweg reicht von 0 bis 300 mm.\r"
         "Achse YL fährt bis -4,881 mm, der Verfahrweg reicht von 0 bis 300 mm.\r"},
    };
    for (const Fall& f : faelle) {
        Pruefstand q;
        Fuellen(q.z.Kontur.Tabelle[0], {{0, 0, 0}, {20000, 0, 0}, {20000, 10000, 0}, {0, 10000, 1}});
        Fuellen(q.z.Kontur.Tabelle[1], {{5000, 0, 0}, {15000, 0, 0}, {15000, 8000, 0}, {5000, 8000, 1}});
        q.z.Kontur.Dateipfad = q.Pfad("job.sto");
        f.vorbereiten(q);
        const Konturtabelle vorher = q.z.Kontur.Tabelle[0];
        EXPECT_FALSE(Daten_schneiden(q.k)) << f.name;
        ASSERT_EQ(q.bed.meldungen.size(), 1u) << f.name << ": " << ::testing::PrintToString(q.bed.Texte());
        EXPECT_EQ(q.bed.meldungen[0].titel, "Fehler");
        EXPECT_EQ(q.bed.meldungen[0].text,
                  "Der Schnitt liegt außerhalb des Verfahrwegs der Maschine:\r" + f.zeilen + ende)
            << f.name;
        EXPECT_TRUE(q.port.Spur().empty()) << f.name;
        EXPECT_EQ(q.z.Kontur.Tabelle[0].X, vorher.X) << f.name;
    }

    // Exactly at the end of the travel is still inside: the left carriage
    // reaches 21 mm in X.
    p.z.Konfig.Maschine.Verfahrweg[Achse::XL] = 21;
    EXPECT_TRUE(Daten_schneiden(p.k)) << ::testing::PrintToString(Texte());
}

// A wire left heating by the jog window goes off before the approach; the
// cut switches it on where it needs it.
TEST_F(Schnitt, EinBrennenderDrahtGehtVorDemAnfahrenAus)
{
    Draht_schalten(p.k, 1);
    const size_t vorher = p.Schreibvorgaenge().size();
    std::vector<int> draht_bei_meldung;
    p.bed.bei_meldung = [&](const Skript_Bedienung::Eintrag&) { draht_bei_meldung.push_back(p.z.Port.Draht_an); };
    ASSERT_TRUE(Daten_schneiden(p.k));
    EXPECT_EQ(draht_bei_meldung, (std::vector<int>{0, 0, 0, 1, 0}));
    // The first write of the cut is the control register with the wire off.
    const auto w = p.Schreibvorgaenge();
    ASSERT_GT(w.size(), vorher);
    EXPECT_EQ(w[vorher], (std::pair<int, int>{890, Steuerbyte_berechnen(p.z, 0)}));
}

// Neither a cut nor a G-code export starts from the event handling of a move
// under way (a jog), which would reset the counters beneath it.
TEST_F(Schnitt, KeinAuftragWaehrendEinerFahrt)
{
    p.z.Bewegung.Fahrten = 1;
    EXPECT_FALSE(Daten_schneiden(p.k));
    EXPECT_FALSE(Schneiden_starten(p.k));
    EXPECT_TRUE(p.port.Spur().empty());
    EXPECT_TRUE(p.bed.meldungen.empty());
    p.z.Bewegung.Fahrten = 0;
    EXPECT_TRUE(Daten_schneiden(p.k));
    EXPECT_EQ(p.z.Bewegung.Fahrten, 0);
}
