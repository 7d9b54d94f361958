#include "app/spur.h"
#include "motion/portausgabe.h"
#include "motion/strecke_fahren.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

long Zeilen(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

} // namespace

// The trace file is read while the program still runs (a second window, a
// script watching a stop): a move's writes are in it once the move has
// ended, and the wire-off write as soon as it is made, not when the buffer
// happens to fill.
TEST(Spurdatei, JedeFahrtUndJedesSteuerbyteSofortInDerDatei)
{
    Pruefstand p;
    p.z.Bewegung.Vorschub = 250;
    Spurdatei spur(p.uhr.Frequenz());
    ASSERT_FALSE(spur.Oeffnen(p.Pfad("spur.txt")));
    p.port.Spur_weitergeben(&p.uhr, &spur);

    Strecke_fahren(p.k, 1000, 0, 1000, 0);
    const std::string nach_fahrt = p.Lesen("spur.txt");
    EXPECT_GT(Zeilen(nach_fahrt), 100);
    EXPECT_EQ(nach_fahrt.back(), '\n');

    Draht_schalten(p.k, 0);
    const std::string nach_stopp = p.Lesen("spur.txt");
    EXPECT_EQ(Zeilen(nach_stopp), Zeilen(nach_fahrt) + 1);
    EXPECT_EQ(nach_stopp.substr(nach_stopp.rfind('\n', nach_stopp.size() - 2) + 1, 4), "890 ");

    p.port.Spur_weitergeben(nullptr, nullptr);
    EXPECT_FALSE(spur.Schliessen());
}
