#include "mainwindow/ui/hilfeseite.h"

#include <QFile>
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
