#include "contour/zuletzt_geoeffnet.h"

#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <filesystem>

using Liste = std::vector<std::string>;

// Newest first, each file once, eight at most, kept across runs in the
// configuration folder.
TEST(Zuletzt, NeuesteZuerstHoechstensAcht)
{
    Pruefstand p;
    EXPECT_EQ(Zuletzt_lesen(p.k), Liste{});
    for (int i = 1; i <= 10; ++i)
        Zuletzt_merken(p.k, "/a/" + std::to_string(i) + ".sto");
    EXPECT_EQ(Zuletzt_merken(p.k, "/a/5.sto"),
              (Liste{"/a/5.sto", "/a/10.sto", "/a/9.sto", "/a/8.sto", "/a/7.sto", "/a/6.sto", "/a/4.sto", "/a/3.sto"}));
    Pruefstand neu;
    neu.z.Konfig.Verzeichnis = p.z.Konfig.Verzeichnis;
    EXPECT_EQ(Zuletzt_lesen(neu.k).front(), "/a/5.sto");
    EXPECT_EQ(Zuletzt_lesen(neu.k).size(), 8u);
    EXPECT_EQ(Zuletzt_entfernen(neu.k, "/a/9.sto").size(), 7u);
    EXPECT_EQ(Zuletzt_lesen(p.k)[2], "/a/8.sto");
    EXPECT_TRUE(p.bed.meldungen.empty());
}

// A file edited by hand: blank lines, CR LF, doubles and surplus lines do
// no harm; a name with a line break is not taken.
TEST(Zuletzt, NachsichtigBeimLesen)
{
    Pruefstand p;
    std::string text = "\r\n/x/eins.sto\r\n\n/x/zwei.sto\n/x/eins.sto\n";
    for (int i = 0; i < 12; ++i)
        text += "/y/" + std::to_string(i) + "\n";
    p.Schreiben(Zuletzt_Datei, text);
    const Liste l = Zuletzt_lesen(p.k);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], "/x/eins.sto");
    EXPECT_EQ(l[1], "/x/zwei.sto");
    EXPECT_EQ(Zuletzt_merken(p.k, "/z/a\nb.sto"), l);
}

// The list cannot be written: said once, the program goes on.
TEST(Zuletzt, SchreibfehlerWirdGemeldet)
{
    Pruefstand p;
    std::filesystem::create_directory(p.Pfad(Zuletzt_Datei));
    Zuletzt_merken(p.k, "/a/b.sto");
    EXPECT_EQ(p.bed.meldungen.size(), 1u);
}
