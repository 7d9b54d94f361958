/*
 * Tests the reader and writer of the cut file on a test bench: the fixture writes text to job.sto
 * and calls Datei_lesen, or calls Datei_schreiben and returns the file's bytes. The file holds
 * five material values, a separator line, the left side's rows as X, Y and mark item triples, a
 * triple of separators, then the right side's rows, each item ending in CR LF. The checks cover
 * exact bytes written, round trips, lenient parsing, error messages with their line numbers, and
 * that a refused or damaged file leaves empty tables rather than half a job.
 */
#include "base/dateien.h"
#include "contour/schnittdatei.h"
#include "support/pruefstand.h"
#include "tabellen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

// Appends CR LF after every item, the last one included.
std::string Zeilen(std::initializer_list<std::string_view> zeilen)
{
    std::string s;
    for (auto z : zeilen)
        (s += z) += "\r\n";
    return s;
}

class Schnittdatei : public ::testing::Test {
protected:
    Pruefstand p;
    Konturzustand& c = p.z.Kontur;
    Materialdaten& m = p.z.Konfig.Material;

    bool Lesen(const std::string& inhalt)
    {
        // Datei_lesen takes no path, so Dateipfad is pointed at the file just written.
        p.Schreiben("job.sto", inhalt);
        c.Dateipfad = p.Pfad("job.sto");
        return Datei_lesen(p.k);
    }
    std::string Schreiben()
    {
        c.Dateipfad = p.Pfad("job.sto");
        EXPECT_TRUE(Datei_schreiben(p.k));
        return p.Lesen("job.sto");
    }
};

