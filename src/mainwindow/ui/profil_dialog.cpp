/*
 * Profile import dialog: adds chord, twist and thickness fields to the shared import dialog,
 * prefilled from a default Profilvorgaben. On Ok it checks the file, reads each field strictly,
 * and only then calls Profil_importieren.
 */
#include "mainwindow/ui/profil_dialog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/profil_import.h"

#include <QFormLayout>
#include <QLineEdit>

Profil_Dialog::Profil_Dialog(Kontext& k, QWidget* eigner) : Importdialog(k, eigner, "Profil importieren", "Profildatei")
{
    const Profilvorgaben vorgabe;
    sehne_ = Zahlfeld("Sehne", vorgabe.Sehne_mm);
    verwindung_ = Zahlfeld("Verwindung", vorgabe.Verwindung_Grad);
    dicke_ = Zahlfeld("Dicke", vorgabe.Dicke_Prozent);
    Formular()->addRow("Profiltiefe (mm):", sehne_);
    Formular()->addRow("Verwindung (Grad, + = Nase nach unten):", verwindung_);
    Formular()->addRow("Dicke (%):", dicke_);
}

void Profil_Dialog::Datei_waehlen() { Datei_erfragen("Profildateien (*.dat)|*.dat", "Profil importieren"); }

void Profil_Dialog::Ok_klick()
{
    const std::string pfad = Datei()->text().toStdString();
    // An empty path stops before any field is read.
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
    // Fields are checked in order; the first that is not a number is named and focused, and no
    // import starts.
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
    // When the import fails the dialog stays open for another try.
    if (Profil_importieren(k_, Seite(), pfad, v))
        accept();
}
