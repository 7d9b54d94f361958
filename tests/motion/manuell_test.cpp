#include "fahrstand.h"
#include "motion/manuell.h"
#include "motion/portausgabe.h"

#include <gtest/gtest.h>

namespace {

using Schritte = Achswerte<long>;

Schritte Zaehler(const Gemeinsamer_Zustand& z)
{
    Schritte s;
    for (Achse a : Achsreihenfolge)
        s[a] = static_cast<long>(z.Bewegung.Schrittzaehler[a]);
    return s;
}

// The jog window freshly opened on default machine data (160 steps per mm,
// key step 1 mm), the trace emptied of the opening's write.
struct Manuellstand : Fahrstand {
    Manuellstand()
    {
        Manuell_laden(k);
        port.Spur_leeren();
    }
    std::vector<uint8_t> Steuerbytes() const { return Dekodiert().steuerbytes; }
};

} // namespace

TEST(Manuell, TippfahrtenJeTasteUndBetriebsart)
{
    struct Fall {
        bool parallel;
        char taste;
        Schritte schritte;  // XL, YL, XR, YR
    };
    const Fall faelle[] = {
        {true, 'a', Links_zuerst(-160L, 0L, -160L, 0L)}, {true, 's', Links_zuerst(160L, 0L, 160L, 0L)},
        {true, 'w', Links_zuerst(0L, 160L, 0L, 160L)},   {true, 'y', Links_zuerst(0L, -160L, 0L, -160L)},
        {true, 'j', {}},                                 {true, 'k', {}},
        {true, 'i', {}},                                 {true, 'm', {}},
        {false, 'a', Links_zuerst(-160L, 0L, 0L, 0L)},   {false, 's', Links_zuerst(160L, 0L, 0L, 0L)},
        {false, 'w', Links_zuerst(0L, 160L, 0L, 0L)},    {false, 'y', Links_zuerst(0L, -160L, 0L, 0L)},
        {false, 'j', Links_zuerst(0L, 0L, -160L, 0L)},   {false, 'k', Links_zuerst(0L, 0L, 160L, 0L)},
        {false, 'i', Links_zuerst(0L, 0L, 0L, 160L)},    {false, 'm', Links_zuerst(0L, 0L, 0L, -160L)},
    };
    for (const Fall& f : faelle) {
        Manuellstand s;
        Parallel_fahren_waehlen(s.k, f.parallel);
        EXPECT_TRUE(Manuell_Taste(s.k, f.taste));
        const std::string fall = std::string(f.parallel ? "parallel " : "einzeln ") + f.taste;
        EXPECT_EQ(Zaehler(s.z), f.schritte) << fall;
        // What the drivers saw: the same steps in the same directions.
        EXPECT_EQ(s.Dekodiert().schritte, f.schritte) << fall;
        if (f.schritte == Schritte{})
            EXPECT_TRUE(s.Schreibvorgaenge().empty()) << fall;
        else
            EXPECT_EQ(s.z.Bewegung.Taktrate[Achse::XL], 1333) << fall;  // positioning feed
    }

    // Upper case and other characters are no jog keys.
    Manuellstand s;
    for (int zeichen : {int('S'), int('A'), int('b'), int('z'), int('1'), 13})
        EXPECT_FALSE(Manuell_Taste(s.k, zeichen)) << zeichen;
    EXPECT_TRUE(s.Schreibvorgaenge().empty());

    // The step loop of every move: a tripped limit switch ends the jog.
    s.port.Statusbyte_setzen(0x78);
    Manuell_Taste(s.k, 's');
    EXPECT_EQ(Zaehler(s.z), Schritte{});
}

TEST(Manuell, TippfahrtMitDemVorschubDerGewaehltenOption)
{
    Manuellstand s;
    Schneiden_waehlen(s.k);
    // A cut run meanwhile from the main window ends at the positioning feed.
    s.z.Bewegung.Vorschub = 250;
    Manuell_Taste(s.k, 's');
    EXPECT_EQ(s.z.Bewegung.Vorschub, 80);
    EXPECT_EQ(s.z.Bewegung.Taktrate[Achse::XL], 426);
    Positionieren_waehlen(s.k);
    Manuell_Taste(s.k, 's');
    EXPECT_EQ(s.z.Bewegung.Taktrate[Achse::XL], 1333);
}

