#include "mainwindow/bearbeitungsverlauf.h"

#include "config/maschinendaten.h"
#include "contour/dateibefehle.h"
#include "contour/punktbearbeitung.h"
#include "support/pruefstand.h"
#include "../contour/tabellen.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Verlauf : ::testing::Test {
    Pruefstand p;
    Konturzustand& c = p.z.Kontur;
    Bearbeitungsverlauf v;

    // A saved job: the history starts at the saved state.
    void SetUp() override
    {
        p.Rechteckjob_laden();
        p.bed.dateien.push_back({false, p.Pfad("job.sto")});
        ASSERT_TRUE(Speichern_unter(p.k));
        v.Beobachten(p.z);
    }
    void Tun(const std::function<void()>& befehl)
    {
        befehl();
        v.Beobachten(p.z);
    }
    std::vector<double> Xe(int seite) const { return c.Tabelle[seite].X; }
};

} // namespace

// Edits of every kind, undone one by one back to the saved state (nothing
// unsaved any more), then redone to the end (unsaved again).
TEST_F(Verlauf, ZurueckBisZumGespeichertenUndWiederVor)
{
    struct Schritt {
        const char* name;
        std::function<void()> tun;
    };
    const Schritt schritte[] = {
        {"Punkt löschen", [&] { c.Aktueller_Punkt[1] = 2; Punkt_loeschen(p.k); }},
        {"Punkt einfügen", [&] { Punkt_einfuegen(p.k); }},
        {"Zuordnung plus", [&] { c.Aktuelle_Seite = Konturseite::Links; c.Aktueller_Punkt[0] = 2; Zuordnung_plus(p.k); }},
        {"Richtung", [&] { Schneiderichtung_aendern(p.k); }},
        {"Anfang", [&] {
             // Closed first: the start moves on closed contours only.
             Konturtabelle& t = c.Tabelle[0];
             t.Zeile_einfuegen(t.Zeilen() - 1, t.X[1], t.Y[1], 0);
             Objekt_anfang_aendern(p.k);
         }},
        {"Punkt verschieben", [&] { Punkt_Position_aendern(p.k, 3, 4); }},
        {"Material", [&] { p.z.Konfig.Material.Blockhoehe = 77; }},
        {"Schnittfuge", [&] { p.z.Konfig.Fuge.Breite[0] = 0.8; }},
    };
    std::vector<Bearbeitungsstand> vorher;
    auto aufnehmen = [&] {
        Bearbeitungsstand s;
        s.Tabelle[0] = c.Tabelle[0];
        s.Tabelle[1] = c.Tabelle[1];
        s.Material = p.z.Konfig.Material;
        s.Fuge = p.z.Konfig.Fuge;
        return s;
    };
    auto gleich = [&](const Bearbeitungsstand& s, const std::string& wo) {
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(c.Tabelle[i].X, s.Tabelle[i].X) << wo;
            EXPECT_EQ(c.Tabelle[i].Y, s.Tabelle[i].Y) << wo;
            EXPECT_EQ(c.Tabelle[i].Objekt_L, s.Tabelle[i].Objekt_L) << wo;
        }
        EXPECT_EQ(p.z.Konfig.Material, s.Material) << wo;
        EXPECT_EQ(p.z.Konfig.Fuge, s.Fuge) << wo;
    };
    for (const Schritt& s : schritte) {
        vorher.push_back(aufnehmen());
        Tun([&] {
            s.tun();
            c.Daten_geaendert = true;
        });
        EXPECT_TRUE(p.bed.meldungen.empty()) << s.name << ": " << ::testing::PrintToString(p.bed.Texte());
        EXPECT_EQ(v.Schritte_zurueck(), vorher.size()) << s.name;
    }
    const Bearbeitungsstand ende = aufnehmen();
    ASSERT_EQ(v.Schritte_zurueck(), std::size(schritte));
    for (size_t i = std::size(schritte); i-- > 0;) {
        ASSERT_TRUE(v.Rueckgaengig(p.k)) << schritte[i].name;
        gleich(vorher[i], std::string("vor ") + schritte[i].name);
        EXPECT_EQ(c.Daten_geaendert, i != 0) << schritte[i].name;
    }
    EXPECT_FALSE(v.Rueckgaengig(p.k));
    // Geometry and kerf went back into their files too.
    Pruefstand neu;
    neu.z.Konfig.Verzeichnis = p.z.Konfig.Verzeichnis;
    Materialdaten_lesen(neu.k);
    EXPECT_EQ(neu.z.Konfig.Material.Blockhoehe, vorher[0].Material.Blockhoehe);

    for (size_t i = 0; i < std::size(schritte); ++i)
        ASSERT_TRUE(v.Wiederholen(p.k)) << schritte[i].name;
    EXPECT_FALSE(v.Wiederholen(p.k));
    gleich(ende, "am Ende");
    EXPECT_TRUE(c.Daten_geaendert);

    // A new change after an undo drops the steps forward.
    ASSERT_TRUE(v.Rueckgaengig(p.k));
    Tun([&] { c.Tabelle[0].X[2] += 1; });
    EXPECT_EQ(v.Schritte_vor(), 0u);
    EXPECT_FALSE(v.Wiederholen(p.k));
}

