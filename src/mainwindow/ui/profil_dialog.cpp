#include "mainwindow/ui/profil_dialog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/profil_import.h"
#include "mainwindow/ui/dialogteile.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

Profil_Dialog::Profil_Dialog(Kontext& k, QWidget* eigner) : QDialog(eigner), k_(k)
{
    setWindowTitle("Profil importieren");
    const Profilvorgaben vorgabe;

    links_ = new QRadioButton("links");
    links_->setObjectName("Seite_links");
    rechts_ = new QRadioButton("rechts");
    rechts_->setObjectName("Seite_rechts");
    // The side last worked on is the likely one to replace.
    (k_.z.Kontur.Aktuelle_Seite == Konturseite::Rechts ? rechts_ : links_)->setChecked(true);
    auto* seiten = new QHBoxLayout;
    seiten->addWidget(links_);
    seiten->addWidget(rechts_);
    seiten->addStretch();

    datei_ = new QLineEdit;
    datei_->setObjectName("Profildatei");
    datei_->setMinimumWidth(260);
    durchsuchen_ = new QPushButton("Durchsuchen...");
    durchsuchen_->setObjectName("Durchsuchen");
    connect(durchsuchen_, &QPushButton::clicked, this, &Profil_Dialog::Datei_waehlen);
    auto* datei = new QHBoxLayout;
    datei->addWidget(datei_);
    datei->addWidget(durchsuchen_);

    sehne_ = Zahlfeld("Sehne", vorgabe.Sehne_mm, this);
    verwindung_ = Zahlfeld("Verwindung", vorgabe.Verwindung_Grad, this);
    dicke_ = Zahlfeld("Dicke", vorgabe.Dicke_Prozent, this);

    auto* form = new QFormLayout;
    form->addRow("Seite:", seiten);
    form->addRow("Datei:", datei);
    form->addRow("Profiltiefe (mm):", sehne_);
    form->addRow("Verwindung (Grad, + = Nase nach unten):", verwindung_);
    form->addRow("Dicke (%):", dicke_);

    auto* knoepfe = new QDialogButtonBox;
    ok_ = Ok_und_Abbrechen(this, knoepfe);
    connect(ok_, &QPushButton::clicked, this, &Profil_Dialog::Ok_klick);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(form);
    haupt->addWidget(knoepfe);
}

void Profil_Dialog::Datei_waehlen()
{
    const Bedienung::Dateiwahl wahl =
        k_.bed.Datei_oeffnen("Profildateien (*.dat)|*.dat", "Profil importieren", k_.z.Kontur.Letzter_Dateiname);
    // Cancelling the chooser only leaves the field as it was: the dialog is
    // still open for another try.
    if (!wahl.abgebrochen && !wahl.pfad.empty())
        datei_->setText(Q(wahl.pfad));
}

void Profil_Dialog::Ok_klick()
{
    const std::string pfad = datei_->text().toStdString();
    if (pfad.empty()) {
        k_.bed.Fehlerhinweis("Bitte eine Profildatei wählen.");
        return;
    }
    struct Feld {
        QLineEdit* feld;
        const char* name;
        double* wert;
    };
    Profilvorgaben v;
    const Feld felder[] = {{sehne_, "die Profiltiefe", &v.Sehne_mm},
                           {verwindung_, "die Verwindung", &v.Verwindung_Grad},
                           {dicke_, "die Dicke", &v.Dicke_Prozent}};
    for (const Feld& f : felder) {
        const auto wert = zahl::Komma_Streng(f.feld->text().toStdString());
        if (!wert) {
            std::string t = "Bitte eine Zahl für ";
            t += f.name;
            t += " eingeben.";
            k_.bed.Fehlerhinweis(t);
            f.feld->setFocus();
            return;
        }
        *f.wert = *wert;
    }
    if (Profil_importieren(k_, rechts_->isChecked() ? 1 : 0, pfad, v))
        accept();
}

bool Profil_Dialog::eventFilter(QObject* objekt, QEvent* ereignis)
{
    return Zahlentaste(objekt, ereignis) || QDialog::eventFilter(objekt, ereignis);
}
