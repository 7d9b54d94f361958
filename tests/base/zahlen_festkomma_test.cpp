/*
 * Checks zahl::Festkomma_Anzeige: a fixed count of places, a comma, and no minus on a value shown
 * as zero.
 */
#include "base/zahlen.h"

#include <gtest/gtest.h>

TEST(Zahlentext, FestkommaDerAnzeige)
{
    // 2.675 is stored below the half and gives 2,67; 0.125 is an exact half and goes to the even
    // 0,12.
    const struct {
        double wert;
        int stellen;
        const char* text;
    } faelle[] = {
        {5, 2, "5,00"},     {0, 2, "0,00"},         {-0.0, 2, "0,00"},   {-0.001, 2, "0,00"},
        {-0.25, 2, "-0,25"}, {1234.5, 2, "1234,50"}, {2.675, 2, "2,67"},  {0.125, 2, "0,12"},
        {7, 0, "7"},        {1.5, 3, "1,500"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(zahl::Festkomma_Anzeige(f.wert, f.stellen), f.text) << f.wert;
}