// Saved in the middle: that state counts as saved, the start no more.
TEST_F(Verlauf, GespeichertIstDerZuletztGespeicherteStand)
{
    Tun([&] { c.Tabelle[0].X[2] = 1; c.Daten_geaendert = true; });
    Tun([&] { M_speichern(p.k); });
    EXPECT_FALSE(c.Daten_geaendert);
    Tun([&] { c.Tabelle[0].X[2] = 2; c.Daten_geaendert = true; });
    ASSERT_TRUE(v.Rueckgaengig(p.k));
    EXPECT_FALSE(c.Daten_geaendert);
    ASSERT_TRUE(v.Rueckgaengig(p.k));
    EXPECT_TRUE(c.Daten_geaendert);
    // A change the history has not been shown yet is undone first.
    ASSERT_TRUE(v.Wiederholen(p.k));
    c.Tabelle[1].X[2] = 5;
    ASSERT_TRUE(v.Rueckgaengig(p.k));
    EXPECT_EQ(c.Tabelle[0].X[2], 1);
    EXPECT_NE(c.Tabelle[1].X[2], 5);
}

// Another cut file opened: no undo reaches back into the tables of the job
// before, which "speichern" would then write under the new name.
TEST_F(Verlauf, AndereDateiGeoeffnetBeginntNeu)
{
    Tun([&] { c.Tabelle[0].X[2] = 1; c.Daten_geaendert = true; });
    Tun([&] { M_speichern(p.k); });
    p.Schreiben("anderer.sto", p.Lesen("job.sto"));
    Tun([&] { c.Tabelle[0].X[2] = 3; c.Daten_geaendert = true; M_speichern(p.k); });
    p.bed.dateien.push_back({false, p.Pfad("anderer.sto")});
    Tun([&] { M_oefnen(p.k); });
    EXPECT_EQ(c.Schnittdatei, p.Pfad("anderer.sto"));
    EXPECT_EQ(v.Schritte_zurueck(), 0u);
    EXPECT_FALSE(v.Rueckgaengig(p.k));
}

// An empty cell (NaN) is no change at every look; moving about (current
// point, side) is no step either.
TEST_F(Verlauf, NurInhaltZaehlt)
{
    Tun([&] { c.Tabelle[0].X[2] = Konturtabelle::Leer; });
    Tun([] {});
    Tun([&] { c.Aktueller_Punkt[0] = 3; c.Aktuelle_Seite = Konturseite::Links; });
    EXPECT_EQ(v.Schritte_zurueck(), 1u);
}

// Bounded by steps and by bytes: the oldest go first, and even with two full
// tables more than 50 steps are kept.
TEST(Verlaufsgrenzen, SchritteUndSpeicher)
{
    Pruefstand p;
    Bearbeitungsverlauf v;
    Konturzustand& c = p.z.Kontur;
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 3; ++r)
            c.Tabelle[s].Zeile_anhaengen(r, r, 0);
    v.Beobachten(p.z);
    for (int i = 0; i < 150; ++i) {
        c.Tabelle[0].X[1] = i + 10;
        v.Beobachten(p.z);
    }
    EXPECT_EQ(v.Schritte_zurueck(), Bearbeitungsverlauf::Hoechste_Schritte);

    Bearbeitungsverlauf gross;
    for (int s = 0; s < 2; ++s) {
        c.Tabelle[s].Alles_leeren();
        for (int r = 0; r < Konturtabelle::Max_Zeilen; ++r)
            c.Tabelle[s].Zeile_anhaengen(r, r, 0);
    }
    gross.Beobachten(p.z);
    for (int i = 0; i < 80; ++i) {
        c.Tabelle[i % 2].X[5] = i + 10;
        gross.Beobachten(p.z);
        EXPECT_LE(gross.Speicher(), Bearbeitungsverlauf::Hoechster_Speicher);
    }
    EXPECT_GE(gross.Schritte_zurueck(), 50u);
    EXPECT_LT(gross.Schritte_zurueck(), 80u);
    // The oldest steps went: the first change left is no longer undoable
    // down to the start.
    while (gross.Rueckgaengig(p.k)) {
    }
    EXPECT_NE(c.Tabelle[0].X[5], 5);
}
