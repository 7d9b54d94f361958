/*
 * Base dialog for importing a file into one contour side. The constructor builds the left and
 * right choice, the file field with its chooser button, the form and the OK and cancel buttons.
 * Subclasses add rows through Formular and implement Datei_waehlen and Ok_klick, which those
 * buttons reach through lambdas.
 */
#include "mainwindow/ui/importdialog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/ui/zahlenfeld.h"
#include "mainwindow/ui/dialogteile.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Importdialog::Importdialog(Kontext& k, QWidget* eigner, const QString& titel, const char* dateifeld)
    : QDialog(eigner), k_(k)
{
    setWindowTitle(titel);

    links_ = new QRadioButton("links");
    links_->setObjectName("Seite_links");
    rechts_ = new QRadioButton("rechts");
    rechts_->setObjectName("Seite_rechts");
    // The side last worked on is the likely one to replace.
    (k_.z.Kontur.Aktuelle_Seite == Konturseite::Rechts ? rechts_ : links_)->setChecked(true);
    // The side is preset from the record's current side; any value other than right selects left.
    auto* seiten = new QHBoxLayout;
    seiten->addWidget(links_);
    seiten->addWidget(rechts_);
    seiten->addStretch();

    datei_ = new QLineEdit;
    // The object name comes from the subclass, so each import dialog's file field can be found
    // under its own name.
    datei_->setObjectName(dateifeld);
    datei_->setMinimumWidth(260);
    durchsuchen_ = new QPushButton("Durchsuchen...");
    durchsuchen_->setObjectName("Durchsuchen");
    // The lambda defers the virtual call until a click, when the subclass is fully built.
    connect(durchsuchen_, &QPushButton::clicked, this, [this] { Datei_waehlen(); });
    auto* datei = new QHBoxLayout;
    datei->addWidget(datei_);
    datei->addWidget(durchsuchen_);

    form_ = new QFormLayout;
    form_->addRow("Seite:", seiten);
    form_->addRow("Datei:", datei);

    auto* knoepfe = new QDialogButtonBox;
    ok_ = Ok_und_Abbrechen(this, knoepfe);
    connect(ok_, &QPushButton::clicked, this, [this] { Ok_klick(); });

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(form_);
    haupt->addWidget(knoepfe);
}

// The qualified call reaches the free function of the same name, which this member would otherwise
// hide.
QLineEdit* Importdialog::Zahlfeld(const char* name, double wert) { return ::Zahlfeld(name, wert, this); }

// Reads only the right button, so it returns 0 unless right is checked.
int Importdialog::Seite() const { return rechts_->isChecked() ? 1 : 0; }

bool Importdialog::Datei_erfragen(const char* filter, const char* titel)
{
    // The chooser starts from the record's last file name.
    const Bedienung::Dateiwahl wahl = k_.bed.Datei_oeffnen(filter, titel, k_.z.Kontur.Letzter_Dateiname);
    if (wahl.abgebrochen || wahl.pfad.empty())
        return false;
    datei_->setText(QString::fromStdString(wahl.pfad));
    return true;
}

bool Importdialog::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Zahlentaste gets each event first; the base filter runs only when it declines.
    return Zahlentaste(objekt, ereignis) || QDialog::eventFilter(objekt, ereignis);
}
