#include "app/programmstart.h"

#include "config/maschinendaten.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

namespace {

using Schreib = std::vector<std::pair<int, int>>;

std::string Parameterdatei(const std::string& inversion, int signalform, int portadresse)
{
    return "PIN 1 PIN 16 PIN17\r\n" + inversion + "Form der Signalausgabe\r\n " + std::to_string(signalform) +
           " \r\nPort Adresse\r\n " + std::to_string(portadresse) + " \r\n";
}

} // namespace

TEST(Programmstart, ErsterStartInLeeremVerzeichnis)
{
    Pruefstand p;
    Programmstart(p.k);
    const std::vector<std::string> titel{"Daten Fehlen", "Daten Eintragen", "Fehler"};
    EXPECT_EQ(p.bed.Titel(), titel);
    EXPECT_EQ(p.bed.meldungen[0].text, "Ausgabe wurde auf Industriestandart vorbesetzt");
    for (const char* datei : {Portbelegung_Datei, Maschinendaten_Datei, Materialdaten_Datei})
        EXPECT_FALSE(p.Lesen(datei).empty()) << datei;
    EXPECT_EQ(p.Schreibvorgaenge(), (Schreib{{888, 0}, {890, 0}}));
    EXPECT_EQ(p.z.Kontur.Aktuelle_Seite, 3);
    EXPECT_EQ(p.z.Bewegung.Geschwindigkeitsfaktor, 1);
    EXPECT_TRUE(p.z.Bewegung.Parallel_fahren);
    EXPECT_FALSE(p.z.Ansicht.Init_sichtbar);

    // The second start finds everything in place and says nothing.
    Pruefstand q;
    q.z.Konfig.Verzeichnis = p.z.Konfig.Verzeichnis;
    Programmstart(q.k);
    EXPECT_TRUE(q.bed.meldungen.empty());
}

TEST(Programmstart, SteuerbyteFolgtDenInversionen)
{
    const std::pair<const char*, int> faelle[] = {
        {" 0 \r\n 0 \r\n 0 \r\n", 0}, {" 1 \r\n 0 \r\n 0 \r\n", 1}, {" 0 \r\n 1 \r\n 0 \r\n", 4},
        {" 0 \r\n 0 \r\n 1 \r\n", 8}, {" 1 \r\n 1 \r\n 1 \r\n", 13}, {" 1 \r\n 0 \r\n 7 \r\n", 9},
    };
    for (const auto& [inversion, byte] : faelle) {
        Pruefstand p;
        p.Schreiben(Maschinendaten_Datei, Parameterdatei(inversion, 0, 632));
        Programmstart(p.k);
        EXPECT_EQ(p.Schreibvorgaenge(), (Schreib{{632, 0}, {634, byte}})) << inversion;
    }
}

TEST(Programmstart, UnipolareMotorenWerdenStromlos)
{
    Pruefstand p;
    p.Schreiben(Maschinendaten_Datei, Parameterdatei(" 0 \r\n 0 \r\n 0 \r\n", 1, 888));
    Programmstart(p.k);
    EXPECT_TRUE(p.z.Ansicht.Init_sichtbar);
    EXPECT_EQ(p.Schreibvorgaenge(), (Schreib{{888, 0}, {890, 0}, {888, 16}, {888, 0}, {888, 32}, {888, 0},
                                             {888, 64}, {888, 0}, {888, 128}, {888, 0}}));
}

TEST(Programmende, DrahtGehtAus)
{
    Pruefstand p;
    p.Schreiben(Maschinendaten_Datei, Parameterdatei(" 1 \r\n 0 \r\n 0 \r\n", 0, 888));
    Programmstart(p.k);
    p.z.Port.Draht_an = 1;
    p.port.Spur_leeren();
    Programmende(p.k);
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    // Wire inversion set: logical off is the active level.
    EXPECT_EQ(p.Schreibvorgaenge(), (Schreib{{890, 1}}));
}
