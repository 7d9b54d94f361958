/*
 * Tests reading and writing of the machine parameter file, the port assignment file and the
 * material file through a Pruefstand. The writers are compared byte for byte with the default
 * texts below, and the readers get copies of those texts edited in place. A broken file is kept as
 * NAME.defekt, reported in p.bed.meldungen, replaced by defaults and rewritten; machine and
 * material files are also listed in Ersetzt_durch_Vorgaben. A missing file is rewritten from
 * defaults without a copy. The section tables from Maschinendaten_Abschnitte and
 * Materialdaten_Abschnitte are also checked for ranges and for reaching each field once.
 */
#include "config/maschinendaten.h"

#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <variant>
#include <vector>

namespace {

// The default parameter file to the byte, with CRLF endings and exact spacing. Its order is the
// inversions, output form, directions, delays, full steps, the four pitches, backlash, travel and
// port address.
const std::string Vorgabe_Parameter =
    "PIN 1 PIN 16 PIN17\r\n 0 \r\n 0 \r\n 0 \r\n"
    "Form der Signalausgabe\r\n 0 \r\n"
    "Drehrichtung der Motoren\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"
    "Verzogerungszeiten:\r\n 1000000\r\n 250 \r\n 80 \r\n 1\r\n"
    "Vollsteps der Motoren:\r\n 200 \r\n 200 \r\n 200 \r\n 200 \r\n"
    "Spindelsteigung   XR:\r\n 1.25\r\n"
    "Spindelsteigung   YR:\r\n 1.25\r\n"
    "Spindelsteigung   XL:\r\n 1.25\r\n"
    "Spindelsteigung   YL:\r\n 1.25\r\n"
    "Spindel Spiel in Steps :\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"
    "Arbeitsbereich  in mm  :\r\n 600 \r\n 300 \r\n 600 \r\n 300 \r\n"
    "Port Adresse\r\n 888 \r\n";

// The default port assignment: twelve values and no captions.
const std::string Vorgabe_Port = " 1 \r\n 2 \r\n 4 \r\n 8 \r\n 16 \r\n 32 \r\n 64 \r\n 128 \r\n 1 \r\n 2 \r\n 4 \r\n 8 \r\n";

// The default material file: height, width and length, then carriage spacing and the left
// carriage's distance.
const std::string Vorgabe_Material =
    "Abmasse des Materiales :\r\n 50 \r\n 1000 \r\n 500 \r\n"
    "Schlitten abstand zueinander und Mateial lage\r\n 600 \r\n 50 \r\n";

// Replaces only the first match, so each pattern must be chosen so that its first match is the
// place meant. If the pattern is absent, the fatal assertion ends only this helper, leaving text
// unchanged, and the calling test carries on.
void Ersetzen(std::string& text, const std::string& alt, const std::string& neu)
{
    const size_t stelle = text.find(alt);
    ASSERT_NE(stelle, std::string::npos) << alt;
    text.replace(stelle, alt.size(), neu);
}

// The line a reader adds to its message after keeping a broken file.
std::string Aufbewahrt(const std::string& name)
{
    // Message lines are separated by carriage returns, so this one starts with one.
    return "\rDie bisherige Datei wurde als " + name + ".defekt aufbewahrt.";
}

struct Konfigurationsdateien : ::testing::Test {
    Pruefstand p;
    Maschinendatensatz& m = p.z.Konfig.Maschine;
};

} // namespace

// Writing from the Pruefstand's starting configuration gives exactly the three default files and
// no message.
TEST_F(Konfigurationsdateien, VorgabedateienByteGenau)
{
    Maschinendaten_schreiben(p.k);
    Portbelegung_schreiben(p.k);
    Materialdaten_schreiben(p.k);
    EXPECT_EQ(p.Lesen(Maschinendaten_Datei), Vorgabe_Parameter);
    EXPECT_EQ(p.Lesen(Portbelegung_Datei), Vorgabe_Port);
    EXPECT_EQ(p.Lesen(Materialdaten_Datei), Vorgabe_Material);
    EXPECT_TRUE(p.bed.meldungen.empty());
}