TEST(Manuell, VerfahrenUmDieEingetragenenAbstaende)
{
    struct Fall {
        bool parallel;
        std::array<const char*, 4> felder;  // Text1..Text4: left X, left Y, right X, right Y
        Schritte schritte;
    };
    const Fall faelle[] = {
        // Together, the right carriage takes the left distances.
        {true, {"10", "-2,5", "99", "7"}, Links_zuerst(1600L, -400L, 1600L, -400L)},
        {false, {"10", "-2,5", "1,5", "0"}, Links_zuerst(1600L, -400L, 240L, 0L)},
        // A lenient reading: the leading number counts.
        {false, {"2abc", "", "", "-0,5"}, Links_zuerst(320L, 0L, 0L, -80L)},
    };
    for (const Fall& f : faelle) {
        Manuellstand s;
        Parallel_fahren_waehlen(s.k, f.parallel);
        for (int i = 0; i < 4; ++i)
            Abstand_geaendert(s.k, i, f.felder[static_cast<std::size_t>(i)]);
        Manuell_verfahren(s.k);
        EXPECT_EQ(Zaehler(s.z), f.schritte) << f.felder[0];
        EXPECT_EQ(s.Dekodiert().schritte, f.schritte) << f.felder[0];
        EXPECT_EQ(s.z.Manuell.Abstand, (std::array<std::string, 4>{"0", "0", "0", "0"}));
        EXPECT_EQ(s.z.Manuell.Fokus, Manuell_Fokus::Fenster);
    }

    // Fields without a number move nothing and write nothing.
    Manuellstand s;
    Parallel_fahren_waehlen(s.k, false);
    const char* leer[4] = {"", "abc", ",", "-"};
    for (int i = 0; i < 4; ++i)
        Abstand_geaendert(s.k, i, leer[i]);
    Manuell_verfahren(s.k);
    EXPECT_EQ(Zaehler(s.z), Schritte{});
    EXPECT_TRUE(s.Schreibvorgaenge().empty());
    EXPECT_EQ(s.z.Manuell.Abstand[1], "0");
}

TEST(Manuell, DrahtNurBeimSchneidenUndAusBeimSchliessen)
{
    // Opening: shown off and made off on the port, whatever was left on.
    Manuellstand s;
    s.z.Port.Draht_an = 1;
    s.z.Manuell.Fenster_offen = false;
    Manuell_schneiden(s.k);
    EXPECT_EQ(s.z.Port.Draht_an, 0);
    EXPECT_EQ(s.Steuerbytes(), (std::vector<uint8_t>{0}));
    EXPECT_EQ(s.z.Manuell.Draht_Text, "Schneidedraht Ein");
    EXPECT_FALSE(s.z.Manuell.Draht_rot);
    EXPECT_EQ(s.z.Bewegung.Vorschub, 250);

    struct Schritt {
        void (*befehl)(Kontext&);
        int16_t draht_an;
        const char* text;
        std::vector<uint8_t> steuerbytes;
    };
    const Schritt ablauf[] = {
        {Schneidedraht_umschalten, 0, "Schneidedrat Ein", {0}},  // "Positionieren": stays off
        {Schneiden_waehlen, 0, "Schneidedrat Ein", {}},
        {Schneidedraht_umschalten, 1, "Schneidedrat Aus", {1}},
        {Schneidedraht_umschalten, 0, "Schneidedrat Ein", {0}},
        {Schneidedraht_umschalten, 1, "Schneidedrat Aus", {1}},
        {Positionieren_waehlen, 0, "Schneidedrat Ein", {0}},     // off at once
        {Schneiden_waehlen, 0, "Schneidedrat Ein", {}},
        {Schneidedraht_umschalten, 1, "Schneidedrat Aus", {1}},
        {Manuell_beenden, 0, "Schneidedrat Ein", {0}},           // closing: off
    };
    for (const Schritt& a : ablauf) {
        s.port.Spur_leeren();
        a.befehl(s.k);
        EXPECT_EQ(s.z.Port.Draht_an, a.draht_an) << a.text;
        EXPECT_EQ(s.z.Manuell.Draht_Text, a.text);
        EXPECT_EQ(s.z.Manuell.Draht_rot, a.draht_an == 1);
        EXPECT_EQ(s.Steuerbytes(), a.steuerbytes) << a.text;
    }
    EXPECT_FALSE(s.z.Manuell.Fenster_offen);
    EXPECT_FALSE(s.z.Manuell.Zeitgeber_an);

    // While the preview simulates, the wire button switches its wire only.
    Manuellstand v;
    Schneiden_waehlen(v.k);
    v.z.Bewegung.Vorschau_aktiv = true;
    Schneidedraht_umschalten(v.k);
    EXPECT_EQ(v.z.Port.Draht_an, 1);
    Manuell_beenden(v.k);
    EXPECT_EQ(v.z.Port.Draht_an, 0);
    EXPECT_TRUE(v.Schreibvorgaenge().empty());
}

