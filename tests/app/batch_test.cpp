#include "config/maschinendaten.h"
#include "support/programmlauf.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

TEST(Batch, StartupInLeeremVerzeichnis)
{
    Pruefstand p;
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "startup", p.Pfad("spur.txt")});
    EXPECT_EQ(lauf.status, 1);  // "Maschinendaten fehlen" is titled "Fehler"
    EXPECT_EQ(lauf.fehlerausgabe,
              "Daten Fehlen: Ausgabe wurde auf Industriestandart vorbesetzt\n"
              "Daten Eintragen: ! Achtung ! | die festen Maschinen Daten fehlen | Bitte Einstellen\n"
              "Fehler: Maschinendaten fehlen  |  Bitte neu einstellen | Datei nicht gefunden\n");
    EXPECT_EQ(p.Lesen("spur.txt"), "888 0 0.000\n890 0 0.000\n");
    EXPECT_EQ(p.Lesen(Materialdaten_Datei),
              "Abmasse des Materiales :\r\n 50 \r\n 1000 \r\n 500 \r\n"
              "Schlitten abstand zueinander und Mateial lage\r\n 600 \r\n 50 \r\n");

    const auto zweiter = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "startup", p.Pfad("spur2.txt")});
    EXPECT_EQ(zweiter.status, 0);
    EXPECT_EQ(zweiter.fehlerausgabe, "");
}

TEST(Batch, Aufruffehler)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"startup"}, {"gibtsnicht"}, {"--config"}, {"--status", "300", "startup", "x"}})
        EXPECT_EQ(Ausfuehren(KELVARO_BATCH, args).status, 2);
}
