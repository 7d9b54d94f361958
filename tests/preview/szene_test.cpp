#include "preview/szene.h"

#include "preview/vorschau_schritte.h"
#include "preview/vorschaufenster.h"
#include "motion/portausgabe.h"
#include "motion/strecke_fahren.h"
#include "vorschaustand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct Szenenstand {
    Zeichenprotokoll bild;
    Pruefstand p{nullptr, nullptr, &bild};

    std::vector<Eintrag> Zeichnen(int breite_px, int hoehe_px, double blockbreite, double blockhoehe)
    {
        p.bed.bildschirm = {breite_px, hoehe_px};
        p.z.Konfig.Material.Blockbreite = blockbreite;
        p.z.Konfig.Material.Blockhoehe = blockhoehe;
        Vorschau_laden(p.k);
        return Lesen(bild.Text());
    }
};

std::vector<const Eintrag*> Auswahl(const std::vector<Eintrag>& e, const std::function<bool(const Eintrag&)>& passt)
{
    std::vector<const Eintrag*> v;
    for (const Eintrag& x : e)
        if (passt(x))
            v.push_back(&x);
    return v;
}

bool Enthaelt(const std::vector<Eintrag>& e, double x1, double y1, double x2, double y2, const char* farbe)
{
    const Eintrag soll{"line", x1, y1, x2, y2, farbe, "copy", ""};
    return std::any_of(e.begin(), e.end(), [&](const Eintrag& x) { return Gleiche_Linie(x, soll); });
}

} // namespace

