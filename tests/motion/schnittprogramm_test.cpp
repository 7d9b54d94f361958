/*
 * Tests the cut program built from a loaded rectangle job. The first test reduces each program to
 * a list of step-kind labels with Folge. It checks that heating over the first point and heating
 * at travel height differ only in where the wire switches on and which messages surround that
 * point, while the moves match one for one. The second test runs a whole cut through a display
 * that parses the shown remaining time. At every display, time passed plus time remaining must
 * equal the program's computed total duration.
 */
#include "motion/schnittprogramm.h"

#include "base/anzeige.h"
#include "base/kontext.h"
#include "motion/schneiden.h"
#include "motion/schnitt_vorbereiten.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The kinds of the steps, "F" a move, "M" a message, "an"/"aus" the wire.
std::vector<std::string> Folge(const Schnittprogramm& p)
{
    std::vector<std::string> f;
    for (const Schnittschritt& s : p.schritte) {
        switch (s.art) {
        case Schnittschritt::Art::Fahrt: f.push_back("F"); break;
        case Schnittschritt::Art::Meldung: f.push_back("M"); break;
        case Schnittschritt::Art::Draht: f.push_back(s.an ? "an" : "aus"); break;
        // Dwell steps get "V"; neither expected sequence below contains one, so any dwell makes
        // the comparison fail.
        case Schnittschritt::Art::Verweilen: f.push_back("V"); break;
        }
    }
    return f;
}

} // namespace

// The machines heat over the first point, the export at travel height; the
// moves are the same either way.
TEST(Schnittprogramm, HeizenIstDieEinzigeAbweichung)
{
    Pruefstand p;
    p.Rechteckjob_laden();
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    const Schnittprogramm maschine = Schnittprogramm_bauen(p.z, Heizen::Am_ersten_Punkt);
    const Schnittprogramm export_ = Schnittprogramm_bauen(p.z, Heizen::Auf_Anfahrhoehe);
    const int n = static_cast<int>(p.z.Bewegung.XL2PosStep[0].size());
    // One move per carriage-list row except the first and last: with n = 6 that is four "F".
    std::vector<std::string> zeilen(static_cast<size_t>(n - 2), "F");
    std::vector<std::string> vorne{"F", "M", "F", "F", "M", "M", "an"};
    std::vector<std::string> hinten{"F", "M", "aus", "F", "F"};
    std::vector<std::string> erwartet = vorne;
    erwartet.insert(erwartet.end(), zeilen.begin(), zeilen.end());
    erwartet.insert(erwartet.end(), hinten.begin(), hinten.end());
    EXPECT_EQ(Folge(maschine), erwartet);
    // In the export the wire comes on at travel height, so one approach move and a message follow
    // "an". Both prefixes still hold three moves.
    vorne = {"F", "M", "F", "M", "an", "F", "M"};
    erwartet = vorne;
    erwartet.insert(erwartet.end(), zeilen.begin(), zeilen.end());
    erwartet.insert(erwartet.end(), hinten.begin(), hinten.end());
    EXPECT_EQ(Folge(export_), erwartet);

    // Only the moves are collected, so the two programs can be compared index by index.
    std::vector<const Schnittschritt*> a, b;
    for (const Schnittschritt& s : maschine.schritte)
        if (s.art == Schnittschritt::Art::Fahrt)
            a.push_back(&s);
    for (const Schnittschritt& s : export_.schritte)
        if (s.art == Schnittschritt::Art::Fahrt)
            b.push_back(&s);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->ziel.XL, b[i]->ziel.XL);
        EXPECT_EQ(a[i]->ziel.YR, b[i]->ziel.YR);
        EXPECT_EQ(a[i]->vorschub, b[i]->vorschub);
        EXPECT_EQ(a[i]->zeile, b[i]->zeile);
    }
    // The travel height above the block corner, on the rise and the retract.
    const double h = (p.z.Konfig.Material.Blockhoehe + 5) * 1000 + p.z.Bewegung.YL2PosStep[0][0];
    // a[1] is the rise after the first move; a[a.size() - 3] is the retract, which the cut runs at
    // cutting feed.
    EXPECT_EQ(a[1]->ziel.YL, h);
    EXPECT_EQ(a[a.size() - 3]->ziel.YL, h);
    EXPECT_EQ(a[a.size() - 3]->vorschubart, Vorschubart::Schneiden);
}

// The remaining time shown during a cut is what is left of the program: at
// every display it and the time passed add up to the whole duration.
TEST(Schnittprogramm, RestzeitOhneSpruenge)
{
    struct Restzeitanzeige final : Anzeige {
        Pruefstand* p = nullptr;
        std::vector<std::pair<double, long>> gesehen;  // seconds passed, remaining seconds shown
        void Fortschritt_zeigen() override
        {
            const Bewegungszustand& b = p->z.Bewegung;
            if (!b.Fortschritt_sichtbar)
                return;
            // Reads hours, minutes and seconds at fixed offsets 9, 12 and 15, so it expects
            // two-digit hours after a nine-character prefix.
            const std::string& t = b.Restzeit_Text;
            const long sekunden = std::stol(t.substr(9, 2)) * 3600 + std::stol(t.substr(12, 2)) * 60 +
                                  std::stol(t.substr(15, 2));
            // Time passed comes from the bench clock's ticks since Fortschritt_Start, divided by
            // its frequency.
            const double vergangen = static_cast<double>(p->uhr.Zeitstempel() - b.Fortschritt_Start) /
                                     static_cast<double>(p->uhr.Frequenz());
            gesehen.emplace_back(vergangen, sekunden);
        }
    } anzeige;
    for (int form : {0, 1}) {
        SCOPED_TRACE(form);
        anzeige.gesehen.clear();
        Pruefstand q(&anzeige);
        // Set after construction, so the callback can read the bench that owns it.
        anzeige.p = &q;
        q.Rechteckjob_laden();
        q.z.Konfig.Maschine.Signalform = static_cast<int16_t>(form);
        ASSERT_TRUE(Daten_schneiden(q.k));
        // Prepared again after the cut, so the program for the total is built from the same job.
        ASSERT_TRUE(Schnitt_vorbereiten(q.k));
        const double gesamt = Gesamtdauer(Schrittdauern(Schnittprogramm_bauen(q.z), q.z.Konfig.Maschine));
        ASSERT_GE(anzeige.gesehen.size(), 3u);
        // The first display shows the whole duration, rounded to whole seconds.
        EXPECT_EQ(anzeige.gesehen.front().second, std::lround(gesamt));
        for (const auto& [vergangen, rest] : anzeige.gesehen)
            EXPECT_NEAR(vergangen + static_cast<double>(rest), gesamt, 1.0) << vergangen;
    }
}
