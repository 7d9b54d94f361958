/*
 * Builds the pieces the small dialogs share: numeric line edits whose keys go through the
 * program's key filter, and the OK / Abbrechen button row.
 */
#include "mainwindow/ui/dialogteile.h"

#include "base/zahlen.h"
#include "config/ui/zahlenfeld.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* Zahlfeld(const char* name, double wert, QObject* beobachter)
{
    // The starting text uses the program's dialog number format, the same one the key filter lets
    // the user type.
    auto* feld = new QLineEdit(QString::fromStdString(zahl::Dialogtext(wert)));
    feld->setObjectName(name);
    Zahlenfeld_einrichten(feld, beobachter);
    return feld;
}

bool Zahlentaste(QObject* objekt, QEvent* ereignis)
{
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (feld == nullptr || ereignis->type() != QEvent::KeyPress)
        return false;
    // A negative code means the key has no program code and Qt handles it as usual. Otherwise the
    // typed and filtered codes go to Gefilterte_Taste_einsetzen, whose answer says whether the key
    // is used up.
    const int code = Tastencode(*static_cast<QKeyEvent*>(ereignis));
    return code >= 0 && Gefilterte_Taste_einsetzen(feld, code, zahl::Zifferntaste_filtern(code));
}

QPushButton* Ok_und_Abbrechen(QDialog* dialog, QDialogButtonBox* knoepfe, const char* ok_text)
{
    QPushButton* ok = knoepfe->addButton(ok_text, QDialogButtonBox::AcceptRole);
    ok->setObjectName("OK");
    QPushButton* abbrechen = knoepfe->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    abbrechen->setObjectName("Abbrechen");
    // Only Abbrechen is connected here; OK sits in AcceptRole, so the caller wires the box's
    // accepted signal or the returned button.
    QObject::connect(abbrechen, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}
