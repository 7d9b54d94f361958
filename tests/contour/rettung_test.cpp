#include "contour/rettung.h"

#include "contour/schnittdatei.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

void Job_laden(Pruefstand& p)
{
    for (int s = 0; s < 2; ++s) {
        Konturtabelle& t = p.z.Kontur.Tabelle[s];
        t.Zeile_anhaengen(0, 0, 0);
        t.Zeile_anhaengen(1000.0 * (s + 1), 2000, 0);
        t.Zeile_anhaengen(5000, 2000, 1);
        t.Zeile_anhaengen(0, 0, 0);
    }
    p.z.Ansicht.Beide_Seiten_geladen();
}

} // namespace

// Kept beside the job's file, offered at the next start under the job's own
// name and marked unsaved; the note goes either way.
TEST(Rettung, BeimNaechstenStartAngeboten)
{
    for (const bool oeffnen : {true, false}) {
        SCOPED_TRACE(oeffnen);
        Pruefstand p;
        Job_laden(p);
        p.z.Kontur.Schnittdatei = p.Pfad("fluegel.sto");
        // Dateipfad names the last file imported or exported, not the job.
        p.z.Kontur.Dateipfad = p.Pfad("rechts.plt");
        p.z.Kontur.Daten_geaendert = true;
        ASSERT_TRUE(Rettung_schreiben(p.k));
        const std::string gerettet = p.Lesen("fluegel.sto.rettung");
        EXPECT_EQ(gerettet, Schnittdatei_Text(p.z.Konfig.Material, p.z.Kontur.Tabelle));
        EXPECT_FALSE(std::filesystem::exists(p.Pfad("fluegel.sto")));

        Pruefstand neu;
        neu.z.Konfig.Verzeichnis = p.z.Konfig.Verzeichnis;
        neu.bed.antworten.push_back(oeffnen ? Bedienung::Antwort::Ja : Bedienung::Antwort::Nein);
        Rettung_anbieten(neu.k);
        ASSERT_EQ(neu.bed.meldungen.size(), 1u);
        EXPECT_EQ(neu.bed.meldungen[0].titel, "Ungespeicherte Daten");
        EXPECT_NE(neu.bed.meldungen[0].text.find(p.Pfad("fluegel.sto.rettung")), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(p.Pfad("Kelvaro_Rettung.txt")));
        EXPECT_TRUE(std::filesystem::exists(p.Pfad("fluegel.sto.rettung")));
        if (oeffnen) {
            EXPECT_EQ(neu.z.Kontur.Tabelle[1].X, p.z.Kontur.Tabelle[1].X);
            EXPECT_EQ(neu.z.Kontur.Dateipfad, p.Pfad("fluegel.sto"));
            EXPECT_TRUE(neu.z.Kontur.Daten_geaendert);
            EXPECT_EQ(neu.z.Ansicht.Fenstertitel, "Kelvaro 2003 " + p.Pfad("fluegel.sto"));
        } else {
            EXPECT_EQ(neu.z.Kontur.Tabelle[1].Zeilen(), 0);
        }
        // Offered once only.
        Rettung_anbieten(neu.k);
        EXPECT_EQ(neu.bed.meldungen.size(), 1u);
    }
}

TEST(Rettung, NurWasUngespeichertIst)
{
    Pruefstand p;
    Job_laden(p);
    p.z.Kontur.Daten_geaendert = false;
    ASSERT_TRUE(Rettung_schreiben(p.k));
    EXPECT_FALSE(std::filesystem::exists(p.Pfad("Kelvaro_Rettung.txt")));

    // A job never saved goes into the configuration folder, whatever plot
    // file it was imported from.
    p.z.Kontur.Dateipfad = p.Pfad("links.plt");
    p.z.Kontur.Daten_geaendert = true;
    ASSERT_TRUE(Rettung_schreiben(p.k));
    EXPECT_FALSE(p.Lesen("Kelvaro_Rettung.sto").empty());
    EXPECT_EQ(p.Lesen("Kelvaro_Rettung.txt"), p.Pfad("Kelvaro_Rettung.sto") + "\n\n");
}

// Unsaved tables of the running program are not replaced by the recovered
// ones without the question; "Abbrechen" keeps them.
TEST(Rettung, FragtVorDemErsetzenUngespeicherterTabellen)
{
    Pruefstand p;
    Job_laden(p);
    p.z.Kontur.Daten_geaendert = true;
    ASSERT_TRUE(Rettung_schreiben(p.k));

    Pruefstand neu;
    neu.z.Konfig.Verzeichnis = p.z.Konfig.Verzeichnis;
    neu.z.Kontur.Tabelle[0].Zeile_anhaengen(7, 7, 0);
    neu.z.Kontur.Daten_geaendert = true;
    neu.bed.antworten = {Bedienung::Antwort::Ja, Bedienung::Antwort::Abbrechen};
    Rettung_anbieten(neu.k);
    ASSERT_EQ(neu.bed.meldungen.size(), 2u);
    EXPECT_EQ(neu.bed.meldungen[1].text, "Datei ist noch nicht gespeichert");
    EXPECT_EQ(neu.z.Kontur.Tabelle[0].Zeilen(), 1);
    EXPECT_EQ(neu.z.Kontur.Tabelle[0].X[0], 7);
}
