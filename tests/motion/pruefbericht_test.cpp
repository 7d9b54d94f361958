#include "motion/pruefbericht.h"

#include "motion/schneiden.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schnittprogramm.h"
#include "motion/vorbereitung_referenz.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <algorithm>

using referenz::Punkt;
using referenz::Tabelle;

namespace {

bool Enthaelt(const Pruefbericht& b, const std::string& zeile)
{
    return std::find(b.zeilen.begin(), b.zeilen.end(), zeile) != b.zeilen.end();
}

std::string Zeile_mit(const Pruefbericht& b, const std::string& anfang)
{
    for (const std::string& z : b.zeilen)
        if (z.rfind(anfang, 0) == 0)
            return z;
    return {};
}

// Both faces rectangles, the right one a third of the left: a strong taper.
void Konisch_laden(Pruefstand& p)
{
    p.Rechteckjob_laden();
    p.z.Kontur.Tabelle[0] = Tabelle({{0, 0, 0}, {90000, 0, 0}, {90000, 30000, 0}, {0, 30000, 0}, {0, 0, 0}});
    p.z.Kontur.Tabelle[1] = Tabelle({{0, 0, 0}, {30000, 0, 0}, {30000, 10000, 0}, {0, 10000, 0}, {0, 0, 0}});
}

} // namespace

// The rectangle job with the fixed kerf: speeds per face, the kerf as set,
// no measured points, within the travel, the program's total; cuttable.
TEST(Pruefbericht, FesteFugeSchneidbar)
{
    Pruefstand p;
    p.Rechteckjob_laden();
    p.z.Konfig.Fuge.Breite = {0.8, 0};
    const Pruefbericht b = Pruefbericht_erstellen(p.z);
    EXPECT_TRUE(b.schneidbar);
    EXPECT_EQ(b.zeilen.back(), "Ergebnis: schneidbar");
    EXPECT_TRUE(Enthaelt(b, "Linke Seite: Fuge 0.8 mm (fest)"));
    EXPECT_TRUE(Enthaelt(b, "Rechte Seite: Fuge 0 mm (fest)"));
    EXPECT_TRUE(Enthaelt(b, "Linke Seite: keine Messpunkte, langsame Strecken nicht geprüft"));
    EXPECT_TRUE(Enthaelt(b, "Verfahrweg: eingehalten"));
    EXPECT_NE(Zeile_mit(b, "Linke Seite: Drahtgeschwindigkeit "), "");
    // The total is that of the program the cut runs.
    ASSERT_TRUE(Schnitt_vorbereiten(p.k));
    const Schnittprogramm prog = Schnittprogramm_bauen(p.z);
    const std::string total = Schnittprogramm_Text(prog, p.z.Konfig.Maschine);
    const std::string sekunden = total.substr(total.rfind("total ") + 6, total.size() - total.rfind("total ") - 7);
    EXPECT_EQ(Zeile_mit(b, "Gesamtzeit: ").rfind("Gesamtzeit: " + sekunden + " s (", 0), 0u) << sekunden;
    EXPECT_TRUE(p.bed.meldungen.empty());
}

// The speed model on a strong taper: the small face is slow, its stretches
// below the slowest measurement are named with their rows, the wire's length
// changes, and the warnings do not stop the job.
TEST(Pruefbericht, KonischMitModellWarntNur)
{
    Pruefstand p;
    Konisch_laden(p);
    Schnittfuge& f = p.z.Konfig.Fuge;
    f.Modell = Fugenart::Geschwindigkeit;
    f.Messpunkte = {{100, 1.2}, {200, 0.9}};
    f.Drahtdehnung_max = 0.01;
    const Pruefbericht b = Pruefbericht_erstellen(p.z);
    EXPECT_TRUE(b.schneidbar) << Pruefbericht_Text(b, '\n');
    EXPECT_TRUE(Enthaelt(b, "Linke Seite: keine Strecke langsamer als die langsamste gemessene Geschwindigkeit "
                            "100 mm/min"))
        << Pruefbericht_Text(b, '\n');
    EXPECT_TRUE(Enthaelt(b, "Warnung: Rechte Seite: 4 Strecken langsamer als die langsamste gemessene "
                            "Geschwindigkeit 100 mm/min, Zeilen 2-5"))
        << Pruefbericht_Text(b, '\n');
    EXPECT_NE(Zeile_mit(b, "Rechte Seite: Fuge 1.2 bis 1.2 mm (nach Geschwindigkeit)"), "");
    EXPECT_NE(Zeile_mit(b, "Drahtlänge: Änderung "), "");
    EXPECT_TRUE(Enthaelt(b, "Warnung: die Drahtlänge ändert sich um mehr als 0.01 mm (Drahtdehnung_max)"));
}

// Beyond the travel, or a preparation the cut refuses: not cuttable, with
// the reason.
TEST(Pruefbericht, NichtSchneidbar)
{
    Pruefstand p;
    Konisch_laden(p);
    p.z.Konfig.Maschine.Verfahrweg = {50, 300, 50, 300};
    Pruefbericht b = Pruefbericht_erstellen(p.z);
    EXPECT_FALSE(b.schneidbar);
    EXPECT_TRUE(Enthaelt(b, "Verfahrweg: überschritten"));
    EXPECT_EQ(b.zeilen.back(), "Ergebnis: nicht schneidbar");
    EXPECT_NE(Zeile_mit(b, "  Achse XL fährt bis "), "");

    Pruefstand q;
    q.Rechteckjob_laden();
    q.z.Konfig.Fuge.Modell = Fugenart::Geschwindigkeit;  // no points
    b = Pruefbericht_erstellen(q.z);
    EXPECT_FALSE(b.schneidbar);
    EXPECT_NE(Zeile_mit(b, "Vorbereitung: In ").find(" ist Messpunkte unbrauchbar: es sind weniger als zwei"),
              std::string::npos);
    EXPECT_EQ(b.zeilen.back(), "Ergebnis: nicht schneidbar");
}

// Before every cut the window shows the report, apart from the message
// boxes; the preview's silent pass shows none.
TEST(Pruefbericht, VorJedemSchnitt)
{
    Pruefstand p;
    p.Rechteckjob_laden();
    ASSERT_TRUE(Daten_schneiden(p.k));
    ASSERT_EQ(p.bed.berichte.size(), 1u);
    EXPECT_EQ(p.bed.berichte[0].titel, "Prüfbericht");
    EXPECT_EQ(p.bed.berichte[0].text.substr(p.bed.berichte[0].text.rfind('\r') + 1), "Ergebnis: schneidbar");
}