// The file of a left side with the contour rows (0, 0) and (2500, 0) and a
// right side with the single contour row (0, 0).
const std::string Beispiel = Zeilen({" 50 ", " 500 ", " 1000 ", " 50 ", " 600 ", "**********",
                                     " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 2500 ", " 0 ", " 1 ",
                                     "**********", "**********", "**********",
                                     " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});

TEST_F(Schnittdatei, SchreibtDasBeispielByteGenau)
{
    // The end row of each side is not written: four rows on the left give three triples, three on
    // the right give two.
    Beide_geladen(p.z, {{0, 0, 0}, {0, 0, 0}, {2500, 0, 1}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(Schreiben(), Beispiel);
    // A successful write clears Daten_geaendert.
    EXPECT_FALSE(c.Daten_geaendert);
}

TEST_F(Schnittdatei, SchreibtBruecheNegativeUndExponentenByteGenauOhneEndzeile)
{
    // The aggregate's second and third values, and its fourth and fifth, appear swapped in the
    // file: 1000 and 480.25 are written as 480.25 then 1000, and 600 and -3 as -3 then 600.
    m = {62.5, 1000, 480.25, 600, -3};
    Beide_geladen(p.z,
                  {{-1500.25, 7, 0}, {1234.5, -0.125, 0}, {-0.0, 1e-05, 1}, {2.5e15, -123456789.012345, 2},
                   {99, 99, 7}},
                  {{0.1, -0.0001, 0}, {100.0 / 3, 0, 1}, {1, 2, 3}});
    // Non-negative values get a leading blank and negative ones a minus sign in its place, then
    // one blank; -0.0 is written as 0, exponents as E-05 or E+15, at most 15 significant digits
    // (100 / 3 gives 33.3333333333333), and each side's last row, here (99, 99, 7) and (1, 2, 3),
    // is dropped whatever it holds.
    EXPECT_EQ(Schreiben(), Zeilen({" 62.5 ", " 480.25 ", " 1000 ", "-3 ", " 600 ", "**********",
                                   "-1500.25 ", " 7 ", " 0 ",
                                   " 1234.5 ", "-0.125 ", " 0 ",
                                   " 0 ", " 1E-05 ", " 1 ",
                                   " 2.5E+15 ", "-123456789.012345 ", " 2 ",
                                   "**********", "**********", "**********",
                                   " 0.1 ", "-0.0001 ", " 0 ",
                                   " 33.3333333333333 ", " 0 ", " 1 "}));
}

TEST_F(Schnittdatei, RundreiseStelltJedeZeileWiederHer)
{
    m = {62.5, 1000, 480.25, 600, -3};
    const std::initializer_list<Zeile> links = {
        {-1500.25, 7, 0}, {1234.5, -0.125, 0}, {-0.0, 1e-05, 0}, {2.5e15, -123456789.012345, 1},
        {1e-300, -9.87654321098765E+149, 1}, {0.30000000000000004, 1e15, 2}, {5, 6, 0}};
    const std::initializer_list<Zeile> rechts = {{3, 4, 0}, {100.0 / 3, -1e-4, 2}, {0, 0, 0}};
    Beide_geladen(p.z, links, rechts);
    const std::string erste = Schreiben();
    // Overwrites the left table and the material so the checks below can only pass on what was
    // read.
    Fuellen(c.Tabelle[0], {{1, 1, 1}});
    m = {};

    ASSERT_TRUE(Lesen(erste));
    EXPECT_EQ(m.Blockhoehe, 62.5);
    EXPECT_EQ(m.Blocklaenge, 480.25);
    EXPECT_EQ(m.Materiallage, -3);
    // Every value up to 15 significant digits comes back exactly, the end
    // rows become (0, 0, 0), and a second write gives the same bytes.
    const double erwartet_x[] = {-1500.25, 1234.5, 0, 2.5e15, 1e-300, 0.3, 0};
    const double erwartet_y[] = {7, -0.125, 1e-05, -123456789.012345, -9.87654321098765E+149, 1e15, 0};
    const int32_t erwartet_m[] = {0, 0, 0, 1, 1, 2, 0};
    ASSERT_EQ(c.Tabelle[0].Zeilen(), 7);
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(c.Tabelle[0].X[r], erwartet_x[r]) << r;
        EXPECT_EQ(c.Tabelle[0].Y[r], erwartet_y[r]) << r;
        EXPECT_EQ(c.Tabelle[0].Objekt_L[r], erwartet_m[r]) << r;
    }
    EXPECT_EQ(c.Tabelle[1].X, (std::vector<double>{3, 33.3333333333333, 0}));
    EXPECT_EQ(c.Tabelle[1].Y, (std::vector<double>{4, -0.0001, 0}));
    EXPECT_EQ(c.Tabelle[1].Objekt_L, (std::vector<int32_t>{0, 2, 0}));
    EXPECT_EQ(Schreiben(), erste);
}

TEST_F(Schnittdatei, LesenZeigtBeideSeitenMitPunktEins)
{
    // A stale current point, so the check below shows that reading resets both to 1.
    c.Aktueller_Punkt[0] = 9;
    ASSERT_TRUE(Lesen(Beispiel));
    // The reader appends the end row: three rows in the file become four.
    EXPECT_EQ(c.Tabelle[0].X, (std::vector<double>{0, 0, 2500, 0}));
    EXPECT_EQ(c.Tabelle[0].Objekt_L, (std::vector<int32_t>{0, 0, 1, 0}));
    EXPECT_EQ(c.Tabelle[1].Zeilen(), 3);
    EXPECT_EQ(c.Aktuelle_Seite, Konturseite::Rechts);
    EXPECT_EQ(p.z.Ansicht.Gewaehlte_Seite, 1);
    EXPECT_EQ(c.Aktueller_Punkt[0], 1);
    EXPECT_EQ(c.Aktueller_Punkt[1], 1);
    EXPECT_TRUE(p.z.Ansicht.Seite_aktiv[0] && p.z.Ansicht.Seite_aktiv[1]);
    EXPECT_TRUE(p.z.Ansicht.Ebene_Links_aktiv && p.z.Ansicht.Ebene_Rechts_aktiv && p.z.Ansicht.Ebene_LR_Haken);
    EXPECT_FALSE(c.Daten_geaendert);
    EXPECT_GT(p.anz.bilder, 0);
    EXPECT_TRUE(p.bed.meldungen.empty());
}

TEST_F(Schnittdatei, LesenNimmtEintraegeNachsichtig)
{
    // Commas and lone CR or LF also separate items, blanks and empty lines
    // around them do not count, an item's value is its leading number, the
    // two whole numbers round halves to even, and everything after the fourth
    // separator triple is ignored.
    const std::string datei = "\t62.5 , 480.25abc,1000\n2.5,601.5,**********\r"
                              " 10 ,\t-20 , 0\r\n\r\n 1.5e3 , x , 1.5 \r\n 7 , 8 , 2 \n"
                              "**********,**********,**********\r\n 0,0,0\r\n"
                              "**********\r\n**********\r\n**********\r\n 1\r\n";
    // The header reads 62.5, 480.25, 1000, 2.5 and 601.5, the last two becoming 2 and 602; the
    // first row triple (10, -20, 0) becomes row 0, x reads as 0 and the mark 1.5 as 2.
    ASSERT_TRUE(Lesen(datei)) << p.bed.Texte()[0];
    EXPECT_EQ(m.Blockhoehe, 62.5);
    EXPECT_EQ(m.Blocklaenge, 480.25);
    EXPECT_EQ(m.Blockbreite, 1000);
    EXPECT_EQ(m.Materiallage, 2);
    EXPECT_EQ(m.Schlittenabstand, 602);
    EXPECT_EQ(c.Tabelle[0].X, (std::vector<double>{10, 1500, 7, 0}));
    EXPECT_EQ(c.Tabelle[0].Y, (std::vector<double>{-20, 0, 8, 0}));
    EXPECT_EQ(c.Tabelle[0].Objekt_L, (std::vector<int32_t>{0, 2, 2, 0}));
    EXPECT_EQ(c.Tabelle[1].X, (std::vector<double>{0, 0}));
}

TEST_F(Schnittdatei, LeereSeitenUndLeereDateiLesenSichAlsNurEndzeile)
{
    // Tables without rows write no row lines and come back as the end row
    // alone; an empty file is read the same way, geometry untouched.
    Beide_geladen(p.z, {}, {});
    m.Blockhoehe = 77;
    const std::string ohne_zeilen = Schreiben();
    // With no rows, the five header items are followed straight by the four separators.
    EXPECT_EQ(ohne_zeilen, Zeilen({" 77 ", " 500 ", " 1000 ", " 50 ", " 600 ", "**********", "**********",
                                   "**********", "**********"}));
    for (const std::string& datei : {ohne_zeilen, std::string()}) {
        ASSERT_TRUE(Lesen(datei));
        EXPECT_EQ(m.Blockhoehe, 77);
        for (const Konturtabelle& t : c.Tabelle) {
            EXPECT_EQ(t.X, (std::vector<double>{0}));
            EXPECT_EQ(t.Objekt_L, (std::vector<int32_t>{0}));
        }
        // With only the end row there is no contour point, so both current points are 0.
        EXPECT_EQ(c.Aktueller_Punkt[0], 0);
        EXPECT_EQ(c.Aktueller_Punkt[1], 0);
        Invarianten_pruefen(c);
    }
}

struct Fehlerfall {
    const char* name;
    std::string inhalt;
    int nummer;
    std::string text;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

std::string Kopf() { return Zeilen({" 50 ", " 500 ", " 1000 ", " 50 ", " 600 ", "**********"}); }

class Lesefehler : public Schnittdatei, public ::testing::WithParamInterface<Fehlerfall> {};

TEST_P(Lesefehler, MeldetDieZeileUndLaesstKeinenHalbenAuftrag)
{
    const Fehlerfall& f = GetParam();
    // State from an earlier job that a failed read must reset, and material values it must keep.
    p.z.Ansicht.Seite_aktiv[0] = p.z.Ansicht.Seite_aktiv[1] = true;
    c.Aktueller_Punkt[0] = c.Aktueller_Punkt[1] = 3;
    const Materialdaten vorher = {11, 22, 33, 44, 55};
    p.z.Konfig.Material = vorher;
    EXPECT_FALSE(Lesen(f.inhalt));
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
    EXPECT_EQ(p.bed.meldungen[0].text, "Fehler #  " + std::to_string(f.nummer) +
                                           " wurde ausgelöst von Kelvaro\r" + f.text);
    // Not even the end row remains: a refused file leaves zero rows on both sides.
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 0);
    EXPECT_EQ(c.Tabelle[1].Zeilen(), 0);
    EXPECT_EQ(p.z.Konfig.Material, vorher);
    EXPECT_FALSE(p.z.Ansicht.Seite_aktiv[0] || p.z.Ansicht.Seite_aktiv[1]);
    EXPECT_FALSE(p.z.Ansicht.Ebene_LR_aktiv);
    EXPECT_FALSE(c.Daten_geaendert);
    Invarianten_pruefen(c);
}

INSTANTIATE_TEST_SUITE_P(
    Schnittdatei, Lesefehler,
    ::testing::Values(
        // The line of the faulty item, not of its group's first.
        Fehlerfall{"Abgebrochen", Kopf() + Zeilen({"0", "0", "0", "5", "6"}), 62,
                   "Einlesen hinter Dateiende (Zeile 12)"},
        Fehlerfall{"ZahlZuGross", Kopf() + Zeilen({"0", "1E999", "0"}), 6, "Überlauf (Zeile 8)"},
        Fehlerfall{"LetzteZahlZuGross", Kopf() + Zeilen({"0", "0", "0", "5", "6", "1e999"}), 6,
                   "Überlauf (Zeile 12)"},
        Fehlerfall{"LageZuGross", Zeilen({"1", "2", "3", "40000", "5", "**********"}), 6,
                   "Überlauf (Zeile 4)"},
        Fehlerfall{"AbstandZuGross", Zeilen({"1", "2", "3", "4", "50000", "**********"}), 6,
                   "Überlauf (Zeile 5)"},
        // A coordinate a double holds but no machine could reach: said as
        // out of range, not left to the preparation ("endet zu früh").
        Fehlerfall{"KoordinateAusserhalb", Kopf() + Zeilen({"0", "0", "0", "1e300", "5", "1"}), 6,
                   "Überlauf: die Koordinate 1e300 liegt außerhalb von -1E+150 bis 1E+150 µm (Zeile 10)"},
        Fehlerfall{"KoordinateKnappAusserhalb", Kopf() + Zeilen({"0", "0", "0", "1E+150", "-1.000001E+150", "1"}), 6,
                   "Überlauf: die Koordinate -1.000001E+150 liegt außerhalb von -1E+150 bis 1E+150 µm (Zeile 11)"},
        Fehlerfall{"MarkeNegativ", Kopf() + Zeilen({"0", "0", "-1"}), 13,
                   "Ungültige Zuordnungsmarke: Marken sind ganze Zahlen von 0 bis 32767, die entlang "
                   "der Kontur nicht abnehmen (Zeile 9)"},
        Fehlerfall{"MarkeZuGross", Kopf() + Zeilen({"0", "0", "0", "0", "0", "32768"}), 13,
                   "Ungültige Zuordnungsmarke: Marken sind ganze Zahlen von 0 bis 32767, die entlang "
                   "der Kontur nicht abnehmen (Zeile 12)"},
        Fehlerfall{"MarkeNimmtAb", Kopf() + Zeilen({"0", "0", "0", "1", "1", "2", "2", "2", "1"}), 13,
                   "Ungültige Zuordnungsmarke: Marken sind ganze Zahlen von 0 bis 32767, die entlang "
                   "der Kontur nicht abnehmen (Zeile 15)"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the reader refuses is never written: a job with a coordinate beyond
// the range (from a plot file, say) keeps the old file, and its backup is
// not a file that could not be read back.
TEST_F(Schnittdatei, KoordinateAusserhalbWirdNichtGeschrieben)
{
    // Old content that the refused write must leave in place.
    p.Schreiben("job.sto", "alt");
    Beide_geladen(p.z, {{0, 0, 0}, {1, 2, 0}, {3, 2.5e298, 1}, {0, 0, 0}}, {{0, 0, 0}, {5, 6, 1}, {0, 0, 0}});
    c.Dateipfad = p.Pfad("job.sto");
    EXPECT_FALSE(Datei_schreiben(p.k));
    EXPECT_EQ(p.Lesen("job.sto"), "alt");
    // A write error names the side and row index instead of a line: row 2 of the left table holds
    // 2.5e298.
    EXPECT_EQ(p.bed.Texte(), std::vector<std::string>{"Fehler #  6 wurde ausgelöst von Kelvaro\rÜberlauf: die "
                                                      "Koordinate 2.5E+298 (Punkt 2 der linken Seite) liegt "
                                                      "außerhalb von -1E+150 bis 1E+150 µm"});
}

TEST_F(Schnittdatei, FehlendeUndZuGrosseDateiMelden)
{
    c.Dateipfad = p.Pfad("fehlt.sto");
    EXPECT_FALSE(Datei_lesen(p.k));
    p.Schreiben("gross.sto", "");
    // One byte over the limit is enough to be refused.
    std::filesystem::resize_file(p.Pfad("gross.sto"), Groesste_Schnittdatei + 1);  // sparse
    c.Dateipfad = p.Pfad("gross.sto");
    EXPECT_FALSE(Datei_lesen(p.k));
    EXPECT_EQ(p.bed.Texte(), (std::vector<std::string>{
                                 "Fehler #  53 wurde ausgelöst von Kelvaro\rDatei nicht gefunden",
                                 "Fehler #  75 wurde ausgelöst von Kelvaro\rDie Datei ist zu groß"}));
}

TEST_F(Schnittdatei, MehrZeilenAlsEineTabelleFasstWerdenAbgewiesen)
{
    // With its end row a side holds at most 32767 rows, so a file may carry
    // 32766 per side.
    auto datei = [](int zeilen) {
        std::string s = Kopf();
        for (int i = 0; i < zeilen; ++i)
            s += Zeilen({" 1 ", " 2 ", " 0 "});
        return s + Zeilen({"**********", "**********", "**********"}) + Zeilen({"0", "0", "0"});
    };
    ASSERT_TRUE(Lesen(datei(32766)));
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 32767);
    EXPECT_EQ(c.Tabelle[1].Zeilen(), 2);

    EXPECT_FALSE(Lesen(datei(32767)));
    EXPECT_EQ(p.bed.Texte().back(), "Fehler #  6 wurde ausgelöst von Kelvaro\rZu viele Punkte: eine Seite "
                                    "fasst höchstens 32767 Zeilen (Zeile 98305)");
    EXPECT_EQ(c.Tabelle[0].Zeilen(), 0);
    EXPECT_FALSE(p.z.Ansicht.Seite_aktiv[0]);
    Invarianten_pruefen(c);
}

TEST_F(Schnittdatei, BeschaedigteDateienBrechenKeineInvariante)
{
    // Every cut of a valid file, every byte of it replaced by 0, 128 or 255,
    // and random bytes: read or refused, never a broken table.
    Beide_geladen(p.z, {{0, 0, 0}, {-1.5, 2, 0}, {3, 1e-05, 1}, {4, 4, 2}, {0, 0, 0}},
                  {{7, 7, 0}, {1, 2, 0}, {3, 4, 1}, {0, 0, 0}});
    const std::string gut = Schreiben();
    std::vector<std::string> dateien;
    // Every prefix, from the empty file up to one byte short.
    for (size_t n = 0; n < gut.size(); ++n)
        dateien.push_back(gut.substr(0, n));
    for (size_t i = 0; i < gut.size(); ++i)
        for (char b : {'\0', '\x80', '\xff'}) {
            std::string d = gut;
            d[i] = b;
            dateien.push_back(d);
        }
    // A fixed seed makes the 50 random files, each under 400 bytes, the same on every run.
    std::mt19937 zufall(7);
    for (int i = 0; i < 50; ++i) {
        std::string d(zufall() % 400, '\0');
        for (char& b : d)
            b = static_cast<char>(zufall());
        dateien.push_back(d);
    }
    for (const std::string& d : dateien) {
        const bool gelesen = Lesen(d);
        // A read counts as successful exactly when both sides end up loaded; otherwise neither
        // table keeps a row.
        EXPECT_EQ(gelesen, p.z.Ansicht.Seite_aktiv[0] && p.z.Ansicht.Seite_aktiv[1]);
        if (gelesen)
            EXPECT_TRUE(c.Tabelle[0].Zeilen() >= 1 && c.Tabelle[1].Zeilen() >= 1);
        else
            EXPECT_EQ(c.Tabelle[0].Zeilen() + c.Tabelle[1].Zeilen(), 0);
        Invarianten_pruefen(c);
        // Stops at the first fatal failure so one fault is not reported again for each of the
        // remaining files.
        if (HasFatalFailure())
            return;
    }
}

} // namespace
