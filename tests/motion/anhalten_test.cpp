#include "motion/manuell.h"
#include "motion/portausgabe.h"
#include "motion/schneiden.h"
#include "motion/strecke_fahren.h"

#include "base/zustand/konturzustand.h"
#include "support/pruefstand.h"
#include "support/spur_dekodierung.h"

#include <gtest/gtest.h>

namespace {

// A saved job of two rectangles; the stop is asked for from the events of
// the step loop once `nach` events have run.
struct Anhalten : ::testing::Test {
    Pruefstand p;

    void SetUp() override { p.Rechteckjob_laden(); }

    void Stopp_nach_Ereignissen(int nach)
    {
        p.bed.bei_ereignis = [this, nach] {
            if (p.bed.ereignisse == nach)
                Stopp_anfordern(p.k);
        };
    }

    // Every write after the last one to the data register.
    std::vector<std::pair<int, int>> Nach_dem_letzten_Schritt() const
    {
        const auto w = p.Schreibvorgaenge();
        size_t i = w.size();
        while (i > 0 && w[i - 1].first != 888)
            --i;
        return {w.begin() + static_cast<long>(i), w.end()};
    }
};

} // namespace

// Stopped inside a contour row: the move ends at that cycle, the wire goes
// off with the drivers asleep in one write, nothing moves after it, and the
// counters are the steps sent.
TEST_F(Anhalten, SchnittHaeltImSchrittAn)
{
    const Konturtabelle vorher = p.z.Kontur.Tabelle[0];
    Stopp_nach_Ereignissen(9000);
    ASSERT_TRUE(Daten_schneiden(p.k));
    EXPECT_EQ(p.bed.meldungen.back().titel, "Schneiden abgebrochen");
    EXPECT_EQ(p.bed.meldungen.back().text.rfind("Der Schnitt wurde abgebrochen bei Zeile ", 0), 0u);
    for (const auto& m : p.bed.meldungen)
        EXPECT_NE(m.titel, "Fertig");
    EXPECT_EQ(Nach_dem_letzten_Schritt(), (std::vector<std::pair<int, int>>{{890, Steuerbyte_berechnen(p.z, 0)}}));
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    const Dekodierte_Spur d = Spur_dekodieren(p.z, p.port.Spur());
    for (Achse a : Achsreihenfolge)
        EXPECT_EQ(d.schritte[a], p.z.Bewegung.Schrittzaehler[a]) << Achsnamen[a];
    EXPECT_GT(p.z.Bewegung.Schrittzaehler[Achse::YL], 0);  // not back home
    // The tables as read back from the backup, the job marked changed.
    EXPECT_EQ(p.z.Kontur.Tabelle[0].X, vorher.X);
    EXPECT_FALSE(p.z.Bewegung.Auftrag_laeuft);
    EXPECT_FALSE(p.z.Bewegung.Fortschritt_sichtbar);

    // The next cut runs in full: the stop belonged to the last one.
    p.bed.bei_ereignis = nullptr;
    ASSERT_TRUE(Daten_schneiden(p.k));
    EXPECT_EQ(p.bed.meldungen.back().titel, "Fertig");
}

// Unipolar: after the wire-off write, the latches make the motors currentless.
TEST_F(Anhalten, UnipolarWerdenDieMotorenStromlos)
{
    p.z.Konfig.Maschine.Signalform = 1;
    Stopp_nach_Ereignissen(3000);
    ASSERT_TRUE(Daten_schneiden(p.k));
    const auto w = p.Schreibvorgaenge();
    ASSERT_GE(w.size(), 9u);
    const std::vector<std::pair<int, int>> ende(w.end() - 9, w.end());
    EXPECT_EQ(ende, (std::vector<std::pair<int, int>>{{890, Steuerbyte_berechnen(p.z, 0)},
                                                      {888, 16}, {888, 0}, {888, 32}, {888, 0},
                                                      {888, 64}, {888, 0}, {888, 128}, {888, 0}}));
    EXPECT_EQ(p.bed.meldungen.back().titel, "Schneiden abgebrochen");
}

// Esc in a message box of the cut: the box closes, and the cut stops before
// the wire is switched on.
TEST_F(Anhalten, StoppWaehrendEinerMeldung)
{
    p.bed.bei_meldung = [this](const Skript_Bedienung::Eintrag& m) {
        if (m.text == "start punkt in X angefahren")
            Stopp_anfordern(p.k);
    };
    ASSERT_TRUE(Daten_schneiden(p.k));
    EXPECT_EQ(p.bed.Texte().size(), 3u);
    const std::string zeilen = std::to_string(p.z.Bewegung.XL2PosStep[0].size() - 2);
    EXPECT_EQ(p.bed.meldungen.back().text.rfind("Der Schnitt wurde abgebrochen bei Zeile 1 von " + zeilen + ".", 0), 0u);
    const Dekodierte_Spur d = Spur_dekodieren(p.z, p.port.Spur());
    for (uint8_t byte : d.steuerbytes)
        EXPECT_EQ(byte & 1, 0) << "wire on";
}