TEST_F(Konfigurationsdateien, ParameterdateiRundreiseUndAndereReihenfolge)
{
    // Fractions, a non-default address, an output form of 1 and an inverted boost must all survive
    // a write and a read.
    m.Spindelsteigung[Achse::XL] = 1.5;
    m.Spiel[Achse::YR] = 0.5;
    m.Verfahrweg[Achse::XR] = 612.75;
    m.Portadresse = 632;
    m.Signalform = 1;
    p.z.Konfig.Inv_Boost = Invertiert;
    Maschinendaten_schreiben(p.k);
    // A value of 0.5 is written as .5, without a leading zero.
    EXPECT_NE(p.Lesen(Maschinendaten_Datei).find("Spindel Spiel in Steps :\r\n 1 \r\n .5 \r\n"), std::string::npos);
    const Maschinendatensatz geschrieben = m;
    Maschinendaten_lesen(p.k);
    EXPECT_EQ(m, geschrieben);
    EXPECT_EQ(p.z.Konfig.Inv_Boost, Invertiert);
    EXPECT_EQ(p.z.Konfig.Inv_Draht, Normal);
    EXPECT_TRUE(p.bed.meldungen.empty());

    // Sections in another order, with foreign lines between them.
    std::string umgestellt = Vorgabe_Parameter;
    const size_t port = umgestellt.find("Port Adresse");
    // The port section moves to the front with 632, followed by a foreign line and a blank line;
    // everything before it follows in order.
    umgestellt = "Port Adresse\r\n 632 \r\nirgendwas\r\n\r\n" + umgestellt.substr(0, port);
    Ersetzen(umgestellt, "Spindelsteigung   XL:\r\n 1.25", "Spindelsteigung   XL:\r\n 1.5\r\n\r\nnoch was");
    // The inversion block moves to the end with only its middle value set. Reading must therefore
    // find each section by its caption, not by its position.
    Ersetzen(umgestellt, "PIN 1 PIN 16 PIN17\r\n 0 \r\n 0 \r\n 0 \r\n", "");
    umgestellt += "PIN 1 PIN 16 PIN17\r\n 0 \r\n 1 \r\n 0 \r\n";
    p.Schreiben(Maschinendaten_Datei, umgestellt);
    // Defaults go in first, so every value checked must come from this file.
    Maschinendaten_Vorgaben(p.z.Konfig);
    Maschinendaten_lesen(p.k);
    EXPECT_EQ(m.Portadresse, 632);
    EXPECT_EQ(m.Spindelsteigung[Achse::XL], 1.5);
    // Signalform 0 comes from the file's own output form section.
    EXPECT_EQ(m.Signalform, 0);
    EXPECT_EQ(p.z.Konfig.Inv_Boost, Invertiert);
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_TRUE(p.z.Konfig.Ersetzt_durch_Vorgaben.empty());
}

TEST_F(Konfigurationsdateien, ParameterdateiFehlerpfade)
{
    struct Fall {
        const char* name;
        std::string datei;  // "" = no file at all
        const char* beschreibung;
    };
    // Every file starts with a port section of 700, so the address shows how far reading got: 700
    // after a broken file and the default 888 after a missing one. The ending case stops after two
    // of the four directions.
    const Fall faelle[] = {
        {"fehlt", "", "Datei nicht gefunden"},
        {"Buchstaben im Arbeitsbereich", "Arbeitsbereich  in mm  :\r\n 600 \r\n abc \r\n", "Typen unverträglich"},
        {"Vollsteps zu gross", "Vollsteps der Motoren:\r\n 40000 \r\n", "Überlauf"},
        {"endet im Abschnitt", "Drehrichtung der Motoren\r\n 1 \r\n 0 \r\n", "Einlesen hinter Dateiende"},
    };
    const std::string defekt = std::string(Maschinendaten_Datei) + ".defekt";
    for (const Fall& f : faelle) {
        Pruefstand q;
        const bool fehlt = f.datei.empty();
        const std::string alt = "Port Adresse\r\n 700 \r\n" + f.datei;
        // A stale .defekt is put in place to show that the new copy replaces it.
        if (!fehlt) {
            q.Schreiben(Maschinendaten_Datei, alt);
            q.Schreiben(defekt, "von einem frueheren Mal");
        }
        Maschinendaten_lesen(q.k);
        ASSERT_EQ(q.bed.meldungen.size(), 2u) << f.name;
        // The first message is the information notice and the second the error: a fixed text, then
        // the failure description, then the kept-copy line unless the file was missing.
        EXPECT_EQ(q.bed.meldungen[0].text, "! Achtung !\rdie festen Maschinen Daten fehlen\rBitte Einstellen");
        EXPECT_EQ(q.bed.meldungen[0].titel, "Daten Eintragen");
        EXPECT_EQ(q.bed.meldungen[0].symbol, Bedienung::Symbol::Information);
        EXPECT_EQ(q.bed.meldungen[1].text, std::string("Maschinendaten fehlen \r Bitte neu einstellen\r") +
                                               f.beschreibung + (fehlt ? "" : Aufbewahrt(Maschinendaten_Datei)))
            << f.name;
        EXPECT_EQ(q.bed.meldungen[1].titel, "Fehler");
        // A broken file is kept as it was, over an older copy; a missing one
        // leaves nothing behind.
        if (fehlt)
            EXPECT_FALSE(std::filesystem::exists(q.dir / defekt)) << f.name;
        else
            EXPECT_EQ(q.Lesen(defekt), alt) << f.name;
        // Rewritten from what was read before the failure.
        const int16_t erwartet = f.datei.empty() ? 888 : 700;
        EXPECT_EQ(q.z.Konfig.Maschine.Portadresse, erwartet) << f.name;
        EXPECT_NE(q.Lesen(Maschinendaten_Datei).find("Port Adresse\r\n " + std::to_string(erwartet) + " \r\n"),
                  std::string::npos);
    }
}