TEST(Manuell, WaehrendEinerTippfahrt)
{
    // The wire switched and the window closed in the middle of a jog: the
    // sleep line keeps its moving value (8) until the move ends.
    Manuellstand s;
    Schneiden_waehlen(s.k);
    s.bed.bei_ereignis = [&] {
        if (s.bed.ereignisse == 40)
            Schneidedraht_umschalten(s.k);
        if (s.bed.ereignisse == 80)
            Manuell_beenden(s.k);
    };
    Manuell_Taste(s.k, 's');
    EXPECT_EQ(s.Steuerbytes(), (std::vector<uint8_t>{8, 9, 8, 0}));
    EXPECT_EQ(s.z.Bewegung.Schrittzaehler[Achse::XL], 160);
    EXPECT_EQ(s.z.Manuell.Laufende_Fahrten, 0);

    // A jog inside a running one runs to its end first; both count.
    Manuellstand n;
    n.bed.bei_ereignis = [&] {
        if (n.bed.ereignisse == 10)
            Manuell_Taste(n.k, 'w');
    };
    Manuell_Taste(n.k, 's');
    EXPECT_EQ(Zaehler(n.z), Links_zuerst(160L, 160L, 160L, 160L));
    EXPECT_EQ(n.Dekodiert().schritte, Zaehler(n.z));
}

TEST(Manuell, NichtsWaehrendEinesAuftrags)
{
    struct Fall {
        const char* name;
        void (*befehl)(Kontext&);
    };
    const Fall faelle[] = {
        {"Taste", [](Kontext& k) { Manuell_Taste(k, 's'); }},
        {"Knopf", [](Kontext& k) { Tippfahrt(k, Achse::YL, -1); }},
        {"Verfahren", Manuell_verfahren},
        {"Nullpunkt", Nullpunkt_setzen},
        {"Draht", Schneidedraht_umschalten},
        {"Positionieren", Positionieren_waehlen},
        {"Schneiden", Schneiden_waehlen},
        {"Oeffnen",
         [](Kontext& k) {
             k.z.Manuell.Fenster_offen = false;
             Manuell_schneiden(k);
         }},
        // The job switches its wire off itself when it ends.
        {"Beenden", Manuell_beenden},
    };
    for (const Fall& f : faelle) {
        Manuellstand s;
        Schneiden_waehlen(s.k);
        Schneidedraht_umschalten(s.k);
        Abstand_geaendert(s.k, 0, "5");
        s.z.Bewegung.Schrittzaehler[Achse::XL] = 1234;
        s.z.Bewegung.Vorschub = 80;
        s.port.Spur_leeren();
        s.z.Bewegung.Auftrag_laeuft = true;
        f.befehl(s.k);
        EXPECT_TRUE(s.Schreibvorgaenge().empty()) << f.name;
        EXPECT_EQ(Zaehler(s.z), Links_zuerst(1234L, 0L, 0L, 0L)) << f.name;
        EXPECT_EQ(s.z.Port.Draht_an, 1) << f.name;
        EXPECT_EQ(s.z.Bewegung.Vorschub, 80) << f.name;
        EXPECT_TRUE(s.z.Manuell.Schneiden) << f.name;
        EXPECT_EQ(s.z.Manuell.Abstand[0], "5") << f.name;
    }
}

