#pragma once
// What the two data dialogs' numeric fields share: the key filter applied to
// a line edit, the whole text selected on entering, the text centred.
class QKeyEvent;
class QLineEdit;
class QObject;

// The key as the filter sees it: 13 for Enter, 8 for backspace, else the
// typed character; -1 for keys that type nothing (arrows, Delete, Tab,
// Escape, shortcuts such as Ctrl+V), which the field handles as usual.
int Tastencode(const QKeyEvent& taste);

// Puts into the field what the filter made of the key `code`: nothing (0),
// the key itself, or the character it stands for. True: the key is used up.
bool Gefilterte_Taste_einsetzen(QLineEdit* feld, int code, int bleibt);

// A field with its whole text selected on entering; `beobachter` sees its
// keys and focus changes through its event filter.
void Zahlenfeld_einrichten(QLineEdit* feld, QObject* beobachter);
