#include "app/ui/qt_bedienung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

// Escape on the question about unsaved data is "Abbrechen", never "Nein":
// a slip of the key must not throw the work away.
TEST(Qt_Bedienung, EscapeBeiDerFrageIstAbbrechen)
{
    Qt_Bedienung bed;
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &taste);
    });
    EXPECT_EQ(bed.Meldung("Datei ist noch nicht gespeichert", "Daten Speichern ?",
                          Bedienung::Knoepfe::JaNeinAbbrechen, Bedienung::Symbol::Frage),
              Bedienung::Antwort::Abbrechen);
}
