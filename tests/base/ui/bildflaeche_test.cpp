#include "base/ui/bildflaeche.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

constexpr Farbe Rot{255, 0, 0};
constexpr Farbe Schwarz{0, 0, 0};
constexpr Farbe Weiss{255, 255, 255};
constexpr double E = 15.0; // units per pixel at the default scale

QRgb Pixel(const QImage& b, int x, int y) { return b.pixel(x, y) | 0xff000000u; }

// The smallest rectangle around every pixel of the colour, and their number.
struct Fund {
    QRect rahmen;
    int anzahl = 0;
};
Fund Suchen(const QImage& b, QRgb farbe)
{
    Fund f;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (Pixel(b, x, y) == (farbe | 0xff000000u)) {
                f.rahmen = f.rahmen.united(QRect(x, y, 1, 1));
                ++f.anzahl;
            }
    return f;
}

// A picture that is not one colour, so that raster operations show.
void Muster(Bildflaeche& b)
{
    b.Groesse_setzen(40 * E, 30 * E);
    b.Rechteck_fuellen(0, 0, 20 * E, 30 * E, {10, 200, 90});
    b.Rechteck_fuellen(10 * E, 5 * E, 35 * E, 25 * E, {250, 30, 140});
}

void Linien(Bildflaeche& b, Stiftmodus m)
{
    b.Linie(1 * E, 1 * E, 38 * E, 27 * E, Rot, m, Linienart::Durchgezogen);
    b.Linie(2 * E, 20 * E, 39 * E, 20 * E, {0, 0, 255}, m, Linienart::Gepunktet);
    b.Linie(5 * E, 29 * E, 5 * E, 0, {40, 40, 40}, m, Linienart::Strich_Punkt_Punkt);
    b.Linie(30 * E, 3 * E, 30 * E, 3 * E, Weiss, m, Linienart::Durchgezogen);
}

} // namespace

