#include "mainwindow/ui/hilfeseite.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

QString Hilfeseite_pfad()
{
    QStringList orte;
    // The installed place comes first: a program installed from a build tree
    // that has since moved on must show the manual it was installed with.
    if (QCoreApplication::instance() != nullptr)
        orte << QCoreApplication::applicationDirPath() + "/../share/kelvaro/kelvaro-hilfe.html";
#ifdef KELVARO_HILFE_QUELLE
    orte << QString::fromUtf8(KELVARO_HILFE_QUELLE);
#endif
    for (const QString& ort : orte) {
        const QFileInfo datei(ort);
        if (datei.isFile())
            return QDir::cleanPath(datei.absoluteFilePath());
    }
    return {};
}

bool Hilfe_oeffnen()
{
    const QString pfad = Hilfeseite_pfad();
    if (pfad.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}
