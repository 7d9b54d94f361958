#include "contour/hpgl_automat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the machine over blank-separated words; the pairs it completes as
// "x/y".
std::vector<std::string> Paare(const std::string& woerter)
{
    std::istringstream s(woerter);
    std::vector<std::string> paare;
    HPGL_Zustand z = HPGL_Zustand::Leerlauf;
    std::string x, y, w;
    while (s >> w)
        if (HPGL_Schritt(z, w, x, y))
            paare.push_back(x + "/" + y);
    return paare;
}

using Liste = std::vector<std::string>;

} // namespace

TEST(HPGL_Automat, Befehle)
{
    const std::pair<const char*, Liste> faelle[] = {
        // One pair per command, as older programs write it.
        {"IN SP 1 PU 0 0 PD 100 0 PD 100 100", {"0/0", "100/0", "100/100"}},
        {"pu 10 20 pd 30 40 pa 5 6", {"10/20", "30/40", "5/6"}},
        {"Pu 10 20 pD 1 2 Pd 3 4", {}},
        // Every pair of a list counts; an X without its Y is dropped.
        {"PD 0 0 100 0 100 100", {"0/0", "100/0", "100/100"}},
        {"PD 1 2 3 PU 4 5", {"1/2", "4/5"}},
        // Before the first pair an unknown mnemonic keeps the wait ...
        {"PU 0 0 PA LT 5 2", {"0/0", "5/2"}},
        // ... and a word where the first Y belongs is Y and ends the list.
        {"PD 5 IN 7 8", {"5/IN"}},
        // After the first pair any word ends the list.
        {"PD 1 2 LT 3 4", {"1/2"}},
        {"PD 1 2 3 LT 4", {"1/2"}},
        // A command drops a pair in progress; SP ends the wait.
        {"PD 1 PU 2 3", {"2/3"}},
        {"PD 1 SP 2 3 SP 4 5", {}},
        {"PD 1 2 SP 3 4", {"1/2"}},
        {"sp 1 2", {}},
        // What counts as a number: a first character digit, "-", point or byte 0.
        {"PD - .5 -3. 7", {"-/.5", "-3./7"}},
        {"12 34 PD", {}},
    };
    for (const auto& [woerter, erwartet] : faelle)
        EXPECT_EQ(Paare(woerter), erwartet) << woerter;

    HPGL_Zustand z = HPGL_Zustand::Erwarte_X;
    std::string x, y;
    EXPECT_FALSE(HPGL_Schritt(z, std::string("\0" "7", 2), x, y));
    EXPECT_EQ(z, HPGL_Zustand::Erwarte_Y);
}

TEST(HPGL_Automat, UnbekanntesWortStehtImXText)
{
    HPGL_Zustand z = HPGL_Zustand::Leerlauf;
    std::string x = "alt", y = "alt";
    for (const char* w : {"PA", "LT"})
        HPGL_Schritt(z, w, x, y);
    EXPECT_EQ(z, HPGL_Zustand::Erwarte_X);
    EXPECT_EQ(x, "LT");
    EXPECT_EQ(y, "alt");
}

TEST(HPGL_Automat, Mikrometer)
{
    // floor((v / 40000) * 1000000): dividing first makes 157 give 3924.
    const std::pair<std::string, double> faelle[] = {
        {"157", 3924}, {"-157", -3925}, {"0", 0},      {"40", 1000},  {"100", 2500},
        {"-40", -1000}, {"10.5", 262}, {"-.5", -13},   {"3.", 75},    {"1.2", 29},
        {"0.04", 1},    {"12abc", 300}, {"10-20", 250}, {"-", 0},     {"IN", 0},
        {"nan", 0},     {"inf", 0},    {std::string("\0" "5", 2), 0},
    };
    for (const auto& [text, um] : faelle)
        EXPECT_EQ(HPGL_in_Mikrometer(text), um) << text;
    EXPECT_FALSE(std::signbit(*HPGL_in_Mikrometer("-0")));
    EXPECT_FALSE(std::signbit(*HPGL_in_Mikrometer("-0.0")));
    // Too large for a double, or for a double once in micrometres.
    EXPECT_FALSE(HPGL_in_Mikrometer(std::string(400, '9')));
    EXPECT_FALSE(HPGL_in_Mikrometer(std::string(307, '9')));
    EXPECT_EQ(HPGL_in_Mikrometer("0." + std::string(400, '0') + "1"), 0);
}
