#include "app/ui/qt_bedienung.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <chrono>
#include <iostream>

namespace {

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QStringList Qt_Dateifilter(std::string_view filter)
{
    const QStringList teile = Q(filter).split('|');
    QStringList ergebnis;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString text = teile[i];
        const qsizetype klammer = text.lastIndexOf('(');
        if (klammer > 0 && text.endsWith(')'))
            text = text.left(klammer).trimmed();
        QString muster = teile[i + 1];
        // On the desktop the filters were written for, "*.*" meant every
        // file; here it would hide the names without a point.
        if (muster == "*.*")
            muster = "*";
        else if (muster != muster.toUpper())
            muster += ' ' + muster.toUpper();
        ergebnis << text + " (" + muster + ")";
    }
    return ergebnis;
}

QString Qt_Filterendung(const QString& filter)
{
    const qsizetype auf = filter.lastIndexOf('(');
    if (auf < 0 || !filter.endsWith(')'))
        return {};
    const QString erstes = filter.mid(auf + 1, filter.size() - auf - 2).section(' ', 0, 0);
    const QString endung = erstes.mid(2);
    if (!erstes.startsWith("*.") || endung.isEmpty() || endung.contains('*') || endung.contains('?'))
        return {};
    return endung;
}

Bedienung::Antwort Qt_Bedienung::Meldung(std::string_view text, std::string_view titel, Knoepfe knoepfe,
                                         Symbol symbol)
{
    if (stumm_) {
        QString zeile = Q(titel) + ": " + Q(text);
        zeile.replace('\r', " | ");
        std::cerr << "kelvaro: " << zeile.toStdString() << '\n';
        return knoepfe == Knoepfe::OK ? Antwort::OK : Antwort::Nein;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (symbol) {
    case Symbol::Information: icon = QMessageBox::Information; break;
    case Symbol::Frage: icon = QMessageBox::Question; break;
    case Symbol::Ausrufezeichen: icon = QMessageBox::Warning; break;
    case Symbol::Kritisch: icon = QMessageBox::Critical; break;
    case Symbol::Keins: break;
    }
    QMessageBox::StandardButtons knoepfe_qt = QMessageBox::Ok;
    if (knoepfe == Knoepfe::JaNein)
        knoepfe_qt = QMessageBox::Yes | QMessageBox::No;
    else if (knoepfe == Knoepfe::JaNeinAbbrechen)
        knoepfe_qt = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QString inhalt = Q(text);
    inhalt.replace('\r', '\n');
    QMessageBox box(icon, titel.empty() ? QCoreApplication::applicationName() : Q(titel), inhalt, knoepfe_qt,
                    Besitzer());
    switch (box.exec()) {
    case QMessageBox::Yes: return Antwort::Ja;
    case QMessageBox::No: return Antwort::Nein;
    case QMessageBox::Cancel: return Antwort::Abbrechen;
    default: return knoepfe == Knoepfe::OK ? Antwort::OK : Antwort::Abbrechen;
    }
}

Bedienung::Dateiwahl Qt_Bedienung::Dateidialog(bool speichern, std::string_view filter, std::string_view titel,
                                               std::string_view vorschlag)
{
    if (stumm_)
        return {true, {}};
    QFileDialog dialog(Besitzer(), Q(titel));
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filter_qt = Qt_Dateifilter(filter);
    dialog.setNameFilters(filter_qt);
    if (!filter_qt.isEmpty())
        dialog.selectNameFilter(filter_qt.front());
    if (!vorschlag.empty())
        dialog.selectFile(Q(vorschlag));
    // The caller learns only the path: a name typed without extension after
    // choosing another type than the first gets that type's extension, or
    // the choice would be lost. The first type leaves the name as typed.
    if (speichern)
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filter_qt](const QString& f) {
            dialog.setDefaultSuffix(f == filter_qt.value(0) ? QString() : Qt_Filterendung(f));
        });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {true, {}};
    return {false, dialog.selectedFiles().front().toStdString()};
}

Bedienung::Dateiwahl Qt_Bedienung::Datei_oeffnen(std::string_view filter, std::string_view titel,
                                                 std::string_view vorschlag)
{
    return Dateidialog(false, filter, titel, vorschlag);
}

Bedienung::Dateiwahl Qt_Bedienung::Datei_speichern(std::string_view filter, std::string_view titel,
                                                   std::string_view vorschlag)
{
    return Dateidialog(true, filter, titel, vorschlag);
}

void Qt_Bedienung::Besitzer_setzen(QWidget* besitzer)
{
    besitzer_ = besitzer;
    if (besitzer == nullptr)
        return;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, besitzer, [this](QWindow* w) {
        for (QWidget* f : QApplication::topLevelWidgets())
            if (f->windowHandle() == w && f->property("kelvaro_form").toBool())
                letzte_form_ = f;
    });
}

QWidget* Qt_Bedienung::Besitzer() const
{
    // The form the user worked in, so a box of the preview stands over the
    // preview. Between two boxes of a running pass no event has told Qt
    // which window is active, so the active window cannot be asked; and a
    // box owned by the main window would bring that to the front.
    if (letzte_form_ != nullptr && letzte_form_->isVisible())
        return letzte_form_;
    return besitzer_;
}

void Qt_Bedienung::Ereignisse_verarbeiten()
{
    QCoreApplication::processEvents();
}

long Qt_Bedienung::Sekundenzaehler()
{
    // The steady clock, as the step timing's: the time of day wraps at
    // midnight, and a cut may take longer than a day.
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

Bedienung::Groesse Qt_Bedienung::Bildschirm()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (s == nullptr)
        return {1024, 768};
    return {s->size().width(), s->size().height()};
}
