#include "config/maschinendaten.h"

#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <variant>

namespace {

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

const std::string Vorgabe_Port = " 1 \r\n 2 \r\n 4 \r\n 8 \r\n 16 \r\n 32 \r\n 64 \r\n 128 \r\n 1 \r\n 2 \r\n 4 \r\n 8 \r\n";

const std::string Vorgabe_Material =
    "Abmasse des Materiales :\r\n 50 \r\n 1000 \r\n 500 \r\n"
    "Schlitten abstand zueinander und Mateial lage\r\n 600 \r\n 50 \r\n";

// The line a reader adds to its message after keeping a broken file.
std::string Aufbewahrt(const std::string& name)
{
    return "\rDie bisherige Datei wurde als " + name + ".defekt aufbewahrt.";
}

struct Konfigurationsdateien : ::testing::Test {
    Pruefstand p;
    Maschinendatensatz& m = p.z.Konfig.Maschine;
};

} // namespace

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
    m.Spindelsteigung[Achse::XL] = 1.5;
    m.Spiel[Achse::YR] = 0.5;
    m.Verfahrweg[Achse::XR] = 612.75;
    m.Portadresse = 632;
    m.Signalform = 1;
    p.z.Konfig.Inv_Boost = Invertiert;
    Maschinendaten_schreiben(p.k);
    EXPECT_NE(p.Lesen(Maschinendaten_Datei).find("Spindel Spiel in Steps :\r\n 1 \r\n .5 \r\n"), std::string::npos);
    const Maschinendatensatz geschrieben = m;
    Maschinendaten_lesen(p.k);
    EXPECT_EQ(m, geschrieben);
    EXPECT_EQ(p.z.Konfig.Inv_Boost, Invertiert);
    EXPECT_EQ(p.z.Konfig.Inv_Draht, Normal);
    EXPECT_TRUE(p.bed.meldungen.empty());

    // Sections in another order, with foreign lines between them.
    p.Schreiben(Maschinendaten_Datei, "Port Adresse\r\n 632 \r\nirgendwas\r\n\r\n"
                                      "Spindelsteigung   XL:\r\n 1.5\r\nPIN 1 PIN 16 PIN17\r\n 0 \r\n 1 \r\n 0 \r\n");
    Maschinendaten_lesen(p.k);
    EXPECT_EQ(m.Portadresse, 632);
    EXPECT_EQ(m.Spindelsteigung[Achse::XL], 1.5);
    EXPECT_EQ(m.Signalform, 0);  // missing section: default
    EXPECT_EQ(p.z.Konfig.Inv_Boost, Invertiert);
    EXPECT_TRUE(p.bed.meldungen.empty());
}

TEST_F(Konfigurationsdateien, ParameterdateiFehlerpfade)
{
    struct Fall {
        const char* name;
        std::string datei;  // "" = no file at all
        const char* beschreibung;
    };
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
        if (!fehlt) {
            q.Schreiben(Maschinendaten_Datei, alt);
            q.Schreiben(defekt, "von einem frueheren Mal");
        }
        Maschinendaten_lesen(q.k);
        ASSERT_EQ(q.bed.meldungen.size(), 2u) << f.name;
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
    p.Schreiben(Maschinendaten_Datei, "Verzogerungszeiten:\r\n abc\r\n xyz \r\n 80 \r\n 2.5\r\n");
    Maschinendaten_lesen(p.k);
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_EQ(m.Verzoegerung, 0);
    EXPECT_EQ(m.V_Positionieren, 0);
    EXPECT_EQ(m.Tastenschritt, 2.5);
}

TEST_F(Konfigurationsdateien, PortbelegungFehltOderIstKaputt)
{
    const std::string defekt = std::string(Portbelegung_Datei) + ".defekt";
    for (const std::string& inhalt : {std::string(), Vorgabe_Port.substr(0, Vorgabe_Port.rfind(" 8 ")),
                                      std::string(" 1 \r\n x \r\n"), std::string("\0\x80\xff", 3)}) {
        Pruefstand q;
        const bool fehlt = inhalt.empty();
        if (!fehlt)
            q.Schreiben(Portbelegung_Datei, inhalt);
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
        EXPECT_EQ(q.z.Konfig.Belegung.Bit_Richtung[Achse::XL], (Signalwerte{0, 1}));
        EXPECT_EQ(q.z.Konfig.Belegung.Bit_Sleep, (Signalwerte{0, 8}));
        EXPECT_EQ(q.Lesen(Portbelegung_Datei), Vorgabe_Port);
    }
}

