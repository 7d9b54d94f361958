#include "motion/grbl_bericht.h"
#include "motion/grbl_meldungen.h"

#include <gtest/gtest.h>

TEST(Grbl_Bericht, LiestDieFelderDesStatusberichts)
{
    const auto b = Grbl_Bericht_lesen("<Hold:0|MPos:1.000,-2.500,3.125,0.000|Bf:12,87|FS:300,1000|WCO:0.000,1.000,"
                                      "0.000,2.000|Ov:150,100,100|A:SF>\r");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Zustand, "Hold:0");
    EXPECT_EQ(b->Hauptzustand(), "Hold");
    EXPECT_EQ(b->MPos, (Grbl_Achsen{1, -2.5, 3.125, 0}));
    EXPECT_EQ(b->WCO, (Grbl_Achsen{0, 1, 0, 2}));
    EXPECT_FALSE(b->WPos);
    EXPECT_EQ(b->Bf_Bloecke, 12);
    EXPECT_EQ(b->Bf_Bytes, 87);
    EXPECT_EQ(b->Vorschub, 300);
    EXPECT_EQ(b->Ov_Vorschub, 150);
    EXPECT_TRUE(b->Heizung_an);

    // Three axes and no optional fields: the rest stays empty.
    const auto c = Grbl_Bericht_lesen("<Idle|WPos:1.5,2.5,3.5|FS:0,0>");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->WPos, (Grbl_Achsen{1.5, 2.5, 3.5, 0}));
    EXPECT_FALSE(c->MPos || c->Bf_Bloecke || c->Ov_Vorschub);
    EXPECT_FALSE(c->Heizung_an);
    EXPECT_TRUE(Grbl_Bericht_lesen("<Idle|A:F>") && !Grbl_Bericht_lesen("<Idle|A:F>")->Heizung_an);

    for (const char* kein : {"ok", "<>", "<Idle|MPos:1,x,3,4>", "<Run|Bf:a,1>", "Idle|MPos:0,0,0,0", "<Idle",
                             "<Idle|Ov:3e89,100,100>", "<Idle|Bf:15,99999999999>", "<Idle|Bf:1.5,128>"})
        EXPECT_FALSE(Grbl_Bericht_lesen(kein)) << kein;
}

TEST(Grbl_Meldungen, NenntBekannteUndUnbekannteNummern)
{
    EXPECT_EQ(Grbl_Fehlertext(22), "Kein Vorschub gesetzt.");
    EXPECT_EQ(Grbl_Alarmtext(2).rfind("Das Ziel liegt außerhalb des Verfahrwegs", 0), 0u);
    EXPECT_EQ(Grbl_Fehlertext(38), "Die Werkzeugnummer ist größer als erlaubt.");
    EXPECT_EQ(Grbl_Fehlertext(79), "Unbekannte Fehlernummer 79.");
    EXPECT_EQ(Grbl_Alarmtext(14), "Unbekannte Alarmnummer 14.");
}
