/*
 * Checks the program's button pictures, window picture and zoom cursor by rendering each icon to
 * an ARGB32 image at a chosen edge length and counting or comparing pixels. The fifteen button
 * pictures are gathered once with a name for failure traces, and every test renders them through
 * the same helper so sizes and pixel layout agree. Tests cover which sizes the icons carry, how
 * much of the square they cover, that corners stay transparent, that all pairs differ enough, how
 * the pressed zoom picture ties to the On state, which numbers give no picture, and where the
 * cursor aims.
 */
#include "mainwindow/ui/knopfbilder.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The fifteen button pictures: BTN(0) to BTN(13) and the pressed BTN(10).
std::vector<std::pair<QString, QIcon>> Knopfbilder()
{
    std::vector<std::pair<QString, QIcon>> bilder;
    // Indices 0 to 13 give the fourteen regular pictures; the name only feeds SCOPED_TRACE and
    // failure messages.
    for (int i = 0; i < 14; ++i)
        bilder.emplace_back(QString("BTN(%1)").arg(i), Knopfbild(i));
    // Only picture 10 has a pressed form, as KeinBildFuerAndereKnoepfe checks, so it is added as
    // the fifteenth entry.
    bilder.emplace_back("BTN(10) gedrückt", Knopfbild_gedrueckt(10));
    return bilder;
}

QImage Pixel(const QIcon& bild, int kante)
{
    // Converting to ARGB32 makes pixel() carry alpha along with colour, whatever format the pixmap
    // came in, so the counting helpers and image equality compare like with like.
    return bild.pixmap(QSize(kante, kante)).toImage().convertToFormat(QImage::Format_ARGB32);
}

int Gedeckte_Pixel(const QImage& bild)
{
    int n = 0;
    // Counts pixels with alpha above 128, so anti-aliased edges count only where they are more
    // than half covered.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += qAlpha(bild.pixel(x, y)) > 128;
    return n;
}

// Reads b at a's coordinates, so b must be at least as large as a; callers pass images rendered at
// the same edge.
int Abweichende_Pixel(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // d sums the absolute differences of all four channels, from 0 to 1020; above 96
            // counts, so transparent against alpha 100 counts while a shift of 30 in each colour
            // channel (90) does not.
            const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                          std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
            n += d > 96;
        }
    return n;
}

} // namespace

TEST(Knopfbilder, JedesBildInKnopfgroesseUndDoppeltSoGross)
{
    for (const auto& [name, bild] : Knopfbilder()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(bild.isNull());
        // Both sizes must be stored in the icon itself, not only scaled on request, hence the
        // availableSizes check.
        for (int kante : {Knopfbild_Kante, 2 * Knopfbild_Kante}) {
            EXPECT_TRUE(bild.availableSizes().contains(QSize(kante, kante))) << kante;
            const QImage pixel = Pixel(bild, kante);
            ASSERT_EQ(pixel.size(), QSize(kante, kante));
            // Drawn, but not a tile: the button's face shows around the picture.
            const int flaeche = kante * kante;
            // With an edge of 24, say, the area is 576, so more than 48 and fewer than 518 pixels
            // must be covered.
            EXPECT_GT(Gedeckte_Pixel(pixel), flaeche / 12) << kante;
            EXPECT_LT(Gedeckte_Pixel(pixel), flaeche * 9 / 10) << kante;
            // Each of the four corners must be fully transparent.
            for (QPoint ecke : {QPoint(0, 0), QPoint(kante - 1, 0), QPoint(0, kante - 1), QPoint(kante - 1, kante - 1)})
                EXPECT_EQ(qAlpha(pixel.pixel(ecke)), 0) << kante;
        }
    }
}

TEST(Knopfbilder, FuenfzehnUnterscheidbareBilder)
{
    const auto bilder = Knopfbilder();
    std::vector<QImage> pixel;
    for (const auto& [name, bild] : bilder)
        pixel.push_back(Pixel(bild, Knopfbild_Kante));
    // At the button's size two pictures differ in at least a twentieth of
    // their pixels, so that no two buttons look alike at a glance.
    const int mindestens = Knopfbild_Kante * Knopfbild_Kante / 20;
    // Each unordered pair is compared once: fifteen pictures give 105 comparisons.
    for (size_t i = 0; i < pixel.size(); ++i)
        for (size_t j = i + 1; j < pixel.size(); ++j)
            EXPECT_GE(Abweichende_Pixel(pixel[i], pixel[j]), mindestens)
                << bilder[i].first.toStdString() << " / " << bilder[j].first.toStdString();
}

TEST(Knopfbilder, ZoomknopfZeigtGedruecktSeinZweitesBild)
{
    for (int kante : {Knopfbild_Kante, 2 * Knopfbild_Kante}) {
        const QSize g(kante, kante);
        // The On state of picture 10 must equal the separate pressed picture exactly and differ
        // from the plain picture, so a checked zoom button shows its second picture.
        const QImage an =
            Knopfbild(10).pixmap(g, QIcon::Normal, QIcon::On).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(an, Pixel(Knopfbild_gedrueckt(10), kante)) << kante;
        EXPECT_NE(an, Pixel(Knopfbild(10), kante)) << kante;
    }
}

TEST(Knopfbilder, KeinBildFuerAndereKnoepfe)
{
    // Numbers outside 0 to 13 give a null icon, and the pressed form exists for 10 alone.
    EXPECT_TRUE(Knopfbild(-1).isNull());
    EXPECT_TRUE(Knopfbild(14).isNull());
    EXPECT_TRUE(Knopfbild_gedrueckt(9).isNull());
    EXPECT_TRUE(Knopfbild_gedrueckt(11).isNull());
}

TEST(Knopfbilder, FensterbildVonDerTitelleisteBisZurUebersicht)
{
    const QIcon bild = Fensterbild();
    // Each size from title bar to large overview must be stored and cover more than a quarter of
    // its square.
    for (int kante : {16, 32, 48, 256}) {
        SCOPED_TRACE(kante);
        EXPECT_TRUE(bild.availableSizes().contains(QSize(kante, kante)));
        const QImage pixel = Pixel(bild, kante);
        EXPECT_GT(Gedeckte_Pixel(pixel), kante * kante / 4);
    }
}

TEST(Knopfbilder, ZoomzeigerZieltMitDerLinsenmitte)
{
    const QCursor zeiger = Zoomzeiger();
    ASSERT_EQ(zeiger.shape(), Qt::BitmapCursor);
    const QImage pixel = zeiger.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(pixel.isNull());
    // The hot spot is in pixmap coordinates and must lie inside before its pixel is read.
    const QPoint ziel = zeiger.hotSpot();
    ASSERT_TRUE(pixel.rect().contains(ziel));
    // The "+" crosses where the zoom aims: that pixel is drawn and dark, and
    // the lens around it is see-through light.
    const QRgb mitte = pixel.pixel(ziel);
    EXPECT_GT(qAlpha(mitte), 200);
    EXPECT_LT(qGray(mitte), 80);
    // Three pixels right and down from the aim lies the lens: light, yet not fully opaque.
    const QRgb glas = pixel.pixel(ziel + QPoint(3, 3));
    EXPECT_GT(qGray(glas), 200);
    EXPECT_LT(qAlpha(glas), 255);
}
