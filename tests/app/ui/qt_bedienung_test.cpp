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

// Ending on the desktop's signal, no box may wait for an answer: none is
// shown, questions are answered "Nein", dialogs cancelled.
TEST(Qt_Bedienung, StummBeimEndeDurchSignal)
{
    Qt_Bedienung bed;
    bed.Stumm_schalten();
    bool box_gesehen = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box_gesehen = true;
            box->close();
        }
    });
    EXPECT_EQ(bed.Meldung("Datei ist noch nicht gespeichert", "Daten Speichern ?",
                          Bedienung::Knoepfe::JaNeinAbbrechen, Bedienung::Symbol::Frage),
              Bedienung::Antwort::Nein);
    EXPECT_EQ(bed.Meldung("Der Schnitt wurde abgebrochen", "Schneiden abgebrochen", Bedienung::Knoepfe::OK,
                          Bedienung::Symbol::Ausrufezeichen),
              Bedienung::Antwort::OK);
    EXPECT_TRUE(bed.Datei_oeffnen("Schneid Dateien|*.sto", "öffnen", "").abgebrochen);
    QApplication::processEvents();
    EXPECT_FALSE(box_gesehen);
}
