#include "mainwindow/ui/hilfeseite.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QFileInfo>
#include <QStringDecoder>

#include <gtest/gtest.h>

TEST(Hilfeseite, LiegtFuerDenGebautenKelvaroBereit)
{
    const QString pfad = Hilfeseite_pfad();
    ASSERT_FALSE(pfad.isEmpty());
    const QFileInfo datei(pfad);
    EXPECT_TRUE(datei.isAbsolute());
    EXPECT_TRUE(datei.isFile());
    EXPECT_EQ(datei.fileName(), "kelvaro-hilfe.html");
}

TEST(Hilfeseite, ZeigtSichOhneNetzUndOhneWeitereDateien)
{
    QFile datei(Hilfeseite_pfad());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(inhalt);
    ASSERT_FALSE(utf8.hasError());
    EXPECT_TRUE(text.contains("charset=\"utf-8\"", Qt::CaseInsensitive));
    // Pictures, styles and scripts from elsewhere would be missing on a
    // workshop computer without a network, or break when the page is copied:
    // pictures travel inside the page.
    for (const char* fremd : {"<script", "<link", "@import", "url(", "http://", "https://"})
        EXPECT_FALSE(text.contains(fremd, Qt::CaseInsensitive)) << fremd;
    for (qsizetype i = text.indexOf("src="); i >= 0; i = text.indexOf("src=", i + 1))
        EXPECT_TRUE(text.mid(i, 40).startsWith("src=\"data:image/png;base64,")) << text.mid(i, 40).toStdString();
}

// The program's own window shows the manual whatever the desktop offers:
// its text, its pictures (carried in the page) and its links within.
TEST(Hilfefenster, ZeigtHandbuchBilderUndSprungmarken)
{
    Hilfefenster fenster;
    ASSERT_TRUE(fenster.Laden(Hilfeseite_pfad()));
    QTextBrowser* b = fenster.Browser();
    EXPECT_TRUE(b->toPlainText().contains("Speichern und öffnen"));
    // Every picture of the page is decoded, none shows as a broken image.
    int bilder = 0;
    for (QTextBlock block = b->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            ++bilder;
            const QVariant bild = b->document()->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
            EXPECT_FALSE(bild.value<QImage>().isNull()) << f.toImageFormat().name().left(40).toStdString();
        }
    EXPECT_GT(bilder, 10);
    b->setSource(QUrl("#dateien"));
    EXPECT_TRUE(b->isBackwardAvailable());
    EXPECT_TRUE(fenster.findChild<QPushButton*>("Hilfe_zurueck")->isEnabled());
    EXPECT_FALSE(fenster.Laden(""));
}
