/*
 * Checks that Grafik_bereitstellen creates a single QGuiApplication when none exists and reuses it
 * on later calls, then draws text on a Bildflaeche with no window and writes it out as PNG. The
 * first assertion needs a process in which no application object was made before, so this test
 * cannot share a process with window tests that create one.
 */
#include "base/ui/bildflaeche.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The batch tool draws with no application object and no display of its own.
TEST(Bild_ohne_Fenster, GrafikWirdEinmalBereitgestellt)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    ASSERT_TRUE(Grafik_bereitstellen());
    const QCoreApplication* anwendung = QCoreApplication::instance();
    ASSERT_NE(qobject_cast<const QGuiApplication*>(anwendung), nullptr);
    EXPECT_TRUE(Grafik_bereitstellen());
    EXPECT_EQ(QCoreApplication::instance(), anwendung);
    // The offscreen platform is only expected when the environment does not choose a platform
    // itself.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    }

    Bildflaeche b({255, 255, 255});
    b.Groesse_setzen(100 * 15, 30 * 15);
    b.Loeschen();
    b.Text(5 * 15, 5 * 15, 10, {0, 0, 0}, "Schnitt 1");
    const QImage bild = b.Bild();
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128;
    // More than 20 dark pixels show that the text was really drawn, not just the white fill.
    EXPECT_GT(dunkel, 20);

    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath("ansicht.png");
    // An empty optional means the save worked; after conversion to RGB32 the file read back must
    // equal the composed image pixel for pixel.
    ASSERT_FALSE(Als_PNG_speichern(b, pfad.toStdString()).has_value());
    QImage gelesen;
    ASSERT_TRUE(gelesen.load(pfad));
    EXPECT_EQ(gelesen.convertToFormat(QImage::Format_RGB32), b.Zusammengesetzt());
}
