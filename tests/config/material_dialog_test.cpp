#include "config/material_dialog.h"

#include "config/maschinendaten.h"
#include "support/pruefstand.h"
#include "support/textzeilen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace {

using Antwort = Bedienung::Antwort;

// A block that differs from the defaults in every field.
struct Materialdialog : ::testing::Test {
    Pruefstand p;
    Materialdaten& m = p.z.Konfig.Material;
    void SetUp() override { m = {12.5, 1000, 480, 640, 3}; }
};

} // namespace

TEST_F(Materialdialog, ZeigtDieWerteInDerDialogform)
{
    EXPECT_EQ(Material_Dialog_laden(p.z), (Materialfelder{"12,5", "480", "1000", "3", "640"}));
}

// Yes: the values, the changed job, the file with 750 on its sixth line.
TEST_F(Materialdialog, JaUebernimmtUndSchreibtDieDatei)
{
    p.bed.antworten = {Antwort::Ja};
    const Dialogausgang aus = Material_Ok(p.k, {"60,25", "480", "1000", "3", "750"});
    EXPECT_TRUE(aus.Schliessen);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    const auto& frage = p.bed.meldungen[0];
    EXPECT_EQ(frage.text, "Material- und Maschinen Daten ändern ?");
    EXPECT_EQ(frage.titel, "Daten ändern");
    EXPECT_EQ(frage.knoepfe, Bedienung::Knoepfe::JaNeinAbbrechen);
    EXPECT_EQ(frage.symbol, Bedienung::Symbol::Frage);
    EXPECT_EQ(m, (Materialdaten{60.25, 1000, 480, 750, 3}));
    EXPECT_TRUE(p.z.Kontur.Daten_geaendert);
    const auto zeilen = Zeilen(p.Lesen(Materialdaten_Datei));
    ASSERT_EQ(zeilen.size(), 7u);
    EXPECT_EQ(zeilen[1], " 60.25 \r");
    EXPECT_EQ(zeilen[5], " 750 \r");
    EXPECT_EQ(zeilen[6], " 3 \r");
}

// No closes without a change, Cancel keeps the dialog open; neither writes.
TEST_F(Materialdialog, NeinUndAbbrechenAendernNichts)
{
    const Materialdaten vorher = m;
    const std::pair<Antwort, bool> faelle[] = {{Antwort::Nein, true}, {Antwort::Abbrechen, false}};
    for (const auto& [antwort, schliessen] : faelle) {
        p.bed.antworten = {antwort};
        const Dialogausgang aus = Material_Ok(p.k, {"1", "2", "3", "4", "750"});
        EXPECT_EQ(aus.Schliessen, schliessen);
        EXPECT_EQ(aus.Feld, -1);
        EXPECT_EQ(m, vorher);
        EXPECT_FALSE(p.z.Kontur.Daten_geaendert);
        EXPECT_FALSE(std::filesystem::exists(p.Pfad(Materialdaten_Datei)));
    }
}

// The real fields read a decimal comma; the integer fields take the number
// before a comma, rounded. An empty box or no number reads as 0, which only
// the distance to the block may be.
TEST_F(Materialdialog, UmwandlungDerFelder)
{
    struct Fall {
        Materialfelder text;
        Materialdaten erwartet;  // Blockhoehe, Blockbreite, Blocklaenge, Schlittenabstand, Materiallage
    };
    const Fall faelle[] = {
        {{"1,5", ",25", "7,5", "12,5", "12,9"}, {1.5, 7.5, 0.25, 12, 12}},
        {{"3,5mm", "1.5", "2", "-", "5,5"}, {3.5, 2, 1, 5, 0}},
        {{"10000", "10000", "10000", "10000", "10000"}, {10000, 10000, 10000, 10000, 10000}},
    };
    for (const Fall& f : faelle) {
        p.bed.antworten = {Antwort::Ja};
        EXPECT_TRUE(Material_Ok(p.k, f.text).Schliessen);
        EXPECT_EQ(m, f.erwartet) << f.text[0] << " " << f.text[1] << " " << f.text[3];
    }
}

TEST_F(Materialdialog, SchliessenZeichnetDieKonturansicht)
{
    Material_Dialog_schliessen(p.k);
    EXPECT_EQ(p.anz.bilder, 1);
}
