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

// The speed model and the settings beside it: read, written only when used,
// read back; a model that cannot be used is said at once, naming the file
// and the key, stays chosen and refuses every job until mended.
TEST(Schnittfugendatei, FugenmodellUndVorheizen)
{
    Pruefstand p;
    p.Schreiben(Schnittfuge_Datei, "Fugenmodell=Geschwindigkeit\r\nMesspunkte=40:1.5;80:1;160:0.75\r\n"
                                   "Vorheizen=4.5\r\nVorschubregel=genau\r\nDrahtdehnung_max=3\r\n");
    Schnittfuge_lesen(p.k);
    const Schnittfuge& f = p.z.Konfig.Fuge;
    EXPECT_EQ(f.Modell, Fugenart::Geschwindigkeit);
    EXPECT_EQ(f.Messpunkte, (std::vector<Messpunkt>{{40, 1.5}, {80, 1}, {160, 0.75}}));
    EXPECT_EQ(f.Vorheizen, 4.5);
    EXPECT_EQ(f.Regel, Vorschubregel::Genau);
    EXPECT_EQ(f.Drahtdehnung_max, 3);
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_FALSE(Fugenmodell_fehler(p.z));
    ASSERT_TRUE(Fugenkurve_in_Kraft(p.z));

    const Schnittfuge gelesen = f;
    Schnittfuge_schreiben(p.k);
    p.z.Konfig.Fuge = {};
    Schnittfuge_lesen(p.k);
    EXPECT_EQ(p.z.Konfig.Fuge, gelesen);

    const struct {
        const char* inhalt;
        const char* grund;
    } falsch[] = {
        {"Fugenmodell=Geschwindigkeit\r\n", "weniger als zwei verschiedene"},
        {"Fugenmodell=Geschwindigkeit\r\nMesspunkte=40:1,5;80:1\r\n", "kein Messpunkt"},
        {"Fugenmodell=Geschwindigkeit\r\nMesspunkte=40:-0.5;80:2\r\n", "negativ"},
    };
    for (const auto& x : falsch) {
        SCOPED_TRACE(x.inhalt);
        Pruefstand q;
        q.Schreiben(Schnittfuge_Datei, x.inhalt);
        Schnittfuge_lesen(q.k);
        ASSERT_EQ(q.bed.meldungen.size(), 1u);
        const std::string& text = q.bed.meldungen[0].text;
        EXPECT_NE(text.find(q.Pfad(Schnittfuge_Datei) + " ist Messpunkte unbrauchbar"), std::string::npos) << text;
        EXPECT_NE(text.find(x.grund), std::string::npos) << text;
        EXPECT_EQ(q.z.Konfig.Fuge.Modell, Fugenart::Geschwindigkeit);
        EXPECT_TRUE(Fugenmodell_fehler(q.z));
        EXPECT_FALSE(Fugenkurve_in_Kraft(q.z));
        EXPECT_EQ(q.z.Konfig.Ersetzt_durch_Vorgaben, std::vector<std::string>{Schnittfuge_Datei});
    }
    // The fixed kerf does not look at the points.
    Pruefstand r;
    r.Schreiben(Schnittfuge_Datei, "Fugenmodell=fest\r\nMesspunkte=40:0.1;80:2\r\nVorheizen=-1\r\n");
    Schnittfuge_lesen(r.k);
    EXPECT_EQ(r.bed.meldungen.size(), 1u);  // Vorheizen only
    EXPECT_FALSE(Fugenmodell_fehler(r.z));
    EXPECT_EQ(r.z.Konfig.Fuge.Vorheizen, 0);
}

// The dialog's table with decimal commas; a table that gives no model is
// refused before anything is stored.
TEST(Schnittfugendatei, MaterialdialogUebernimmtDasFugenmodell)
{
    Pruefstand p;
    const Materialfelder material = Material_Dialog_laden(p.z);
    Fugenfelder fuge = Fuge_Dialog_laden(p.z);
    fuge.Modell = Fugenart::Geschwindigkeit;
    fuge.Messpunkte = {{"40", "-0,5"}, {"80", "2"}};
    p.bed.antworten = {Antwort::Ja};
    Dialogausgang aus = Material_Ok(p.k, material, fuge);
    EXPECT_EQ(aus.Feld, Fugenfeld_Messpunkte);
    EXPECT_EQ(p.z.Konfig.Fuge, Schnittfuge{});

    fuge.Messpunkte = {{"40", "1,5"}, {"", ""}, {"80", "1"}};
    fuge.Vorschub_genau = true;
    p.bed.antworten = {Antwort::Ja};
    aus = Material_Ok(p.k, material, fuge);
    EXPECT_TRUE(aus.Schliessen);
    EXPECT_EQ(p.z.Konfig.Fuge.Modell, Fugenart::Geschwindigkeit);
    EXPECT_EQ(p.z.Konfig.Fuge.Messpunkte, (std::vector<Messpunkt>{{40, 1.5}, {80, 1}}));
    EXPECT_EQ(p.z.Konfig.Fuge.Regel, Vorschubregel::Genau);
    EXPECT_EQ(p.Lesen(Schnittfuge_Datei),
              "; Schnittfuge je Blockseite in mm (0 = aus)\r\nSchnittfuge_links=0\r\nSchnittfuge_rechts=0\r\n"
              "; Seite offener Konturen, in Schneiderichtung gesehen: links oder rechts\r\nOffene_Kontur=links\r\n"
              "; Fuge fest oder nach Geschwindigkeit; Messpunkte GESCHWINDIGKEIT:FUGE in mm/min:mm\r\n"
              "Fugenmodell=Geschwindigkeit\r\nMesspunkte=40:1.5;80:1\r\n"
              "; Vorschub des führenden Schlittens: wie_bisher oder genau\r\nVorschubregel=genau\r\n");
    fuge.Messpunkte = {{"40", "1,5"}, {"80", "1"}};
    EXPECT_EQ(Fuge_Dialog_laden(p.z), fuge);
}

