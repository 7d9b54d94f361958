#include "app/ui/qt_bedienung.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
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

// The caller learns only the path: a name typed after choosing another file
// type than the first gets that type's extension, and under the first type it
// stays as typed.
TEST(Qt_Bedienung, GetippterNameBekommtDieEndungDesGewaehltenTyps)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Qt_Bedienung bed;
    const auto speichern = [&](int typ) {
        QTimer::singleShot(0, [&dir, typ] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* typen = dialog->findChild<QComboBox*>("fileTypeCombo");
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(typen, nullptr);
            ASSERT_NE(name, nullptr);
            // As a click in the type list would.
            typen->setCurrentIndex(typ);
            emit typen->activated(typ);
            emit typen->textActivated(typen->currentText());
            dialog->setDirectory(dir.path());
            name->setText("Bahn");
            static_cast<QDialog*>(dialog)->accept();  // the file dialog's own check runs
        });
        return bed.Datei_speichern("Schneid Dateien (*.DIN)|*.din|LinuxCNC (*.ngc)|*.ngc|GRBL (*.nc)|*.nc", "G-Code",
                                   "G_Code");
    };
    const std::pair<int, const char*> faelle[] = {{1, "Bahn.ngc"}, {2, "Bahn.nc"}, {0, "Bahn"}};
    for (const auto& [typ, datei] : faelle) {
        const auto wahl = speichern(typ);
        EXPECT_FALSE(wahl.abgebrochen) << datei;
        EXPECT_EQ(wahl.pfad, QDir(dir.path()).filePath(datei).toStdString()) << datei;
    }
}