// The batch tool's row stop: the trace of the full cut up to the end of the
// move to that row, then the wire off.
TEST_F(Anhalten, NachZeileWieDerVolleSchnitt)
{
    Pruefstand voll;
    voll.Rechteckjob_laden();
    ASSERT_TRUE(Daten_schneiden(voll.k));
    const auto ganz = voll.Schreibvorgaenge();

    p.z.Bewegung.Stopp_nach_Zeile = 3;
    ASSERT_TRUE(Daten_schneiden(p.k));
    const auto teil = p.Schreibvorgaenge();
    ASSERT_GT(teil.size(), 1u);
    ASSERT_LT(teil.size(), ganz.size());
    EXPECT_TRUE(std::equal(teil.begin(), teil.end() - 1, ganz.begin()));
    EXPECT_EQ(teil.back(), (std::pair<int, int>{890, Steuerbyte_berechnen(p.z, 0)}));
    const std::string zeilen = std::to_string(p.z.Bewegung.XL2PosStep[0].size() - 2);
    EXPECT_EQ(p.bed.meldungen.back().text.rfind("Der Schnitt wurde abgebrochen bei Zeile 3 von " + zeilen + ".", 0), 0u);
}

// A jog stopped in its move: wire off, drivers asleep, one message; the next
// jog runs.
TEST_F(Anhalten, FahrtDesManuellfensters)
{
    Manuell_laden(p.k);
    p.z.Manuell.Schneiden = true;
    p.z.Bewegung.Vorschub = 80;
    Draht_schalten(p.k, 1);
    p.z.Manuell.Abstand[0] = "10";
    Stopp_nach_Ereignissen(p.bed.ereignisse + 100);
    Manuell_verfahren(p.k);
    EXPECT_EQ(p.z.Bewegung.Schrittzaehler[Achse::XL], 99);
    EXPECT_EQ(Nach_dem_letzten_Schritt(), (std::vector<std::pair<int, int>>{{890, Steuerbyte_berechnen(p.z, 0)}}));
    EXPECT_EQ(p.bed.meldungen.back().titel, "Fahrt abgebrochen");
    EXPECT_FALSE(p.z.Bewegung.Stopp_angefordert);
    p.bed.bei_ereignis = nullptr;
    p.z.Manuell.Abstand[0] = "1";
    Manuell_verfahren(p.k);
    EXPECT_EQ(p.z.Bewegung.Schrittzaehler[Achse::XL], 99 + 160);
}

// The progress a cut reports: every contour row in order, the share of the
// path reaching 1 at the last row, a remaining time, hidden at the end.
TEST_F(Anhalten, FortschrittDerZeilen)
{
    struct Fortschrittsanzeige final : Anzeige {
        Gemeinsamer_Zustand* z = nullptr;
        std::vector<std::pair<int, double>> gesehen;
        std::string restzeit;
        bool zuletzt_sichtbar = true;
        void Fortschritt_zeigen() override
        {
            zuletzt_sichtbar = z->Bewegung.Fortschritt_sichtbar;
            if (zuletzt_sichtbar) {
                gesehen.emplace_back(z->Bewegung.Fortschritt_Zeile, z->Bewegung.Fortschritt_Anteil);
                restzeit = z->Bewegung.Restzeit_Text;
            }
        }
    } anzeige;
    Pruefstand q(&anzeige);
    anzeige.z = &q.z;
    q.Rechteckjob_laden();
    ASSERT_TRUE(Daten_schneiden(q.k));
    ASSERT_GE(anzeige.gesehen.size(), 2u);
    EXPECT_EQ(anzeige.gesehen.front(), (std::pair<int, double>{0, 0.0}));
    const int letzte = static_cast<int>(q.z.Bewegung.XL2PosStep[0].size()) - 2;
    EXPECT_EQ(anzeige.gesehen.back(), (std::pair<int, double>{letzte, 1.0}));
    EXPECT_EQ(anzeige.restzeit.rfind("Restzeit 00:00:", 0), 0u) << anzeige.restzeit;
    EXPECT_FALSE(anzeige.zuletzt_sichtbar);
}
