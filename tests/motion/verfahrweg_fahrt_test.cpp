// A move whose target leaves an axis's travel is never started, whatever the
// caller computed: a job ends there as after a stop, a jog is refused.
#include "motion/portausgabe.h"
#include "motion/schneiden.h"
#include "motion/strecke_fahren.h"

#include "fahrstand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// 1 mm of travel on XL: 160 steps of 6.25 µm.
struct Verfahrwegstand : Fahrstand {
    Verfahrwegstand() { z.Konfig.Maschine.Verfahrweg[Achse::XL] = 1; }
};

} // namespace

TEST(Verfahrweg_der_Fahrt, ZielAusserhalbWirdNichtAngefahren)
{
    struct Fall {
        const char* name;
        bool auftrag;
        bool vorschau;
        double start_schritte;  // XL counter before the move
        double weg_um;          // XL distance
        bool faehrt;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Fall faelle[] = {
        // A job keeps within 0 .. travel, a step and a few micrometres of
        // rounding allowed.
        {"Auftrag bis ans Ende", true, false, 0, 1000, true},
        {"Auftrag knapp darueber", true, false, 0, 1010, true},
        {"Auftrag darueber", true, false, 0, 1020, false},
        {"Auftrag vom Ende weiter", true, false, 160, 25, false},
        {"Auftrag knapp unter 0", true, false, 0, -10, true},
        {"Auftrag unter 0", true, false, 0, -20, false},
        {"Auftrag zurueck nach 0", true, false, 160, -1000, true},
        {"Auftrag ohne Zahl", true, false, 0, nan, false},
        // A jog may go the travel to either side of the origin.
        {"Tippen nach minus", false, false, 0, -1000, true},
        {"Tippen zu weit nach minus", false, false, -80, -600, false},
        {"Tippen zu weit nach plus", false, false, 80, 600, false},
        {"Tippen ohne Zahl", false, false, 0, nan, false},
        {"Tippen in der Vorschau", false, true, 0, 2000, false},
        // The preview's simulated job is not judged.
        {"Vorschau im Auftrag", true, true, 0, 2000, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Verfahrwegstand s;
        Bewegungszustand& b = s.z.Bewegung;
        b.Auftrag_laeuft = f.auftrag;
        b.Vorschau_aktiv = f.vorschau;
        b.Schrittzaehler[Achse::XL] = f.start_schritte;
        const uint64_t bewegungen = b.Bewegungsnummer;
        Strecke_fahren(s.k, f.weg_um, 0, 0, 0);
        EXPECT_EQ(b.Bewegungsnummer != bewegungen, f.faehrt);
        if (f.faehrt) {
            EXPECT_FALSE(b.Stopp_angefordert);
            EXPECT_TRUE(s.bed.meldungen.empty());
            continue;
        }
        // Nothing was sent and nothing counted.
        EXPECT_TRUE(s.Schreibvorgaenge().empty());
        EXPECT_EQ(b.Schrittzaehler[Achse::XL], f.start_schritte);
        if (f.auftrag) {
            EXPECT_TRUE(b.Stopp_angefordert);
            EXPECT_EQ(b.Angehalten_Titel, "Fehler");
            EXPECT_FALSE(b.Angehalten_Warnung);
            EXPECT_NE(b.Angehalten_Text.find("Verfahrweg 0 bis 1 mm."), std::string::npos) << b.Angehalten_Text;
            EXPECT_TRUE(s.bed.meldungen.empty());
        } else {
            EXPECT_FALSE(b.Stopp_angefordert);
            ASSERT_EQ(s.bed.meldungen.size(), 1u);
            EXPECT_EQ(s.bed.meldungen[0].titel, "Fehler");
            EXPECT_NE(s.bed.meldungen[0].text.find("Verfahrweg 1 mm zu jeder Seite des Nullpunkts."),
                      std::string::npos)
                << s.bed.meldungen[0].text;
        }
    }
}

// The message names every axis that would leave its travel, with its target
// and its travel.
TEST(Verfahrweg_der_Fahrt, MeldungNenntAchseZielUndVerfahrweg)
{
    Verfahrwegstand s;
    s.z.Bewegung.Schrittzaehler[Achse::YR] = 160;  // 1 mm
    Strecke_fahren(s.k, 2500, 0, 0, -700000);
    ASSERT_EQ(s.bed.meldungen.size(), 1u);
    EXPECT_EQ(s.bed.meldungen[0].text,
              "Die Fahrt hätte den Verfahrweg der Maschine verlassen und wurde nicht ausgeführt.\r"
              "Achse YR: Ziel -699 mm, Verfahrweg 300 mm zu jeder Seite des Nullpunkts.\r"
              "Achse XL: Ziel 2,5 mm, Verfahrweg 1 mm zu jeder Seite des Nullpunkts.\r"
              "Es wurde nichts verfahren.");

    // An axis that stands outside and does not move is not judged.
    s.z.Bewegung.Schrittzaehler[Achse::XL] = 10000;
    const uint64_t bewegungen = s.z.Bewegung.Bewegungsnummer;
    Strecke_fahren(s.k, 0, 0, 0, -1000);
    EXPECT_EQ(s.z.Bewegung.Bewegungsnummer, bewegungen + 1);
    EXPECT_EQ(s.bed.meldungen.size(), 1u);
}

// A job whose next move would leave the travel (here the travel shrinks under
// the running job, as wrong counters or a wrong plan would look to it) ends
// there as after a stop: wire off with the drivers asleep, the tables back,
// the reason said once, no "Fertig".
TEST(Verfahrweg_der_Fahrt, AuftragEndetWieNachEinemStopp)
{
    Pruefstand p;
    p.Rechteckjob_laden();
    const Konturtabelle vorher = p.z.Kontur.Tabelle[0];
    p.bed.bei_ereignis = [&p] {
        if (p.bed.ereignisse == 9000)
            p.z.Konfig.Maschine.Verfahrweg[Achse::XL] = 1;
    };
    ASSERT_TRUE(Daten_schneiden(p.k));
    int gesagt = 0;
    for (const auto& m : p.bed.meldungen) {
        EXPECT_NE(m.titel, "Fertig");
        if (m.titel == "Fehler") {
            ++gesagt;
            EXPECT_EQ(m.text.rfind("Der Schnitt wurde angehalten: die nächste Fahrt hätte den Verfahrweg der "
                                   "Maschine verlassen.\rAchse XL: Ziel ",
                                   0),
                      0u)
                << m.text;
            EXPECT_NE(m.text.find(", Verfahrweg 0 bis 1 mm.\r"), std::string::npos) << m.text;
        }
    }
    EXPECT_EQ(gesagt, 1);
    EXPECT_TRUE(p.z.Bewegung.Angehalten);
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    const auto w = p.Schreibvorgaenge();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back().first, 890);
    EXPECT_EQ(w.back().second, Steuerbyte_berechnen(p.z, 0));
    EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), vorher.Zeilen());
}
