#include "config/material_dialog.h"
#include "config/schnittfuge_datei.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <filesystem>

using Antwort = Bedienung::Antwort;

// What the file says, and how many complaints a wrong line brings; a wrong
// value keeps its default, the rest of the file still counts.
TEST(Schnittfugendatei, Lesen)
{
    const struct {
        const char* inhalt;
        Schnittfuge erwartet;
        size_t meldungen;
    } faelle[] = {
        {"Schnittfuge_links=0.8\r\nSchnittfuge_rechts=1.25\r\nOffene_Kontur=rechts\r\n", {{0.8, 1.25}, Fugenseite::Rechts}, 0},
        {"; Kommentar\n[Abschnitt]\n\n  Schnittfuge_rechts = 2 \nUnbekannt=x\n", {{0, 2}, Fugenseite::Links}, 0},
        {"Schnittfuge_links=-1\nSchnittfuge_rechts=1,5\nOffene_Kontur=oben\n", {{0, 0}, Fugenseite::Links}, 3},
        {"Schnittfuge_links=\nSchnittfuge_rechts=1\n", {{0, 1}, Fugenseite::Links}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        Pruefstand p;
        p.z.Konfig.Fuge.Breite = {9, 9};
        p.Schreiben(Schnittfuge_Datei, f.inhalt);
        Schnittfuge_lesen(p.k);
        EXPECT_EQ(p.z.Konfig.Fuge, f.erwartet);
        EXPECT_EQ(p.bed.meldungen.size(), f.meldungen);
    }
}

TEST(Schnittfugendatei, FehltSieGeltenStillDieVorgaben)
{
    Pruefstand p;
    p.z.Konfig.Fuge.Breite = {9, 9};
    Schnittfuge_lesen(p.k);
    EXPECT_EQ(p.z.Konfig.Fuge, Schnittfuge{});
    EXPECT_TRUE(p.bed.meldungen.empty());
}

// Written and read back; with the defaults no file appears, but an existing
// one is brought back to them.
TEST(Schnittfugendatei, SchreibenUndZuruecklesen)
{
    Pruefstand p;
    Schnittfuge_schreiben(p.k);
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Schnittfuge_Datei)));

    const Schnittfuge gesetzt{{0.75, 1.5}, Fugenseite::Rechts};
    p.z.Konfig.Fuge = gesetzt;
    Schnittfuge_schreiben(p.k);
    p.z.Konfig.Fuge = {};
    Schnittfuge_lesen(p.k);
    EXPECT_EQ(p.z.Konfig.Fuge, gesetzt);

    p.z.Konfig.Fuge = {};
    Schnittfuge_schreiben(p.k);
    p.z.Konfig.Fuge = gesetzt;
    Schnittfuge_lesen(p.k);
    EXPECT_EQ(p.z.Konfig.Fuge, Schnittfuge{});
    EXPECT_TRUE(p.bed.meldungen.empty());
}

// The material dialog: Yes takes the kerf over and writes its file; a
// negative width is refused before anything is stored.
TEST(Schnittfugendatei, MaterialdialogUebernimmtDieFuge)
{
    Pruefstand p;
    const Materialfelder material = Material_Dialog_laden(p.z);
    EXPECT_EQ(Fuge_Dialog_laden(p.z), (Fugenfelder{{"0", "0"}, Fugenseite::Links}));

    p.bed.antworten = {Antwort::Ja};
    Dialogausgang aus = Material_Ok(p.k, material, {{"-0,5", "1"}, Fugenseite::Rechts});
    EXPECT_FALSE(aus.Schliessen);
    EXPECT_EQ(aus.Feld, Fugenfeld_links);
    EXPECT_EQ(p.z.Konfig.Fuge, Schnittfuge{});
    EXPECT_FALSE(std::filesystem::exists(p.Pfad(Schnittfuge_Datei)));

    p.bed.antworten = {Antwort::Ja};
    aus = Material_Ok(p.k, material, {{"0,5", "1,2"}, Fugenseite::Rechts});
    EXPECT_TRUE(aus.Schliessen);
    EXPECT_EQ(p.z.Konfig.Fuge, (Schnittfuge{{0.5, 1.2}, Fugenseite::Rechts}));
    EXPECT_EQ(p.Lesen(Schnittfuge_Datei),
              "; Schnittfuge je Blockseite in mm (0 = aus)\r\nSchnittfuge_links=0.5\r\nSchnittfuge_rechts=1.2\r\n"
              "; Seite offener Konturen, in Schneiderichtung gesehen: links oder rechts\r\nOffene_Kontur=rechts\r\n");
    EXPECT_EQ(Fuge_Dialog_laden(p.z), (Fugenfelder{{"0,5", "1,2"}, Fugenseite::Rechts}));
}
