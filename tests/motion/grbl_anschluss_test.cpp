#include "motion/grbl_anschluss.h"

#include "base/zustand/konfiguration.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

Maschinenverbindung Board(const char* geraet)
{
    Maschinenverbindung v;
    v.Grbl = true;
    v.Geraet = geraet;
    return v;
}

// A connection whose devices are all missing: every attempt is noted and
// none opens, so nothing waits for an answer.
struct Anschlussstand {
    Pruefstand p;
    std::vector<std::string> versucht;
    Grbl_Anschluss anschluss{[this](const Maschinenverbindung& v, std::string& fehler) {
        versucht.push_back(v.Geraet);
        fehler = "fehlt";
        return std::unique_ptr<Grbl_Leitung>();
    }};
    ~Anschlussstand() { anschluss.Trennen(p.k); }
};

} // namespace

// The command line's board first; the machine data's only when the command
// line named no port at all; the parallel port otherwise.
TEST(Grbl_Anschluss, WahlBeimStart)
{
    struct Fall {
        const char* name;
        std::optional<Maschinenverbindung> befehlszeile;
        bool port_genannt;
        bool konfig_grbl;
        const char* erwartet;  // the device tried, or nullptr for the parallel port
    };
    const Fall faelle[] = {
        {"Befehlszeile", Board("/dev/a"), true, true, "/dev/a"},
        {"Maschinendaten", std::nullopt, false, true, "/dev/konfig"},
        {"Port genannt", std::nullopt, true, true, nullptr},
        {"Parallelport", std::nullopt, false, false, nullptr},
    };
    for (const Fall& f : faelle) {
        Anschlussstand s;
        s.p.z.Konfig.Verbindung = Board("/dev/konfig");
        s.p.z.Konfig.Verbindung.Grbl = f.konfig_grbl;
        std::string fehler;
        Maschinenverbindung gewaehlt;
        const bool ok = s.anschluss.Beim_Start_verbinden(s.p.k, f.befehlszeile, f.port_genannt, fehler, gewaehlt);
        if (f.erwartet == nullptr) {
            EXPECT_TRUE(ok) << f.name;
            EXPECT_TRUE(s.versucht.empty()) << f.name;
            EXPECT_EQ(s.p.k.grbl, nullptr) << f.name;
            continue;
        }
        EXPECT_FALSE(ok) << f.name;
        EXPECT_EQ(fehler, "fehlt") << f.name;
        EXPECT_EQ(gewaehlt.Geraet, f.erwartet) << f.name;
        EXPECT_EQ(s.versucht, std::vector<std::string>{f.erwartet}) << f.name;
        // A board that cannot be reached still drives: no job goes to the port.
        EXPECT_NE(s.p.k.grbl, nullptr) << f.name;
    }
}

TEST(Grbl_Anschluss, WechselImDialogUndErneuterVersuch)
{
    Anschlussstand s;
    s.p.z.Konfig.Verbindung = Board("/dev/neu");
    std::string fehler;
    EXPECT_FALSE(s.anschluss.Verbindung_uebernehmen(s.p.k, fehler));
    EXPECT_EQ(s.versucht, std::vector<std::string>{"/dev/neu"});

    // The missing board is tried again, but not while a job runs.
    s.anschluss.Erneut_versuchen(s.p.k);
    EXPECT_EQ(s.versucht.size(), 2u);
    s.p.z.Bewegung.Auftrag_laeuft = true;
    s.anschluss.Erneut_versuchen(s.p.k);
    EXPECT_EQ(s.versucht.size(), 2u);
    s.p.z.Bewegung.Auftrag_laeuft = false;

    // Back to the parallel port: no board, and the status bar names the port.
    s.p.z.Konfig.Verbindung.Grbl = false;
    s.p.z.Ansicht.Port_Text.clear();
    EXPECT_TRUE(s.anschluss.Verbindung_uebernehmen(s.p.k, fehler));
    EXPECT_EQ(s.p.k.grbl, nullptr);
    EXPECT_EQ(s.p.z.Ansicht.Port_Text, s.p.port.Beschreibung());
    s.anschluss.Erneut_versuchen(s.p.k);
    EXPECT_EQ(s.versucht.size(), 2u);
}
