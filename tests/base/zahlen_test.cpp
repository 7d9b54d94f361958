/*
 * Checks the number helpers in zahl: how values are written for files, configuration lines and
 * dialogs, how texts are read leniently, strictly, with a comma or with infinities and NaN, and
 * how halves round. Written texts must read back to the same text, and a German locale must change
 * none of it.
 */
#include "base/zahlen.h"

#include "support/gebietsschema.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <limits>

using namespace zahl;

TEST(Zahlentext, DateiformDerTabellen)
{
    // Text writes a period and at most 15 significant digits, so 0.1 + 0.2 gives 0.3 because the
    // stored error lies past the fifteenth digit. Fifteen-digit integers stay plain, while 1e15
    // and above take an exponent; 0.0001 stays plain, while 0.00001 becomes 1E-05. Negative zero
    // loses its sign.
    const std::pair<double, const char*> faelle[] = {
        {0, "0"},           {-0.0, "0"},           {50, "50"},
        {-3.5, "-3.5"},     {0.5, "0.5"},          {-0.25, "-0.25"},
        {0.019, "0.019"},   {1234.5, "1234.5"},    {0.0001, "0.0001"},
        {0.00001, "1E-05"}, {-0.0000123, "-1.23E-05"}, {1e15, "1E+15"},
        {999999999999999, "999999999999999"}, {1.5e20, "1.5E+20"},
        {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"},
        {123456789.123456789, "123456789.123457"}, {1e-300, "1E-300"},
        {0.1 + 0.2, "0.3"}, {100, "100"}, {1e14, "100000000000000"},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(Text(wert), text) << wert;
}

TEST(Zahlentext, SchnittdateiUndKonfigurationszeilen)
{
    // Dateizahl puts a space where a minus would stand and another after, so -0 writes as ' 0 '.
    // Ini_Zahl drops the leading zero, Ini_Text has no trailing space, and Dialogtext uses a
    // comma.
    EXPECT_EQ(Dateizahl(50), " 50 ");
    EXPECT_EQ(Dateizahl(-3.5), "-3.5 ");
    EXPECT_EQ(Dateizahl(-0.0), " 0 ");
    EXPECT_EQ(Ini_Ganzzahl(250), " 250 ");
    EXPECT_EQ(Ini_Ganzzahl(-5), "-5 ");
    EXPECT_EQ(Ini_Zahl(0.5), " .5 ");
    EXPECT_EQ(Ini_Zahl(-0.5), "-.5 ");
    EXPECT_EQ(Ini_Zahl(600), " 600 ");
    EXPECT_EQ(Ini_Text(1.25), " 1.25");
    EXPECT_EQ(Ini_Text(1000000), " 1000000");
    EXPECT_EQ(Ini_Text(0.00001), " 1E-05");
    EXPECT_EQ(Dialogtext(1.25), "1,25");
    EXPECT_EQ(Dialogtext(0.5), "0,5");
    EXPECT_EQ(Dialogtext(-3), "-3");
    // Tausendstel_Text reads its integer as thousandths, so 5 gives 0.005. Dauer_Text splits
    // seconds: 36061 is 10·3600 + 60 + 1.
    EXPECT_EQ(Tausendstel_Text(1234567), "1234.567");
    EXPECT_EQ(Tausendstel_Text(5), "0.005");
    EXPECT_EQ(Dauer_Text(75), "00:01:15");
    EXPECT_EQ(Dauer_Text(0), "00:00:00");
    EXPECT_EQ(Dauer_Text(36061), "10:01:01");
    // Past a day the hours count on.
    EXPECT_EQ(Dauer_Text(90001), "25:00:01");
    EXPECT_EQ(Dauer_Text(360000), "100:00:00");
}

namespace {

} // namespace

TEST(Zahlentext, GebietsschemaAendertNichts)
{
    const char* alt = std::setlocale(LC_ALL, nullptr);
    // setlocale with a null pointer returns a string that a later call may overwrite, so it is
    // copied first.
    const std::string sicherung = alt ? alt : "C";
    if (!Deutsches_Gebietsschema())
        GTEST_SKIP() << "kein deutsches Gebietsschema verfügbar (localedef fehlt?)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "das Gebietsschema wirkt nicht";
    EXPECT_EQ(Text(1234.5), "1234.5");
    EXPECT_EQ(Dateizahl(-0.25), "-0.25 ");
    EXPECT_EQ(Ini_Zahl(0.5), " .5 ");
    EXPECT_EQ(Nachsichtig("1.5").value(), 1.5);
    EXPECT_EQ(Streng("2.25").value(), 2.25);
    // Restores the saved locale so that later tests run under it.
    std::setlocale(LC_ALL, sicherung.c_str());
}

TEST(Zahlenlesen, Nachsichtig)
{
    // Nachsichtig skips spaces anywhere ('1 2 3' is 123) and takes an exponent and a plus. It
    // stops at the first other character, so '1,5' is 1 and '2e' is 2. Text without digits reads
    // as 0, and so does an underflow.
    const std::pair<const char*, double> faelle[] = {
        {" 250 ", 250}, {"1.25", 1.25}, {".5", 0.5}, {"-.5", -0.5}, {"5.", 5},
        {"abc", 0},     {"", 0},        {"12abc", 12}, {"1 2 3", 123}, {"- 4", -4},
        {"1e3", 1000},  {"1E-2", 0.01}, {"2e", 2},   {"+7", 7},     {"1,5", 1},
        {"1.2.3", 1.2}, {"1e-400", 0},  {"-", 0},
    };
    for (const auto& [text, wert] : faelle) {
        const auto v = Nachsichtig(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_EQ(*v, wert) << text;
    }
    EXPECT_FALSE(Nachsichtig("1e999").has_value());
    // Komma_Nachsichtig takes the comma as its decimal sign and stops at a period.
    EXPECT_EQ(Komma_Nachsichtig("12,5").value(), 12.5);
    EXPECT_EQ(Komma_Nachsichtig("12.5").value(), 12);
}

TEST(Zahlenlesen, GanzzahlenRundenZurGeradenNachbarzahl)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The result must stay within
    // -32768 to 32767: 32767.5 rounds to 32768 and is refused.
    const std::pair<const char*, int> faelle[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"0.5", 0}, {"1.5", 2},
        {"32767", 32767}, {"-32768", -32768}, {"32767.4", 32767}, {"x", 0},
    };
    for (const auto& [text, wert] : faelle)
        EXPECT_EQ(Nachsichtig_Ganzzahl(text).value(), wert) << text;
    for (const char* text : {"32768", "40000", "-32769", "32767.5", "1e10"})
        EXPECT_FALSE(Nachsichtig_Ganzzahl(text).has_value()) << text;
    // -0.5 goes to its even neighbour 0, and a value just above the half rounds up.
    EXPECT_EQ(Runden_gerade(-0.5), 0);
    EXPECT_EQ(Runden_gerade(2.5000000001), 3);
}

TEST(Zahlenlesen, StrengVerlangtGenauEineZahl)
{
    // Streng allows spaces around one number with an optional exponent. It refuses empty text,
    // trailing characters, a second number, a comma and an overflow; Komma_Streng wants a comma
    // instead of a period.
    EXPECT_EQ(Streng("  600 ").value(), 600);
    EXPECT_EQ(Streng("-1.5e2").value(), -150);
    EXPECT_EQ(Streng(".5").value(), 0.5);
    for (const char* text : {"", "  ", "abc", "12abc", "1 2", "1,5", "-", "1e999", "."})
        EXPECT_FALSE(Streng(text).has_value()) << text;
    EXPECT_EQ(Streng_Ganzzahl(" 128 ").value(), 128);
    EXPECT_FALSE(Streng_Ganzzahl("40000").has_value());
    EXPECT_EQ(Komma_Streng("1,25").value(), 1.25);
    EXPECT_FALSE(Komma_Streng("1.25").has_value());
}

TEST(Zahlenlesen, TextformUndLesenSindUmkehrbar)
{
    for (double v : {1234.5, -0.001, 0.1, 1e-7, 123456.789, -98765.4321, 1e20})
        EXPECT_EQ(Nachsichtig(Text(v)).value(), v) << v;
}

TEST(Zahlenlesen, JederGeschriebeneTextLiestSichWieder)
{
    // At the ends of the double range 15 digits may round past what a double
    // holds; what is written must still read, and write again the same.
    const double max = std::numeric_limits<double>::max();
    const double min = std::numeric_limits<double>::denorm_min();
    for (double v : {max, -max, std::nextafter(max, 0.0), 1.797693134862315e308, 1.79769313486231e308,
                     std::numeric_limits<double>::min(), min, -min, 4.9406564584124654e-324}) {
        const auto gelesen = Streng(Text(v));
        ASSERT_TRUE(gelesen.has_value()) << Text(v);
        EXPECT_EQ(Text(*gelesen), Text(v));
    }
    // Rounded to 15 digits, max would be 1.79769313486232E+308, above what a double holds; the
    // expected text is the lower neighbour, which reads back.
    EXPECT_EQ(Text(max), "1.79769313486231E+308");
    EXPECT_EQ(Text(-max), "-1.79769313486231E+308");
    EXPECT_EQ(Text(1.79769313486231e308), "1.79769313486231E+308");
}

TEST(Zahlenrunden, VierStellen)
{
    // 2.675 is held a little below the half and gives 2.67, while 0.125 is an exact half and goes
    // to the even 0.12.
    EXPECT_EQ(Runden_Stellen(33.33333333, 4), 33.3333);
    EXPECT_EQ(Runden_Stellen(66.66666666, 4), 66.6667);
    EXPECT_EQ(Runden_Stellen(2.675, 2), 2.67);
    EXPECT_EQ(Runden_Stellen(0.125, 2), 0.12);
    EXPECT_EQ(Runden_Stellen(100, 4), 100);
}

TEST(Zahlentext, HoechstensVierStellenOhneExponent)
{
    // Text_hoechstens writes at most the given number of decimals, never an exponent, and drops
    // trailing zeros. Anything that rounds to zero shows as 0 without a sign.
    const std::pair<double, const char*> faelle[] = {
        {0, "0"}, {-0.0, "0"}, {12.5, "12.5"}, {55, "55"}, {-3.25, "-3.25"},
        {1.23456, "1.2346"}, {-1.23456, "-1.2346"}, {0.00004, "0"}, {-0.00004, "0"},
        {0.00005, "0.0001"},  // stored a little above the half
        {0.03125, "0.0312"},  // an exact half goes to the even neighbour
        {0.09375, "0.0938"}, {2.99999, "3"}, {1e-20, "0"}, {1e20, "100000000000000000000"},
        {123456.789, "123456.789"}, {0.1 + 0.2, "0.3"},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(Text_hoechstens(wert, 4), text) << wert;
    // 2.5 to no places is an exact half and gives 2, and NaN writes as 0.
    EXPECT_EQ(Text_hoechstens(2.5, 0), "2");
    EXPECT_EQ(Text_hoechstens(std::nan(""), 4), "0");
}

TEST(Zifferntaste, Filter)
{
    // Digits and minus pass, a period becomes a comma, code 8 passes unchanged, and 13, plus and
    // letters give 0.
    EXPECT_EQ(Zifferntaste_filtern('7'), '7');
    EXPECT_EQ(Zifferntaste_filtern(8), 8);
    EXPECT_EQ(Zifferntaste_filtern('-'), '-');
    EXPECT_EQ(Zifferntaste_filtern('.'), ',');
    EXPECT_EQ(Zifferntaste_filtern(','), ',');
    EXPECT_EQ(Zifferntaste_filtern('a'), 0);
    EXPECT_EQ(Zifferntaste_filtern(13), 0);
    EXPECT_EQ(Zifferntaste_filtern('+'), 0);
}

TEST(Zahlenlesen, KoordinatenMitSonderwerten)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Works like Streng, but inf, Infinity and nan are taken in any case, and an overflow gives an
    // infinity instead of no value.
    const std::pair<const char*, double> zahlen[] = {
        {" 1.0000 ", 1},   {"-0.00126", -0.00126}, {"5e-4", 0.0005}, {"+0.5", 0.5},
        {"inf", inf},      {"-Infinity", -inf},    {"1e400", inf},   {"-1e400", -inf},
    };
    for (const auto& [text, wert] : zahlen)
        EXPECT_EQ(Streng_mit_Sonderwerten(text).value(), wert) << text;
    for (const char* text : {"nan", "-NaN", " NAN"})
        EXPECT_TRUE(std::isnan(Streng_mit_Sonderwerten(text).value())) << text;
    for (const char* text : {"", "x", "1.0.0", "0,5", "nanx", "infinit", "1 2"})
        EXPECT_FALSE(Streng_mit_Sonderwerten(text).has_value()) << text;
}