TEST_F(Konfigurationsdateien, PortbelegungWirdGelesen)
{
    p.Schreiben(Portbelegung_Datei, " 2 \r\n 1 \r\n 8 \r\n 4 \r\n 32 \r\n 16 \r\n 128 \r\n 64 \r\n 4 \r\n 2 \r\n 1 \r\n 8 \r\n");
    Portbelegung_lesen(p.k);
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_EQ(p.z.Konfig.Belegung.Bit_Richtung[Achse::XL], (Signalwerte{0, 2}));
    EXPECT_EQ(p.z.Konfig.Belegung.Bit_Draht, (Signalwerte{0, 4}));
}

TEST_F(Konfigurationsdateien, MaterialdateiFehltStillOderIstKaputtMitMeldung)
{
    const std::string defekt = std::string(Materialdaten_Datei) + ".defekt";
    for (const std::string& inhalt :
         {std::string(), Vorgabe_Material.substr(0, Vorgabe_Material.rfind(" 50 ")),
          std::string("x\r\n1\r\n2\r\n3\r\ny\r\n 99999 \r\n 5 \r\n")}) {
        Pruefstand q;
        const bool fehlt = inhalt.empty();
        if (!fehlt)
            q.Schreiben(Materialdaten_Datei, inhalt);
        q.z.Konfig.Material.Blockhoehe = 7;
        Materialdaten_lesen(q.k);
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
    p.Schreiben(Materialdaten_Datei, "egal\r\n 40.5 \r\n 800 \r\n 300 \r\negal\r\n 750 \r\n 12.5 \r\n");
    Materialdaten_lesen(p.k);
    EXPECT_EQ(p.z.Konfig.Material.Blockhoehe, 40.5);
    EXPECT_EQ(p.z.Konfig.Material.Schlittenabstand, 750);
    EXPECT_EQ(p.z.Konfig.Material.Materiallage, 12);
}

TEST_F(Konfigurationsdateien, SchreibfehlerWirdGemeldetUndAlteDateiBleibt)
{
    Materialdaten_schreiben(p.k);
    p.z.Konfig.Material.Blockhoehe = 1;
    // The new file can be written but cannot take the old one's place.
    std::filesystem::create_directory(p.dir / Portbelegung_Datei);
    Portbelegung_schreiben(p.k);
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].titel, "Fehler");
    EXPECT_EQ(p.bed.meldungen[0].text.rfind("Fehler #  75 wurde ausgelöst von Kelvaro\r", 0), 0u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.dir), {}), 2);  // no temporary file left

    p.z.Konfig.Verzeichnis = (p.dir / "gibtesnicht").string();
    Materialdaten_schreiben(p.k);
    ASSERT_EQ(p.bed.meldungen.size(), 2u);
    EXPECT_EQ(p.bed.meldungen[1].text, "Fehler #  76 wurde ausgelöst von Kelvaro\rPfad nicht gefunden");
    EXPECT_EQ(p.Lesen(Materialdaten_Datei), Vorgabe_Material);
}

TEST_F(Konfigurationsdateien, RiesigeDateiIstEinLesefehler)
{
    const std::string riesig(17u << 20, 'x');
    p.Schreiben(Maschinendaten_Datei, riesig);
    Maschinendaten_lesen(p.k);
    ASSERT_EQ(p.bed.meldungen.size(), 2u);
    EXPECT_EQ(p.Lesen(Maschinendaten_Datei), Vorgabe_Parameter);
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
                const Feldverweis f = p.Feld(c);
                const bool real = std::holds_alternative<double*>(f);
                EXPECT_EQ(real, p.Schreibweise != Schreibform::Ganzzahl) << a.Ueberschrift;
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
        std::filesystem::create_directory(q.dir / (std::string(f.datei) + ".defekt"));
        f.lesen(q.k);
        ASSERT_GT(q.bed.meldungen.size(), f.meldung) << f.datei;
        const std::string& text = q.bed.meldungen[f.meldung].text;
        const std::string zeile = "\rDie bisherige Datei konnte nicht aufbewahrt werden.";
        ASSERT_GE(text.size(), zeile.size()) << f.datei;
        EXPECT_EQ(text.substr(text.size() - zeile.size()), zeile) << f.datei;
        EXPECT_EQ(q.bed.meldungen.size(), f.meldung + 1) << f.datei;
        EXPECT_NE(q.Lesen(f.datei), kaputt) << f.datei;
    }
}

TEST_F(Konfigurationsdateien, VerlinkteDateiWirdMitInhaltAufbewahrt)
{
    const std::string alt = "Vollsteps der Motoren:\r\n 40000 \r\n";
    p.Schreiben("woanders.INI", alt);
    std::filesystem::create_symlink(p.dir / "woanders.INI", p.dir / Maschinendaten_Datei);
    Maschinendaten_lesen(p.k);
    const std::filesystem::path kopie = p.dir / (std::string(Maschinendaten_Datei) + ".defekt");
    EXPECT_FALSE(std::filesystem::is_symlink(kopie));
    EXPECT_EQ(p.Lesen(kopie.filename().string()), alt);
}
