/*
 * Finds the manual's HTML page and shows it in a window of the program's own. Hilfeseite_pfad
 * tries its candidate places in a fixed order and returns the first that is a real file, as a
 * cleaned absolute path. Hilfefenster wraps a text browser subclass that decodes pictures carried
 * as base64 data addresses and hands every other resource to the default loader. Its back and
 * forward buttons follow the browser's history signals, and Laden points the browser at the file.
 */
#include "mainwindow/ui/hilfeseite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

QString Hilfeseite_pfad()
{
    // The order of this list decides which copy wins when both places hold a manual.
    QStringList orte;
    // The installed place comes first: a program installed from a build tree
    // that has since moved on must show the manual it was installed with.
    if (QCoreApplication::instance() != nullptr)
        orte << QCoreApplication::applicationDirPath() + "/../share/kelvaro/kelvaro-hilfe.html";
#ifdef KELVARO_HILFE_QUELLE
    // Added only when the build defines this macro; otherwise the installed place is the only
    // candidate.
    orte << QString::fromUtf8(KELVARO_HILFE_QUELLE);
#endif
    for (const QString& ort : orte) {
        const QFileInfo datei(ort);
        // isFile rejects both missing paths and folders, so a directory with the manual's name is
        // skipped.
        if (datei.isFile())
            return QDir::cleanPath(datei.absoluteFilePath());
    }
    // Empty when no candidate is a file, for example when there is no application object and the
    // macro is not defined.
    return {};
}

namespace {

// The page's pictures are "data:image/png;base64,..." addresses, which the
// text browser does not decode itself.
class Hilfebrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int art, const QUrl& adresse) override
    {
        // Only image requests with the data scheme are handled here; everything else goes to the
        // base class at the end.
        if (art == QTextDocument::ImageResource && adresse.scheme() == "data") {
            const QString text = adresse.toString(QUrl::FullyEncoded);
            const qsizetype komma = text.indexOf(',');
            // The part before the first comma must end in ";base64". In
            // "data:image/png;base64,..." the comma is at index 21, so everything after it is
            // decoded.
            if (komma > 0 && text.left(komma).endsWith(";base64")) {
                QImage bild;
                // loadFromData tells the format from the bytes themselves, so the declared image
                // type is not checked.
                if (bild.loadFromData(QByteArray::fromBase64(text.mid(komma + 1).toLatin1())))
                    return bild;
            }
            // A data address that is not base64, or does not decode to a picture, yields an empty
            // value and never reaches the base class.
            return {};
        }
        return QTextBrowser::loadResource(art, adresse);
    }
};

} // namespace

// Qt::Window makes it a top-level window of its own even though it has a parent.
Hilfefenster::Hilfefenster(QWidget* eltern) : QWidget(eltern, Qt::Window)
{
    setObjectName("Hilfefenster");
    setWindowTitle("Kelvaro – Hilfe");
    setProperty("kelvaro_form", true);
    browser_ = new Hilfebrowser(this);
    browser_->setObjectName("Hilfetext");
    browser_->setOpenExternalLinks(true);
    zurueck_ = new QPushButton("< Zurück", this);
    zurueck_->setObjectName("Hilfe_zurueck");
    vor_ = new QPushButton("Vor >", this);
    vor_->setObjectName("Hilfe_vor");
    auto* anfang = new QPushButton("Inhalt", this);
    anfang->setObjectName("Hilfe_Inhalt");
    auto* schliessen = new QPushButton("Schließen", this);
    schliessen->setObjectName("Hilfe_schliessen");
    // Both buttons start disabled; the history signals connected below enable them once the
    // browser can go back or forward.
    zurueck_->setEnabled(false);
    vor_->setEnabled(false);
    connect(zurueck_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(vor_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(anfang, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(browser_, &QTextBrowser::backwardAvailable, zurueck_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, vor_, &QWidget::setEnabled);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(zurueck_);
    knoepfe->addWidget(vor_);
    knoepfe->addWidget(anfang);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(knoepfe);
    spalte->addWidget(browser_);
    resize(820, 700);
}

// Loading goes through setSource, so the page's pictures pass through the loadResource override
// above.
bool Hilfefenster::Laden(const QString& pfad)
{
    // A missing path returns before the browser is touched, so whatever it showed before stays.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return false;
    browser_->setSource(QUrl::fromLocalFile(pfad));
    // Success is judged by the document's content, so an empty file counts as missing.
    return !browser_->document()->isEmpty();
}