TEST(Manuell, PositionenAufTausendstelAbgerundet)
{
    struct Fall {
        Achse achse;
        double schritte;
        double steigung;  // mm per 200 steps
        const char* text;
    };
    const Fall faelle[] = {
        {Achse::XL, 160, 1.25, "1"},        {Achse::YL, 1, 1.25, "0.006"},
        {Achse::XR, -1, 1.25, "-0.007"},    {Achse::YR, -1, 0.08, "-0.001"},  // -0.0004 mm
        {Achse::XL, 1, 0.08, "0"},          {Achse::YR, -32000, 1.25, "-200"},
    };
    for (const Fall& f : faelle) {
        Manuellstand s;
        s.z.Konfig.Maschine.Spindelsteigung[f.achse] = f.steigung;
        s.z.Bewegung.Schrittzaehler[f.achse] = f.schritte;
        Manuell_Zeitgeber(s.k);
        for (Achse a : Achsreihenfolge)
            EXPECT_EQ(s.z.Manuell.Position_Text[a], a == f.achse ? f.text : "0") << f.text << " " << Achsnamen[a];
    }

    // "Nullpunkt setzen" moves nothing; the next tick shows 0.
    Manuellstand s;
    Manuell_Taste(s.k, 'w');
    Manuell_Zeitgeber(s.k);
    EXPECT_EQ(s.z.Manuell.Position_Text[Achse::YR], "1");
    s.port.Spur_leeren();
    Nullpunkt_setzen(s.k);
    Manuell_Zeitgeber(s.k);
    EXPECT_EQ(s.z.Manuell.Position_Text[Achse::YR], "0");
    EXPECT_TRUE(s.Schreibvorgaenge().empty());

    // A wire switched elsewhere (a cut, the preview) shows at the next tick.
    s.z.Port.Draht_an = 1;
    Manuell_Zeitgeber(s.k);
    EXPECT_EQ(s.z.Manuell.Draht_Text, "Schneidedrat Aus");
    EXPECT_TRUE(s.z.Manuell.Draht_rot);
}

// A jog with the wire on that meets the limit switch: the wire goes off and
// the drivers sleep with the trip, the window's wire button follows, and
// the user is told which switch ended the jog. The next jog after the
// switch is free runs again.
TEST(Manuell, EndschalterBeendetDieFahrtMitDemDraht)
{
    Manuellstand s;
    Schneiden_waehlen(s.k);
    Schneidedraht_umschalten(s.k);
    s.port.Spur_leeren();
    s.bed.bei_ereignis = [&] {
        if (s.bed.ereignisse == 40)
            s.port.Statusbyte_setzen(0x00);
    };
    Manuell_Taste(s.k, 's');
    EXPECT_EQ(Zaehler(s.z), Links_zuerst(39L, 0L, 39L, 0L));
    EXPECT_EQ(s.z.Port.Draht_an, 0);
    EXPECT_EQ(s.Steuerbytes(), (std::vector<uint8_t>{9, 0}));
    ASSERT_EQ(s.bed.meldungen.size(), 1u);
    EXPECT_EQ(s.bed.meldungen[0].titel, "Endschalter");
    EXPECT_EQ(s.bed.meldungen[0].text.rfind("Der Endschalter (Pin 11) hat ausgelöst; die Fahrt wurde beendet.", 0),
              0u);
    Manuell_Zeitgeber(s.k);
    EXPECT_EQ(s.z.Manuell.Draht_Text, "Schneidedrat Ein");

    s.bed.bei_ereignis = nullptr;
    s.port.Statusbyte_setzen(0xFF);
    Manuell_Taste(s.k, 's');
    EXPECT_EQ(Zaehler(s.z), Links_zuerst(199L, 0L, 199L, 0L));
    EXPECT_EQ(s.bed.meldungen.size(), 1u);
}