TEST(Bildflaeche, StiftmodiVerknuepfenMitDemBild)
{
    Bildflaeche b;
    b.Groesse_setzen(40 * E, 30 * E);
    ASSERT_EQ(b.Bild().size(), QSize(40, 30));
    EXPECT_EQ(Pixel(b.Bild(), 3, 3), qRgb(192, 192, 192));

    // Kopieren: the pen's colour, from one end to the other, both included.
    b.Linie(1 * E, 5 * E, 20 * E, 5 * E, Rot, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    const Fund linie = Suchen(b.Bild(), qRgb(255, 0, 0));
    EXPECT_EQ(linie.rahmen, QRect(QPoint(1, 5), QPoint(20, 5)));
    EXPECT_EQ(linie.anzahl, 20);
    // A line whose ends meet is one dot.
    b.Linie(30 * E, 9 * E, 30 * E + 7, 9 * E + 14, Schwarz, Stiftmodus::Kopieren, Linienart::Gepunktet);
    const Fund punkt = Suchen(b.Bild(), qRgb(0, 0, 0));
    EXPECT_EQ(punkt.rahmen, QRect(30, 9, 1, 1));
    EXPECT_EQ(punkt.anzahl, 1);

    // Nicht_Xor: the complement of pen xor background; twice is nothing.
    b.Linie(0, 12 * E, 39 * E, 12 * E, Rot, Stiftmodus::Nicht_Xor, Linienart::Durchgezogen);
    EXPECT_EQ(Pixel(b.Bild(), 7, 12), qRgb(192, 63, 63));
    // Invertieren: the background inverted, whatever the pen.
    b.Linie(7 * E, 0, 7 * E, 29 * E, Rot, Stiftmodus::Invertieren, Linienart::Durchgezogen);
    EXPECT_EQ(Pixel(b.Bild(), 7, 3), qRgb(63, 63, 63));
    EXPECT_EQ(Pixel(b.Bild(), 7, 12), qRgb(63, 192, 192));

    for (Stiftmodus m : {Stiftmodus::Nicht_Xor, Stiftmodus::Invertieren}) {
        Bildflaeche c;
        Muster(c);
        const QImage vorher = c.Bild().copy();
        Linien(c, m);
        EXPECT_NE(c.Bild(), vorher);
        Linien(c, m);
        EXPECT_EQ(c.Bild(), vorher) << "mode " << int(m);
    }
}

TEST(Bildflaeche, LinienartenLassenLuecken)
{
    auto gesetzt = [](Linienart art) {
        Bildflaeche b({255, 255, 255});
        b.Groesse_setzen(60 * E, 3 * E);
        b.Loeschen();
        b.Linie(0, 1 * E, 59 * E, 1 * E, Schwarz, Stiftmodus::Kopieren, art);
        std::vector<bool> zeile;
        for (int x = 0; x < 60; ++x)
            zeile.push_back(Pixel(b.Bild(), x, 1) == qRgb(0, 0, 0));
        return zeile;
    };
    const auto voll = gesetzt(Linienart::Durchgezogen);
    const auto punkte = gesetzt(Linienart::Gepunktet);
    const auto strich = gesetzt(Linienart::Strich_Punkt_Punkt);
    EXPECT_EQ(std::count(voll.begin(), voll.end(), true), 60);
    // Dots: one pixel in three, starting at the line's first end.
    EXPECT_EQ(std::vector<bool>(punkte.begin(), punkte.begin() + 6),
              (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(std::count(punkte.begin(), punkte.end(), true), 20);
    EXPECT_TRUE(strich[0]);
    EXPECT_GT(std::count(strich.begin(), strich.end(), false), 20);
    EXPECT_NE(strich, punkte);
}

TEST(Bildflaeche, EinheitenWerdenPixel)
{
    Bildflaeche b;
    b.Groesse_setzen(40 * E, 40 * E);
    b.Rechteck_fuellen(150, 150, 299, 299, Rot);
    Fund f = Suchen(b.Bild(), qRgb(255, 0, 0));
    EXPECT_EQ(f.rahmen, QRect(QPoint(10, 10), QPoint(19, 19)));
    EXPECT_EQ(f.anzahl, 100);

    // An outline, corners given the other way round: the border alone.
    b.Loeschen();
    b.Rechteck_rahmen(299, 150, 150, 299, Weiss);
    f = Suchen(b.Bild(), qRgb(255, 255, 255));
    EXPECT_EQ(f.rahmen, QRect(QPoint(10, 10), QPoint(19, 19)));
    EXPECT_EQ(f.anzahl, 36);

    // Another part of the picture at another scale.
    b.Loeschen();
    b.Abbildung_setzen(7.5, 100, 50);
    b.Rechteck_fuellen(150, 150, 299, 299, Rot);
    f = Suchen(b.Bild(), qRgb(255, 0, 0));
    EXPECT_EQ(f.rahmen, QRect(QPoint(6, 13), QPoint(26, 33)));
    b.Abbildung_setzen(0, 0, 0); // ignored
    EXPECT_EQ(b.Einheiten_je_pixel(), 7.5);
}

TEST(Bildflaeche, GroesseBleibtInGrenzenUndBehaeltDasBild)
{
    Bildflaeche b;
    int aenderungen = 0;
    b.bei_aenderung = [&] { ++aenderungen; };
    b.Groesse_setzen(10 * E, 10 * E);
    b.Rechteck_fuellen(0, 0, 4 * E, 4 * E, Rot);
    b.Groesse_setzen(20 * E, 5 * E);
    EXPECT_EQ(b.Bild().size(), QSize(20, 5));
    EXPECT_EQ(Suchen(b.Bild(), qRgb(255, 0, 0)).rahmen, QRect(0, 0, 5, 5));
    EXPECT_EQ(Pixel(b.Bild(), 19, 4), qRgb(192, 192, 192));
    EXPECT_EQ(aenderungen, 3);

    b.Groesse_setzen(1e12, -3);
    EXPECT_EQ(b.Bild().size(), QSize(2185, 1)); // 32767 units
    // The size follows the unzoomed picture, whatever part is shown.
    b.Abbildung_setzen(0.5, 0, 0);
    b.Groesse_setzen(32767, 15);
    EXPECT_EQ(b.Bild().size(), QSize(2185, 1));
    EXPECT_EQ(b.Overlay().size(), b.Bild().size());

    // A window 150 units wide shown over 20 pixels: 7.5 units a pixel.
    b.Groesse_setzen(20 * E, 20 * E);
    b.Ausschnitt_setzen(150, 150, 150, 150);
    EXPECT_EQ(b.Einheiten_je_pixel(), 7.5);
}

TEST(Bildflaeche, BildUndOverlayWerdenGetrenntGeloescht)
{
    Bildflaeche b;
    b.Groesse_setzen(20 * E, 20 * E);
    b.Rechteck_fuellen(0, 0, 4 * E, 4 * E, Rot);
    b.Ebene_waehlen(Bildflaeche::Ebene::Overlay);
    b.Linie(10 * E, 10 * E, 15 * E, 10 * E, Weiss, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    b.Ebene_waehlen(Bildflaeche::Ebene::Bild);

    EXPECT_EQ(Suchen(b.Bild(), qRgb(255, 255, 255)).anzahl, 0);
    EXPECT_EQ(Suchen(b.Zusammengesetzt(), qRgb(255, 255, 255)).anzahl, 6);
    EXPECT_EQ(Suchen(b.Zusammengesetzt(), qRgb(255, 0, 0)).anzahl, 25);

    b.Loeschen();
    EXPECT_EQ(Suchen(b.Bild(), qRgb(255, 0, 0)).anzahl, 0);
    EXPECT_EQ(Suchen(b.Zusammengesetzt(), qRgb(255, 255, 255)).anzahl, 6);

    b.Rechteck_fuellen(0, 0, 4 * E, 4 * E, Rot);
    const QImage bild = b.Bild().copy();
    b.Overlay_loeschen();
    EXPECT_EQ(b.Bild(), bild);
    EXPECT_EQ(b.Zusammengesetzt(), bild);
}

TEST(Bildflaeche, TextStehtRechtsUnterSeinemPunkt)
{
    Bildflaeche b({255, 255, 255});
    b.Groesse_setzen(200 * E, 60 * E);
    b.Loeschen();
    b.Text(20 * E, 10 * E, 12, Schwarz, "Kelvaro Äg");
    const Fund f = Suchen(b.Bild(), qRgb(0, 0, 0));
    ASSERT_GT(f.anzahl, 30);
    EXPECT_GE(f.rahmen.left(), 20);
    EXPECT_GE(f.rahmen.top(), 10);
    // 12 points at 96 dpi are 16 pixels: the glyphs start near the point.
    EXPECT_LT(f.rahmen.left(), 25);
    EXPECT_LT(f.rahmen.top(), 10 + 10);
    EXPECT_LT(f.rahmen.bottom(), 10 + 25);
    // Nothing but the colour given and the background.
    EXPECT_EQ(Suchen(b.Bild(), qRgb(255, 255, 255)).anzahl + f.anzahl, 200 * 60);
}

TEST(Bildflaeche, PngDateiGibtDasZusammengesetzteBildWieder)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Bildflaeche b;
    Muster(b);
    Linien(b, Stiftmodus::Nicht_Xor);
    b.Ebene_waehlen(Bildflaeche::Ebene::Overlay);
    b.Rechteck_rahmen(2 * E, 2 * E, 12 * E, 9 * E, {0, 0, 0});

    const std::string pfad = ordner.filePath("bild.png").toStdString();
    ASSERT_FALSE(Als_PNG_speichern(b, pfad).has_value());
    QImage gelesen;
    ASSERT_TRUE(gelesen.load(QString::fromStdString(pfad), "PNG"));
    EXPECT_EQ(gelesen.convertToFormat(QImage::Format_RGB32), b.Zusammengesetzt());
    EXPECT_NE(b.Zusammengesetzt(), b.Bild());

    // A pipe is no document: refused, and left as it was.
    const std::string fifo = ordner.filePath("rohr").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto fehler = Als_PNG_speichern(b, fifo);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(fehler->Nummer, dateifehler::Pfad_Datei);
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(Bildflaeche, EineKopieDesBildesBleibtWieSieWar)
{
    Bildflaeche b;
    b.Groesse_setzen(20 * E, 20 * E);
    b.Linie(0, 0, 19 * E, 19 * E, Rot, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    const QImage kopie = b.Bild();
    b.Linie(0, 19 * E, 19 * E, 0, Weiss, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    b.Rechteck_fuellen(0, 0, 3 * E, 3 * E, Weiss);
    EXPECT_EQ(Suchen(kopie, qRgb(255, 255, 255)).anzahl, 0);
    EXPECT_EQ(Suchen(kopie, qRgb(255, 0, 0)).anzahl, 20);
    // The new lines show in every view of the live picture.
    EXPECT_EQ(Suchen(b.Zusammengesetzt(), qRgb(255, 255, 255)).anzahl, 16 + 20);
    EXPECT_EQ(b.Zusammengesetzt(), b.Bild());
}

TEST(Bildflaeche, SehrLangeLinienWerdenAmBildAbgeschnitten)
{
    Bildflaeche b;
    b.Groesse_setzen(30 * E, 20 * E);
    b.Linie(-1e12, 4 * E, 1e12, 4 * E, Rot, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    b.Linie(-4e6 * E, 9 * E, 4e6 * E, 9 * E, Weiss, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    b.Linie(1e300, 1e300, 2e300, 2e300, Rot, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    b.Rechteck_fuellen(-1e300, 15 * E, 1e300, 1e300, Schwarz);
    EXPECT_EQ(Suchen(b.Bild(), qRgb(255, 0, 0)).rahmen, QRect(0, 4, 30, 1));
    EXPECT_EQ(Suchen(b.Bild(), qRgb(255, 255, 255)).rahmen, QRect(0, 9, 30, 1));
    EXPECT_EQ(Suchen(b.Bild(), qRgb(0, 0, 0)).rahmen, QRect(0, 15, 30, 5));
}

// The preview's wire line: a not-xor line in the overlay shows as the
// complement of (pen xor what is seen), over the picture and over overlay
// pixels alike, and drawing it again gives back exactly what is seen then,
// also where a path was drawn over it in between.
TEST(Bildflaeche, NichtXorImOverlayWirktAufDasGesehene)
{
    Bildflaeche b;
    Muster(b);
    b.Ebene_waehlen(Bildflaeche::Ebene::Overlay);
    b.Linie(0, 10 * E, 39 * E, 10 * E, {0, 255, 0}, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    const QImage vorher = b.Zusammengesetzt();

    const Farbe grau{200, 200, 200};
    b.Linie(0, 0, 39 * E, 29 * E, grau, Stiftmodus::Nicht_Xor, Linienart::Durchgezogen);
    const QImage mit_draht = b.Zusammengesetzt();
    int geaendert = 0;
    for (int y = 0; y < vorher.height(); ++y)
        for (int x = 0; x < vorher.width(); ++x)
            if (Pixel(mit_draht, x, y) != Pixel(vorher, x, y)) {
                ++geaendert;
                const QRgb erwartet = ~(qRgb(200, 200, 200) ^ Pixel(vorher, x, y)) | 0xff000000u;
                ASSERT_EQ(Pixel(mit_draht, x, y), erwartet) << x << "," << y;
            }
    EXPECT_GE(geaendert, 39);
    // Only the composed picture shows the line.
    EXPECT_EQ(b.Overlay().pixel(0, 0), 0u);

    // A path drawn across the line, then the line again: no trace of it.
    b.Linie(0, 0, 39 * E, 0, Rot, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    b.Linie(20 * E, 0, 20 * E, 29 * E, Rot, Stiftmodus::Kopieren, Linienart::Durchgezogen);
    const QImage mit_pfad_ohne_draht = [&] {
        Bildflaeche c;
        Muster(c);
        c.Ebene_waehlen(Bildflaeche::Ebene::Overlay);
        c.Linie(0, 10 * E, 39 * E, 10 * E, {0, 255, 0}, Stiftmodus::Kopieren, Linienart::Durchgezogen);
        c.Linie(0, 0, 39 * E, 0, Rot, Stiftmodus::Kopieren, Linienart::Durchgezogen);
        c.Linie(20 * E, 0, 20 * E, 29 * E, Rot, Stiftmodus::Kopieren, Linienart::Durchgezogen);
        return c.Zusammengesetzt();
    }();
    b.Linie(39 * E, 29 * E, 0, 0, grau, Stiftmodus::Nicht_Xor, Linienart::Durchgezogen);
    EXPECT_EQ(b.Zusammengesetzt(), mit_pfad_ohne_draht);

    // Clearing the overlay takes such lines with it.
    b.Linie(0, 0, 39 * E, 29 * E, grau, Stiftmodus::Nicht_Xor, Linienart::Durchgezogen);
    b.Overlay_loeschen();
    EXPECT_EQ(b.Zusammengesetzt(), b.Bild());
}
