#pragma once
// What the small dialogs of the main window share: numeric fields with the
// program's key filter, and the "OK" / "Abbrechen" row.
class QDialog;
class QDialogButtonBox;
class QEvent;
class QLineEdit;
class QObject;
class QPushButton;

// A field showing `wert` with a decimal comma; `beobachter` (the dialog)
// sees its keys through its event filter, which calls Zahlentaste.
QLineEdit* Zahlfeld(const char* name, double wert, QObject* beobachter);

// In a dialog's event filter: a key typed into a numeric field goes through
// the program's key filter (digits, "-", point or comma as the decimal
// comma). True when the key is used up.
bool Zahlentaste(QObject* objekt, QEvent* ereignis);

// "OK" (or the caption given) and "Abbrechen" at the end of a dialog;
// "Abbrechen" closes it, what "OK" does is the caller's. The "OK" button.
QPushButton* Ok_und_Abbrechen(QDialog* dialog, QDialogButtonBox* knoepfe, const char* ok_text = "OK");
