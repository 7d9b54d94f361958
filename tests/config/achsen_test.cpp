/*
 * Checks Achswerte, which holds one value per Achse. Every slot starts at zero, writing one axis
 * leaves the others alone, and copying and comparison cover all four.
 */
#include "base/achsen.h"

#include <gtest/gtest.h>

#include <string>

TEST(Achswerte, JedeAchseHatIhrenEigenenPlatz)
{
    Achswerte<int> w;
    for (Achse a : Achsreihenfolge)
        EXPECT_EQ(w[a], 0);
    int n = 0;
    for (Achse a : Ausgabereihenfolge)
        w[a] = ++n;
    EXPECT_EQ(w[Achse::XL], 1);
    EXPECT_EQ(w[Achse::YL], 2);
    EXPECT_EQ(w[Achse::XR], 3);
    EXPECT_EQ(w[Achse::YR], 4);
    // Brace lists go in the order XR, YR, XL, YL.
    EXPECT_EQ(w, (Achswerte<int>{3, 4, 1, 2}));
    Achswerte<int> v = w;
    v[Achse::YL] = 0;
    EXPECT_NE(v, w);
    EXPECT_EQ(std::as_const(v)[Achse::XR], 3);
}

TEST(Achswerte, NamenUndReihenfolgen)
{
    std::string namen;
    for (Achse a : Achsreihenfolge)
        namen += Achsnamen[a];
    // Achsreihenfolge is the brace-list order; Ausgabereihenfolge puts the L pair first.
    EXPECT_EQ(namen, "XRYRXLYL");
    namen.clear();
    for (Achse a : Ausgabereihenfolge)
        namen += Achsnamen[a];
    EXPECT_EQ(namen, "XLYLXRYR");
}