// Ticks, floor lines, grids and labels follow the block's width in 50 mm
// steps; labels only where they fit, every 100 mm on a large block.
TEST(Szene, LinealGitterUndBeschriftungFolgenDemBlock)
{
    struct Fall {
        const char* name;
        int breite_px, hoehe_px;
        double blockbreite, blockhoehe;
        int beschriftung_bis;     // last label value; -1: no labels
        int beschriftung_schritt; // 50 or 100 mm
    };
    const Fall faelle[] = {
        {"1000 x 50", 1024, 768, 1000, 50, 1000, 50},
        {"1025 breit: 20,5 Schritte", 1024, 768, 1025, 50, 1000, 100},
        {"1500 breit", 1024, 768, 1500, 50, 1500, 100},
        {"2000 breit: letzte Beschriftung", 1024, 768, 2000, 50, 2000, 100},
        {"2500 breit: keine Beschriftung", 1024, 768, 2500, 50, -1, 0},
        {"800 hoch: noch klein", 1024, 768, 1000, 800, 1000, 50},
        {"900 hoch, Schirm knapp unter 12100 twips", 806, 600, 1000, 900, -1, 0},
        {"900 hoch, breiter Schirm", 1024, 768, 1000, 900, 1000, 100},
        {"1256 hoch", 1024, 768, 1000, 1256, -1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Szenenstand s;
        const std::vector<Eintrag> e = s.Zeichnen(f.breite_px, f.hoehe_px, f.blockbreite, f.blockhoehe);
        const Erwartete_Geometrie g(f.breite_px, f.hoehe_px, f.blockbreite, f.blockhoehe);
        const double ganz = std::floor(g.n);
        EXPECT_NEAR(s.p.z.Vorschau.Vorschau_Massstab, g.M, 1e-12);
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(e.front().art, "clear");  // no scene of other block data remains

        // The base point's tick and the ruler ticks t = 0 .. n, long at even t.
        const auto ticks = Auswahl(e, [&](const Eintrag& x) {
            return x.art == "line" && x.farbe == "000000" && Gleich(x.x1, x.x2) && Gleich(x.y1, g.yL) && x.y2 > g.yL;
        });
        ASSERT_EQ(ticks.size(), ganz + 2);
        const auto lang = Auswahl(e, [&](const Eintrag& x) {
            return x.art == "line" && x.farbe == "000000" && Gleich(x.x1, x.x2) && Gleich(x.y1, g.yL) &&
                   Gleich(x.y2, g.yL + 100);
        });
        EXPECT_EQ(lang.size(), std::floor(ganz / 2) + 2);
        EXPECT_NEAR(ticks.back()->x1, g.xL + g.d * ganz, 1e-6);
        EXPECT_NEAR(ticks.back()->y2, g.yL + (static_cast<long>(ganz) % 2 == 0 ? 100 : 60), 1e-6);

        // Floor lines from the front to the rear base line, t = 0 .. n.
        const auto boden = Auswahl(e, [&](const Eintrag& x) {
            return x.art == "line" && x.farbe == "969696" && Gleich(x.y1, g.yL) && Gleich(x.y2, g.yR);
        });
        ASSERT_EQ(boden.size(), ganz + 1);
        EXPECT_NEAR(boden.back()->x1, g.xL + g.d * ganz, 1e-6);
        EXPECT_NEAR(boden.back()->x2, g.xR + g.d * ganz, 1e-6);

        // Grids on the rear (grey) and front face (dark grey): t = 0 .. n - 1
        // at d (t + 1), as high as the block.
        const double gitter = std::floor(g.n - 1) + 1;
        const auto hinten = Auswahl(e, [&](const Eintrag& x) {
            return x.art == "line" && x.farbe == "969696" && Gleich(x.x1, x.x2) && Gleich(x.y1, g.yR) &&
                   Gleich(x.y2, g.yR - g.T);
        });
        const auto vorne = Auswahl(e, [&](const Eintrag& x) {
            return x.art == "line" && x.farbe == "646464" && Gleich(x.x1, x.x2) && Gleich(x.y1, g.yL) &&
                   Gleich(x.y2, g.yL - g.T);
        });
        ASSERT_EQ(hinten.size(), gitter);
        ASSERT_EQ(vorne.size(), gitter);
        EXPECT_NEAR(hinten.front()->x1, g.xR + g.d, 1e-6);
        EXPECT_NEAR(vorne.back()->x1, g.xL + g.d * gitter, 1e-6);

        // Base lines to the block's end, also for a fractional number of steps.
        EXPECT_TRUE(Enthaelt(e, g.xL, g.yL, g.xL + g.B, g.yL, "000000"));
        EXPECT_TRUE(Enthaelt(e, g.xR, g.yR, g.xR + g.B, g.yR, "969696"));

        // Block edges: twelve, then the front face and the two top edges again
        // over the grid, then the five marks at the base points.
        const double yL_ = g.yL - 15, yR_ = g.yR - 15;
        const auto weiss = Auswahl(e, [](const Eintrag& x) { return x.art == "line" && x.farbe == "ffffff"; });
        ASSERT_EQ(weiss.size(), 23u);
        const Eintrag oben_vorne{"line", g.xL, yL_ - g.T, g.xL + g.B, yL_ - g.T, "ffffff", "copy", ""};
        const Eintrag oben_rechts{"line", g.xL + g.B, yL_ - g.T, g.xR + g.B, yR_ - g.T, "ffffff", "copy", ""};
        EXPECT_EQ(std::count_if(e.begin(), e.end(), [&](const Eintrag& x) { return Gleiche_Linie(x, oben_vorne); }), 2);
        EXPECT_EQ(std::count_if(e.begin(), e.end(), [&](const Eintrag& x) { return Gleiche_Linie(x, oben_rechts); }), 2);
        EXPECT_TRUE(Enthaelt(e, g.xR, yR_, g.xR + g.B, yR_, "ffffff"));
        EXPECT_TRUE(Gleiche_Linie(e.back(), Eintrag{"line", g.xR, g.yR, g.xL, g.yL, "ffffff", "copy", ""}));

        // Labels " 0 ", " 50 ", ... below the ruler, every d or every 2 d.
        const auto texte = Auswahl(e, [](const Eintrag& x) { return x.art == "text"; });
        std::vector<std::string> soll;
        for (int w = 0; f.beschriftung_bis >= 0 && w <= f.beschriftung_bis; w += f.beschriftung_schritt)
            soll.push_back(std::string(1, ' ').append(std::to_string(w)).append(1, ' '));
        std::vector<std::string> ist;
        for (const Eintrag* t : texte)
            ist.push_back(t->text);
        EXPECT_EQ(ist, soll);
        const double abstand = f.beschriftung_schritt == 100 ? 2 * g.d : g.d;
        for (size_t i = 0; i < texte.size(); ++i) {
            EXPECT_NEAR(texte[i]->x1, g.xL - 100 + abstand * static_cast<double>(i), 1e-6) << i;
            EXPECT_NEAR(texte[i]->y1, 0.738 * g.H, 1e-6) << i;
            EXPECT_EQ(texte[i]->farbe, "000000");
        }
    }
}

// A block without a size has no scale: a notice instead of the scene, and a
// simulation on it still draws at finite places.
TEST(Szene, BlockOhneGroesseZeigtEinenHinweis)
{
    const double groessen[][2] = {{0, 50}, {1000, 0}, {1000, -5}, {-20, 50}};
    for (const auto& b : groessen) {
        SCOPED_TRACE(std::to_string(b[0]) + " x " + std::to_string(b[1]));
        Szenenstand s;
        s.Zeichnen(1024, 768, b[0], b[1]);
        const std::vector<Eintrag> e = Lesen(s.bild.Text());
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0].art, "clear");
        EXPECT_EQ(e[1].art, "text");
        EXPECT_NE(e[1].text.find("nicht zeichnen"), std::string::npos) << e[1].text;
        EXPECT_EQ(s.p.z.Vorschau.Vorschau_Massstab, 1);

        Vorschau_einschalten(s.p.k);
        Vorschauzustand& v = s.p.z.Vorschau;
        v.Pfad_zeichnen = true;
        v.Zeichenintervall = 2;
        Strecke_fahren(s.p.k, 3000, 2000, 1000, 4000);
        bool linien = false;
        for (const Eintrag& x : Lesen(s.bild.Text()))
            if (x.art == "line") {
                linien = true;
                EXPECT_TRUE(std::isfinite(x.x1) && std::isfinite(x.y1) && std::isfinite(x.x2) && std::isfinite(x.y2));
            }
        EXPECT_TRUE(linien);
    }
}