// The pre-heat and the wire length change from the dialog, in their ranges;
// a number out of range names its field and stores nothing.
TEST(Schnittfugendatei, MaterialdialogUebernimmtVorheizenUndDrahtdehnung)
{
    Pruefstand p;
    const Materialfelder material = Material_Dialog_laden(p.z);
    Fugenfelder fuge = Fuge_Dialog_laden(p.z);
    EXPECT_EQ(fuge.Vorheizen, "0");
    EXPECT_EQ(fuge.Drahtdehnung_max, "2");
    const struct {
        const char* vorheizen;
        const char* dehnung;
        int feld;
        const char* meldung;
    } falsch[] = {
        {"3601", "2", Fugenfeld_Vorheizen, "Vorheizen: bitte eine Zahl von 0 bis 3600 eingeben."},
        {"4 s", "2", Fugenfeld_Vorheizen, "Vorheizen: bitte eine Zahl von 0 bis 3600 eingeben."},
        {"0", "0", Fugenfeld_Drahtdehnung, "Drahtdehnung höchstens: bitte eine Zahl über 0 bis 1000 eingeben."},
    };
    for (const auto& f : falsch) {
        fuge.Vorheizen = f.vorheizen;
        fuge.Drahtdehnung_max = f.dehnung;
        p.bed.meldungen.clear();
        p.bed.antworten = {Antwort::Ja};
        EXPECT_EQ(Material_Ok(p.k, material, fuge).Feld, f.feld) << f.vorheizen;
        ASSERT_EQ(p.bed.meldungen.size(), 2u);
        EXPECT_EQ(p.bed.meldungen[1].text, f.meldung);
        EXPECT_EQ(p.z.Konfig.Fuge, Schnittfuge{});
    }
    fuge.Vorheizen = "2,5";
    fuge.Drahtdehnung_max = "3";
    p.bed.antworten = {Antwort::Ja};
    EXPECT_TRUE(Material_Ok(p.k, material, fuge).Schliessen);
    EXPECT_EQ(p.z.Konfig.Fuge.Vorheizen, 2.5);
    EXPECT_EQ(p.z.Konfig.Fuge.Drahtdehnung_max, 3);
    const std::string datei = p.Lesen(Schnittfuge_Datei);
    EXPECT_NE(datei.find("\r\nVorheizen=2.5\r\n"), std::string::npos) << datei;
    EXPECT_NE(datei.find("\r\nDrahtdehnung_max=3\r\n"), std::string::npos) << datei;
    EXPECT_EQ(Fuge_Dialog_laden(p.z), fuge);
}

// Points the file could not read come to the dialog as written, with the
// reason; left as they are, other settings can be stored and the points
// stay in the file unchanged (the speed model still refuses jobs); mended,
// they are taken over.
TEST(Schnittfugendatei, UnlesbareMesspunkteGehenNichtVerloren)
{
    Pruefstand p;
    p.Schreiben(Schnittfuge_Datei, "Fugenmodell=Geschwindigkeit\r\nMesspunkte=40:0.5; 80:x;120\r\n");
    Schnittfuge_lesen(p.k);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    const Materialfelder material = Material_Dialog_laden(p.z);
    Fugenfelder fuge = Fuge_Dialog_laden(p.z);
    EXPECT_EQ(fuge.Messpunkte,
              (std::vector<std::array<std::string, 2>>{{"40", "0,5"}, {"80", "x"}, {"120", ""}}));
    EXPECT_NE(fuge.Messpunkte_Fehler.find("\"80:x\" ist kein Messpunkt"), std::string::npos) << fuge.Messpunkte_Fehler;

    fuge.Breite = {"0,5", "0,5"};
    p.bed.antworten = {Antwort::Ja};
    EXPECT_TRUE(Material_Ok(p.k, material, fuge).Schliessen);
    EXPECT_EQ(p.z.Konfig.Fuge.Breite[0], 0.5);
    EXPECT_NE(p.Lesen(Schnittfuge_Datei).find("\r\nFugenmodell=Geschwindigkeit\r\nMesspunkte=40:0.5; 80:x;120\r\n"),
              std::string::npos)
        << p.Lesen(Schnittfuge_Datei);
    EXPECT_TRUE(Fugenmodell_fehler(p.z));

    // Mended in the table: judged and taken over.
    fuge.Messpunkte = {{"40", "0,5"}, {"80", "0,35"}, {"120", "0,3"}};
    p.bed.antworten = {Antwort::Ja};
    EXPECT_TRUE(Material_Ok(p.k, material, fuge).Schliessen);
    EXPECT_FALSE(Fugenmodell_fehler(p.z));
    EXPECT_EQ(p.z.Konfig.Fuge.Messpunkte, (std::vector<Messpunkt>{{40, 0.5}, {80, 0.35}, {120, 0.3}}));
    EXPECT_NE(p.Lesen(Schnittfuge_Datei).find("\r\nMesspunkte=40:0.5;80:0.35;120:0.3\r\n"), std::string::npos);
}