TEST_F(Konfigurationsdateien, NachsichtigeEintraegeLesenBuchstabenAlsNull)
{
    std::string text = Vorgabe_Parameter;
    // Entries in this section take the leading number and read letters as 0, with no message: abc
    // becomes 0 and 250xyz becomes 250, while 2.5 keeps its fraction.
    Ersetzen(text, "Verzogerungszeiten:\r\n 1000000\r\n 250 \r\n 80 \r\n 1\r\n",
             "Verzogerungszeiten:\r\n abc\r\n 250xyz \r\n 80 \r\n 2.5\r\n");
    p.Schreiben(Maschinendaten_Datei, text);
    Maschinendaten_lesen(p.k);
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_EQ(m.Verzoegerung, 0);
    EXPECT_EQ(m.V_Positionieren, 250);
    EXPECT_EQ(m.Tastenschritt, 2.5);
}

// Values the machine cannot have make the file one that cannot be read, as
// a number that does not convert does: kept as NAME.defekt, the messages,
// the file rewritten; the value is not taken. So does a file that lacks a
// caption: a caption misspelt, or a file of something else entirely.
TEST(Konfigurationsbereiche, UnmoeglicheWerteMachenDieDateiUnlesbar)
{
    // vorgabe_gilt checks that the record the bad value aimed at now holds its default.
    struct Fall {
        const char* datei;
        const char* alt;  // in the default file
        const char* neu;
        std::string grund;
        std::function<bool(const Konfiguration&)> vorgabe_gilt;
    };
    using K = const Konfiguration&;
    // Default-constructed records supply the defaults the checks compare with.
    const Maschinendatensatz v;
    const Materialdaten w;
    const char* M = Maschinendaten_Datei;
    const char* S = Materialdaten_Datei;
    // Ersetzen changes the first match. So "Motoren\r\n 1 \r\n 1 \r\n 1 " reaches the third
    // direction value, XL, and " 300 \r\n 600 \r\n 300 " reaches the fourth travel value, YL.
    // "Motoren\r\n" without a colon cannot match the "Motoren:" step caption. Messages print
    // values with a decimal comma or in exponent form such as 1E-300, and xyz is reported as the 0
    // it reads as.
    const Fall faelle[] = {
        {M, "Vollsteps der Motoren:\r\n 200 ", "Vollsteps der Motoren:\r\n-200 ",
         "Vollsteps XR ist -200 (erlaubt: ganze Zahl von 1 bis 32767).",
         [&](K c) { return c.Maschine.Vollsteps == v.Vollsteps; }},
        {M, "XR:\r\n 1.25", "XR:\r\n-1.25", "Spindelsteigung XR ist -1,25 (erlaubt: Zahl von 0,001 bis 100).",
         [&](K c) { return c.Maschine.Spindelsteigung == v.Spindelsteigung; }},
        {M, "YL:\r\n 1.25", "YL:\r\n 1e-300", "Spindelsteigung YL ist 1E-300 (erlaubt: Zahl von 0,001 bis 100).",
         [&](K c) { return c.Maschine.Spindelsteigung == v.Spindelsteigung; }},
        {M, "XL:\r\n 1.25", "XL:\r\n 1e300", "Spindelsteigung XL ist 1E+300 (erlaubt: Zahl von 0,001 bis 100).",
         [&](K c) { return c.Maschine.Spindelsteigung == v.Spindelsteigung; }},
        {M, "Motoren\r\n 1 \r\n 1 \r\n 1 ", "Motoren\r\n 1 \r\n 1 \r\n 2 ",
         "Drehrichtung XL ist 2 (erlaubt: 0 oder 1).", [&](K c) { return c.Maschine.Drehrichtung == v.Drehrichtung; }},
        {M, "Motoren\r\n 1 ", "Motoren\r\n 5 ", "Drehrichtung XR ist 5 (erlaubt: 0 oder 1).",
         [&](K c) { return c.Maschine.Drehrichtung == v.Drehrichtung; }},
        {M, "Signalausgabe\r\n 0 ", "Signalausgabe\r\n 7 ", "Form der Signalausgabe ist 7 (erlaubt: 0 oder 1).",
         [&](K c) { return c.Maschine.Signalform == 0; }},
        {M, "PIN17\r\n 0 \r\n 0 ", "PIN17\r\n 0 \r\n 2 ", "PIN 16 (Boost) invertiert ist 2 (erlaubt: 0 oder 1).",
         [&](K c) { return c.Inv_Boost == Normal; }},
        {M, " 1000000\r\n 250 ", " 1000000\r\n-5 ",
         "Verfahrgeschwindigkeit zum Positionieren ist -5 (erlaubt: ganze Zahl von 1 bis 32767).",
         [&](K c) { return c.Maschine.V_Positionieren == 250; }},
        {M, " 250 \r\n 80 ", " 250 \r\n xyz ", "Schneidgeschwindigkeit ist 0 (erlaubt: ganze Zahl von 1 bis 32767).",
         [&](K c) { return c.Maschine.V_Schneiden == 80; }},
        {M, " 80 \r\n 1\r\n", " 80 \r\n-1\r\n", "Tastenschritt ist -1 (erlaubt: Zahl über 0 bis 10000).",
         [&](K c) { return c.Maschine.Tastenschritt == 1; }},
        {M, "Steps :\r\n 1 ", "Steps :\r\n-1 ", "Spindel Spiel XR ist -1 (erlaubt: Zahl von 0 bis 32767).",
         [&](K c) { return c.Maschine.Spiel == v.Spiel; }},
        {M, "mm  :\r\n 600 ", "mm  :\r\n 99999999 ",
         "Arbeitsbereich XR ist 99999999 (erlaubt: Zahl über 0 bis 10000).",
         [&](K c) { return c.Maschine.Verfahrweg == v.Verfahrweg; }},
        {M, " 300 \r\n 600 \r\n 300 ", " 300 \r\n 600 \r\n 0 ", "Arbeitsbereich YL ist 0 (erlaubt: Zahl über 0 bis 10000).",
         [&](K c) { return c.Maschine.Verfahrweg == v.Verfahrweg; }},
        {M, "Adresse\r\n 888 ", "Adresse\r\n-1 ", "Port Adresse ist -1 (erlaubt: ganze Zahl von 1 bis 65535).",
         [&](K c) { return c.Maschine.Portadresse == 888; }},
        {M, "Adresse\r\n 888 ", "Adresse\r\n 65536 ", "Port Adresse ist 65536 (erlaubt: ganze Zahl von 1 bis 65535).",
         [&](K c) { return c.Maschine.Portadresse == 888; }},
        {M, "Spindelsteigung   XR:", "Spindelsteigung XR:", "Die Überschrift \"Spindelsteigung   XR:\" fehlt.",
         [&](K c) { return c.Maschine.Spindelsteigung == v.Spindelsteigung; }},
        {M, "Port Adresse\r\n 888 \r\n", "", "Die Überschrift \"Port Adresse\" fehlt.",
         [&](K c) { return c.Maschine.Portadresse == 888; }},
        {S, ":\r\n 50 ", ":\r\n 0 ", "Styroblockhöhe ist 0 (erlaubt: Zahl über 0 bis 10000).",
         [&](K c) { return c.Material == w; }},
        {S, " 1000 ", " 0 ", "Styroblockbreite ist 0 (erlaubt: Zahl über 0 bis 10000).", [&](K c) { return c.Material == w; }},
        {S, " 500 ", " 10001 ", "Styroblocklänge ist 10001 (erlaubt: Zahl über 0 bis 10000).",
         [&](K c) { return c.Material == w; }},
        {S, " 600 \r\n 50 ", " 600 \r\n-30 ",
         "Abstand linker Schlitten zum Styroblock ist -30 (erlaubt: ganze Zahl von 0 bis 10000).",
         [&](K c) { return c.Material == w; }},
        {S, " 600 ", " 0 ", "Schlittenabstand ist 0 (erlaubt: ganze Zahl von 1 bis 10000).",
         [&](K c) { return c.Material == w; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.grund);
        const bool maschine = f.datei == M;
        std::string text = maschine ? Vorgabe_Parameter : Vorgabe_Material;
        ASSERT_NE(text.find(f.alt), std::string::npos);
        Ersetzen(text, f.alt, f.neu);
        Pruefstand q;
        q.Schreiben(f.datei, text);
        // Something other than the default, for the reader to replace.
        q.z.Konfig.Maschine.Portadresse = 700;
        q.z.Konfig.Material.Blockhoehe = 7;
        (maschine ? Maschinendaten_lesen : Materialdaten_lesen)(q.k);
        const std::string aufbewahrt = Aufbewahrt(f.datei);
        if (maschine) {
            // A bad machine file gives two messages, information then error; a bad material file
            // gives one.
            ASSERT_EQ(q.bed.Titel(), (std::vector<std::string>{"Daten Eintragen", "Fehler"}));
            EXPECT_EQ(q.bed.meldungen[1].text, "Maschinendaten fehlen \r Bitte neu einstellen\r" + f.grund + aufbewahrt);
        } else {
            ASSERT_EQ(q.bed.Titel(), (std::vector<std::string>{"Daten Fehlen"}));
            EXPECT_EQ(q.bed.meldungen[0].text,
                      "Die Materialdaten konnten nicht gelesen werden und wurden auf die Vorgaben gesetzt.\r" + f.grund +
                          aufbewahrt);
        }
        EXPECT_TRUE(f.vorgabe_gilt(q.z.Konfig));
        // The kept copy holds exactly the broken text.
        EXPECT_EQ(q.Lesen(std::string(f.datei) + ".defekt"), text);
        EXPECT_EQ(q.z.Konfig.Ersetzt_durch_Vorgaben, std::vector<std::string>{f.datei});
        // The rewritten file reads without a word.
        Pruefstand r;
        r.z.Konfig.Verzeichnis = q.z.Konfig.Verzeichnis;
        (maschine ? Maschinendaten_lesen : Materialdaten_lesen)(r.k);
        EXPECT_TRUE(r.bed.meldungen.empty());
        if (maschine)
            EXPECT_EQ(r.z.Konfig.Maschine, q.z.Konfig.Maschine);
        else
            EXPECT_EQ(r.z.Konfig.Material, q.z.Konfig.Material);
        EXPECT_TRUE(r.z.Konfig.Ersetzt_durch_Vorgaben.empty());
    }
}

// A file of anything but machine data, an empty one included, lacks the
// first caption and is not taken for defaults in silence.
TEST(Konfigurationsbereiche, DateiOhneUeberschriftenIstUnlesbar)
{
    // The contents are a foreign caption with numbers, a single space, and an empty file that
    // exists; each lacks the first caption and is rewritten to the default.
    for (const std::string& inhalt : {std::string("Müll\r\n 1 \r\n 2 \r\n"), std::string(" "), std::string()}) {
        Pruefstand q;
        q.Schreiben(Maschinendaten_Datei, inhalt);
        Maschinendaten_lesen(q.k);
        ASSERT_EQ(q.bed.meldungen.size(), 2u);
        EXPECT_EQ(q.bed.meldungen[1].text, "Maschinendaten fehlen \r Bitte neu einstellen\r"
                                           "Die Überschrift \"PIN 1 PIN 16 PIN17\" fehlt." +
                                               Aufbewahrt(Maschinendaten_Datei));
        EXPECT_EQ(q.Lesen(Maschinendaten_Datei), Vorgabe_Parameter);
        EXPECT_EQ(q.z.Konfig.Ersetzt_durch_Vorgaben, std::vector<std::string>{Maschinendaten_Datei});
    }
}

// The limits themselves read without a word.
TEST(Konfigurationsbereiche, GrenzwerteWerdenGelesen)
{
    std::string text = Vorgabe_Parameter;
    // Both limits of the step range go into the first two step values.
    Ersetzen(text, "Motoren:\r\n 200 \r\n 200 ", "Motoren:\r\n 1 \r\n 32767 ");
    Ersetzen(text, "XR:\r\n 1.25", "XR:\r\n .001");
    Ersetzen(text, "YR:\r\n 1.25", "YR:\r\n 100");
    // -1e300 lies in the range the table gives the delay, so it is read as is without a message; 1
    // and 32767 are the speed limits.
    Ersetzen(text, " 1000000\r\n 250 \r\n 80 ", "-1e300\r\n 1 \r\n 32767 ");
    // 1e-3 is taken in exponent form at the lower travel limit.
    Ersetzen(text, "mm  :\r\n 600 \r\n 300 ", "mm  :\r\n 10000 \r\n 1e-3 ");
    Ersetzen(text, "Adresse\r\n 888 ", "Adresse\r\n 65535 ");
    // The first direction value becomes 0, the other allowed value.
    Ersetzen(text, "Motoren\r\n 1 ", "Motoren\r\n 0 ");
    Pruefstand q;
    q.Schreiben(Maschinendaten_Datei, text);
    Maschinendaten_lesen(q.k);
    EXPECT_TRUE(q.bed.meldungen.empty());
    const Maschinendatensatz& m = q.z.Konfig.Maschine;
    EXPECT_EQ(m.Vollsteps, (Achswerte<int16_t>{1, 32767, 200, 200}));
    EXPECT_EQ(m.Spindelsteigung[Achse::XR], 0.001);
    EXPECT_EQ(m.Spindelsteigung[Achse::YR], 100);
    EXPECT_EQ(m.Verzoegerung, -1e300);
    EXPECT_EQ(m.V_Positionieren, 1);
    EXPECT_EQ(m.V_Schneiden, 32767);
    EXPECT_EQ(m.Verfahrweg[Achse::XR], 10000);
    EXPECT_EQ(m.Verfahrweg[Achse::YR], 0.001);
    EXPECT_EQ(m.Portadresse, 65535);
    EXPECT_EQ(m.Drehrichtung[Achse::XR], 0);
    // Written as read: the address above the 16-bit signed range included.
    Maschinendaten_schreiben(q.k);
    EXPECT_NE(q.Lesen(Maschinendaten_Datei).find("Port Adresse\r\n 65535 \r\n"), std::string::npos);
}

// Every default lies in its range, and every field has one.
TEST(Konfigurationsbereiche, VorgabenLiegenImBereich)
{
    Konfiguration c;
    // Each post's default must be in range and its range must be non-empty. NaN and both
    // infinities must fall outside every range, so Im_Bereich refuses them whatever its bounds.
    for (auto tabelle : {Maschinendaten_Abschnitte(), Materialdaten_Abschnitte()})
        for (const Konfigurationsabschnitt& a : tabelle)
            for (const Konfigurationsposten& p : a.Posten()) {
                EXPECT_TRUE(Im_Bereich(Posten_Wert(p, c), p.Bereich)) << a.Ueberschrift << " " << p.Name;
                EXPECT_LT(p.Bereich.Von, p.Bereich.Bis) << a.Ueberschrift << " " << p.Name;
                EXPECT_FALSE(Im_Bereich(std::nan(""), p.Bereich));
                EXPECT_FALSE(Im_Bereich(HUGE_VAL, p.Bereich));
                EXPECT_FALSE(Im_Bereich(-HUGE_VAL, p.Bereich));
            }
    // The default kerf also lies in the kerf range.
    EXPECT_TRUE(Im_Bereich(Schnittfuge{}.Breite[0], bereich::Schnittfuge));
}

TEST_F(Konfigurationsdateien, PortbelegungFehltOderIstKaputt)
{
    const std::string defekt = std::string(Portbelegung_Datei) + ".defekt";
    // Four bad inputs: no file, the default cut before its last " 8 " (eleven values), a letter as
    // the second value, and three raw bytes beginning with NUL.
    for (const std::string& inhalt : {std::string(), Vorgabe_Port.substr(0, Vorgabe_Port.rfind(" 8 ")),
                                      std::string(" 1 \r\n x \r\n"), std::string("\0\x80\xff", 3)}) {
        Pruefstand q;
        const bool fehlt = inhalt.empty();
        if (!fehlt)
            q.Schreiben(Portbelegung_Datei, inhalt);
        // A non-default XL direction shows that the defaults overwrite it.
        q.z.Konfig.Belegung.Bit_Richtung[Achse::XL] = {7, 99};
        Portbelegung_lesen(q.k);
        ASSERT_EQ(q.bed.meldungen.size(), 1u);
        EXPECT_EQ(q.bed.meldungen[0].text,
                  "Ausgabe wurde auf Industriestandart vorbesetzt" + (fehlt ? "" : Aufbewahrt(Portbelegung_Datei)));
        if (fehlt)
            EXPECT_FALSE(std::filesystem::exists(q.dir / defekt));
        else
            EXPECT_EQ(q.Lesen(defekt), inhalt);
        EXPECT_EQ(q.bed.meldungen[0].titel, "Daten Fehlen");
        EXPECT_EQ(q.bed.meldungen[0].symbol, Bedienung::Symbol::Keins);
        // The defaults come from the first and last lines of Vorgabe_Port: 1 for the XL direction
        // and 8 for sleep.
        EXPECT_EQ(q.z.Konfig.Belegung.Bit_Richtung[Achse::XL], (Signalwerte{0, 1}));
        EXPECT_EQ(q.z.Konfig.Belegung.Bit_Sleep, (Signalwerte{0, 8}));
        EXPECT_EQ(q.Lesen(Portbelegung_Datei), Vorgabe_Port);
    }
}

TEST_F(Konfigurationsdateien, PortbelegungWirdGelesen)
{
    // The pairs are swapped, so each line's member shows: the first value, 2, goes to the XL
    // direction and the ninth, 4, to Bit_Draht.
    p.Schreiben(Portbelegung_Datei, " 2 \r\n 1 \r\n 8 \r\n 4 \r\n 32 \r\n 16 \r\n 128 \r\n 64 \r\n 4 \r\n 2 \r\n 1 \r\n 8 \r\n");
    Portbelegung_lesen(p.k);
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_EQ(p.z.Konfig.Belegung.Bit_Richtung[Achse::XL], (Signalwerte{0, 2}));
    EXPECT_EQ(p.z.Konfig.Belegung.Bit_Draht, (Signalwerte{0, 4}));
}

TEST_F(Konfigurationsdateien, MaterialdateiFehltStillOderIstKaputtMitMeldung)
{
    const std::string defekt = std::string(Materialdaten_Datei) + ".defekt";
    // Inputs: no file; the default cut before its last " 50 ", which drops the left carriage's
    // distance; and numbers under foreign captions with 99999 as the carriage spacing.
    for (const std::string& inhalt :
         {std::string(), Vorgabe_Material.substr(0, Vorgabe_Material.rfind(" 50 ")),
          std::string("x\r\n1\r\n2\r\n3\r\ny\r\n 99999 \r\n 5 \r\n")}) {
        Pruefstand q;
        const bool fehlt = inhalt.empty();
        if (!fehlt)
            q.Schreiben(Materialdaten_Datei, inhalt);
        // Height is preset to 7 so the reset to the default 50 can be seen.
        q.z.Konfig.Material.Blockhoehe = 7;
        Materialdaten_lesen(q.k);
        // A missing material file is silent and leaves no copy, yet is still written with the
        // defaults.
        if (fehlt) {
            EXPECT_TRUE(q.bed.meldungen.empty());
            EXPECT_FALSE(std::filesystem::exists(q.dir / defekt));
        } else {
            ASSERT_EQ(q.bed.meldungen.size(), 1u);
            EXPECT_EQ(q.bed.meldungen[0].text,
                      "Die Materialdaten konnten nicht gelesen werden und wurden auf die Vorgaben gesetzt." +
                          Aufbewahrt(Materialdaten_Datei));
            EXPECT_EQ(q.bed.meldungen[0].titel, "Daten Fehlen");
            EXPECT_EQ(q.bed.meldungen[0].knoepfe, Bedienung::Knoepfe::OK);
            EXPECT_EQ(q.bed.meldungen[0].symbol, Bedienung::Symbol::Keins);
            EXPECT_EQ(q.Lesen(defekt), inhalt);
        }
        EXPECT_EQ(q.z.Konfig.Material.Blockhoehe, 50);
        EXPECT_EQ(q.z.Konfig.Material.Schlittenabstand, 600);
        EXPECT_EQ(q.Lesen(Materialdaten_Datei), Vorgabe_Material);
    }
    // Caption lines may hold any text; 40.5 keeps its fraction, while the distance of 12.5 becomes
    // 12.
    p.Schreiben(Materialdaten_Datei, "egal\r\n 40.5 \r\n 800 \r\n 300 \r\negal\r\n 750 \r\n 12.5 \r\n");
    Materialdaten_lesen(p.k);
    EXPECT_EQ(p.z.Konfig.Material.Blockhoehe, 40.5);
    EXPECT_EQ(p.z.Konfig.Material.Schlittenabstand, 750);
    EXPECT_EQ(p.z.Konfig.Material.Materiallage, 12);
}

TEST_F(Konfigurationsdateien, SchreibfehlerWirdGemeldetUndAlteDateiBleibt)
{
    // A material file is written first, which gives the directory count below a known starting
    // point.
    Materialdaten_schreiben(p.k);
    p.z.Konfig.Material.Blockhoehe = 1;
    // The new file can be written but cannot take the old one's place.
    std::filesystem::create_directory(p.dir / Portbelegung_Datei);
    Portbelegung_schreiben(p.k);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
    // Only the start of the message, the error line, is compared.
    EXPECT_EQ(p.bed.meldungen[0].text.rfind("Fehler #  75 wurde ausgelöst von Kelvaro\r", 0), 0u);
    // The two entries are the material file and the blocking directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.dir), {}), 2);  // no temporary file left

    // Pointing Verzeichnis at a missing directory makes the write fail; Blockhoehe 1 never reaches
    // the old file, which keeps the defaults.
    p.z.Konfig.Verzeichnis = (p.dir / "gibtesnicht").string();
    Materialdaten_schreiben(p.k);
    ASSERT_EQ(p.bed.meldungen.size(), 2u);
    EXPECT_EQ(p.bed.meldungen[1].text, "Fehler #  76 wurde ausgelöst von Kelvaro\rPfad nicht gefunden");
    EXPECT_EQ(p.Lesen(Materialdaten_Datei), Vorgabe_Material);
}

TEST_F(Konfigurationsdateien, RiesigeDateiIstEinLesefehler)
{
    // 17 × 2^20 bytes of 'x'.
    const std::string riesig(17u << 20, 'x');
    p.Schreiben(Maschinendaten_Datei, riesig);
    Maschinendaten_lesen(p.k);
    // The file is reported as unreadable with the usual two messages.
    ASSERT_EQ(p.bed.meldungen.size(), 2u);
    EXPECT_EQ(p.Lesen(Maschinendaten_Datei), Vorgabe_Parameter);
    // The copy keeps every byte; comparing inside EXPECT_TRUE stops a failure from printing the
    // whole 17 MiB.
    EXPECT_TRUE(p.Lesen(std::string(Maschinendaten_Datei) + ".defekt") == riesig);
}

TEST_F(Konfigurationsdateien, AbschnitteErreichenJedesFeldEinmalInPassenderForm)
{
    Konfiguration c;
    std::set<const void*> felder;
    size_t posten = 0;
    for (auto tabelle : {Maschinendaten_Abschnitte(), Materialdaten_Abschnitte()})
        for (const Konfigurationsabschnitt& a : tabelle)
            for (const Konfigurationsposten& p : a.Posten()) {
                // Feld returns a pointer into c as a variant, and double* must go with every
                // Schreibweise except Ganzzahl.
                const Feldverweis f = p.Feld(c);
                const bool real = std::holds_alternative<double*>(f);
                EXPECT_EQ(real, p.Schreibweise != Schreibform::Ganzzahl) << a.Ueberschrift;
                // The set holds the addresses reached, so it has as many entries as there are
                // posts only if no two posts share a field.
                std::visit([&](auto* zeiger) { felder.insert(zeiger); }, f);
                ++posten;
            }
    // 3 inversions, 6 single fields, 5 times 4 per-axis fields; 5 material fields.
    EXPECT_EQ(posten, 3u + 6 + 20 + 5);
    EXPECT_EQ(felder.size(), posten);
}

TEST_F(Konfigurationsdateien, PortbelegungJeAchseInDateireihenfolge)
{
    Portbelegung& b = p.z.Konfig.Belegung;
    // Distinct values for each axis show the file order: XL, YL, XR, YR, with direction before
    // clock in each pair.
    b.Bit_Richtung[Achse::XL] = {0, 11};
    b.Bit_Takt[Achse::XL] = {0, 12};
    b.Bit_Richtung[Achse::YL] = {0, 13};
    b.Bit_Takt[Achse::YL] = {0, 14};
    b.Bit_Richtung[Achse::XR] = {0, 15};
    b.Bit_Takt[Achse::XR] = {0, 16};
    b.Bit_Richtung[Achse::YR] = {0, 17};
    b.Bit_Takt[Achse::YR] = {0, 18};
    b.Bit_Pin14 = {0, 19};
    Portbelegung_schreiben(p.k);
    const std::string text =
        " 11 \r\n 12 \r\n 13 \r\n 14 \r\n 15 \r\n 16 \r\n 17 \r\n 18 \r\n 1 \r\n 19 \r\n 4 \r\n 8 \r\n";
    EXPECT_EQ(p.Lesen(Portbelegung_Datei), text);
    // The assignment is cleared before reading, so the checked values can only come from the file.
    p.z.Konfig.Belegung = Portbelegung{};
    Portbelegung_lesen(p.k);
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_EQ(p.z.Konfig.Belegung.Bit_Takt[Achse::YL], (Signalwerte{0, 14}));
    EXPECT_EQ(p.z.Konfig.Belegung.Bit_Richtung[Achse::YR], (Signalwerte{0, 17}));
    EXPECT_EQ(p.z.Konfig.Belegung.Bit_Pin14, (Signalwerte{0, 19}));
}

TEST_F(Konfigurationsdateien, KopieGehtNichtWirdGesagt)
{
    // A directory in the copy's place: the broken file cannot be kept, and
    // is rewritten all the same.
    struct Fall {
        const char* datei;
        void (*lesen)(Kontext&);
        size_t meldung;  // index of the message that carries the line
    };
    const Fall faelle[] = {
        {Portbelegung_Datei, Portbelegung_lesen, 0},
        {Maschinendaten_Datei, Maschinendaten_lesen, 1},
        {Materialdaten_Datei, Materialdaten_lesen, 0},
    };
    // Broken for every one of the three readers.
    const std::string kaputt = "Vollsteps der Motoren:\r\n 40000 \r\n";
    for (const Fall& f : faelle) {
        Pruefstand q;
        q.Schreiben(f.datei, kaputt);
        // A directory at the .defekt path stops the copy from being made.
        std::filesystem::create_directory(q.dir / (std::string(f.datei) + ".defekt"));
        f.lesen(q.k);
        ASSERT_GT(q.bed.meldungen.size(), f.meldung) << f.datei;
        const std::string& text = q.bed.meldungen[f.meldung].text;
        const std::string zeile = "\rDie bisherige Datei konnte nicht aufbewahrt werden.";
        ASSERT_GE(text.size(), zeile.size()) << f.datei;
        EXPECT_EQ(text.substr(text.size() - zeile.size()), zeile) << f.datei;
        // The failed copy adds a line to the existing message, not a message of its own.
        EXPECT_EQ(q.bed.meldungen.size(), f.meldung + 1) << f.datei;
        // The broken file is rewritten even though no copy could be kept.
        EXPECT_NE(q.Lesen(f.datei), kaputt) << f.datei;
    }
}

TEST_F(Konfigurationsdateien, VerlinkteDateiWirdMitInhaltAufbewahrt)
{
    const std::string alt = "Vollsteps der Motoren:\r\n 40000 \r\n";
    p.Schreiben("woanders.INI", alt);
    // The data file is a symbolic link to another file in the same directory.
    std::filesystem::create_symlink(p.dir / "woanders.INI", p.dir / Maschinendaten_Datei);
    Maschinendaten_lesen(p.k);
    const std::filesystem::path kopie = p.dir / (std::string(Maschinendaten_Datei) + ".defekt");
    // The copy is a regular file holding the linked file's content, not a link.
    EXPECT_FALSE(std::filesystem::is_symlink(kopie));
    EXPECT_EQ(p.Lesen(kopie.filename().string()), alt);
}
