#include "motion/maschinenstand.h"

#include "fahrstand.h"
#include "motion/manuell.h"
#include "motion/portausgabe.h"

#include <gtest/gtest.h>

// The status bar's text from the step counters, the wire and the speed;
// the window is told after each move and each switch of the wire.
TEST(Maschinenstand, TextUndMeldungNachJederFahrt)
{
    Fahrstand s;
    EXPECT_EQ(Maschinenstand_Text(s.z), "XL 0,00  YL 0,00  XR 0,00  YR 0,00 mm   Draht aus   100 %");
    s.Schritte_fahren(1600, -1, 80, 0);  // 10 mm, -6.25 µm, 0.5 mm
    EXPECT_EQ(s.anz.maschinenstand, 1);
    s.z.Ansicht.Geschwindigkeit_Text = "105 %";
    s.z.Konfig.Maschine.Signalform = 0;
    Draht_schalten(s.k, 1);
    EXPECT_EQ(s.anz.maschinenstand, 2);
    EXPECT_EQ(Maschinenstand_Text(s.z), "XL 10,00  YL -0,01  XR 0,50  YR 0,00 mm   Draht heizt   105 %");
    s.Schritte_fahren(0, -800, 0, 0);
    EXPECT_EQ(Maschinenstand_Text(s.z).substr(0, 20), "XL 10,00  YL -5,01  ");
    // "Nullpunkt setzen" in the jog window: the display follows at once.
    const int vorher = s.anz.maschinenstand;
    Nullpunkt_setzen(s.k);
    EXPECT_EQ(s.anz.maschinenstand, vorher + 1);
    EXPECT_EQ(Maschinenstand_Text(s.z).substr(0, 37), "XL 0,00  YL 0,00  XR 0,00  YR 0,00 mm");
}
