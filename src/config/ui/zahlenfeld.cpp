/*
 * Key handling shared by numeric line edits: Tastencode reduces a key event to one code, the
 * observer's filter decides what stays, and Gefilterte_Taste_einsetzen applies that decision to
 * the field.
 */
#include "config/ui/zahlenfeld.h"

#include <QKeyEvent>
#include <QLineEdit>

int Tastencode(const QKeyEvent& taste)
{
    if (taste.key() == Qt::Key_Return || taste.key() == Qt::Key_Enter)
        return 13;
    if (taste.key() == Qt::Key_Backspace)
        return 8;
    const QString text = taste.text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return -1;
    return text.at(0).unicode();
}

bool Gefilterte_Taste_einsetzen(QLineEdit* feld, int code, int bleibt)
{
    if (bleibt == 0)
        return true;
    // An unchanged key returns false, so the line edit handles it the usual way.
    if (bleibt == code)
        return false;
    feld->insert(QString(QChar(bleibt)));
    return true;
}

void Zahlenfeld_einrichten(QLineEdit* feld, QObject* beobachter)
{
    feld->setAlignment(Qt::AlignCenter);
    feld->installEventFilter(beobachter);
}
