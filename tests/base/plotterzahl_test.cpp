/*
 * Checks zahl::Plotterzahl, which reads the number at the start of a text into an optional value.
 */
#include "base/zahlen.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Zahlenlesen, Plotterzahl)
{
    // Only a leading minus, digits and one dot count, and reading stops at anything else: '1e5' is
    // 1, while '+5', ' 5' and 'inf' are 0.
    const std::pair<std::string, double> faelle[] = {
        {"0", 0},       {"157", 157},  {"-157", -157}, {"10.5", 10.5}, {"-.5", -0.5},
        {".5", 0.5},    {"3.", 3},     {"1.2.3", 1.2}, {"10-20", 10},  {"12abc", 12},
        {"1e5", 1},     {"", 0},       {"-", 0},       {".", 0},       {"--5", 0},
        {"+5", 0},      {" 5", 0},     {"nan", 0},     {"inf", 0},     {"-inf", 0},
        {std::string("\0" "5", 2), 0}, {std::string("5\0" "5", 3), 5},
        {"0.1", 0.1},   {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const auto& [text, wert] : faelle)
        EXPECT_EQ(zahl::Plotterzahl(text), wert) << text;
    // -0 must read without a sign bit, which == cannot tell.
    EXPECT_FALSE(std::signbit(*zahl::Plotterzahl("-0")));
    EXPECT_EQ(zahl::Plotterzahl("0." + std::string(400, '0') + "1"), 0);
    EXPECT_EQ(zahl::Plotterzahl("-0." + std::string(400, '0') + "1"), 0);
    // An overflow gives no value, while an underflow gives 0.
    EXPECT_FALSE(zahl::Plotterzahl(std::string(400, '9')));
    EXPECT_FALSE(zahl::Plotterzahl("-" + std::string(400, '9') + ".5"));
}
