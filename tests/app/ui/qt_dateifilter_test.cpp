#include "app/ui/qt_bedienung.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The patterns that Qt's file dialog reads from a name filter: the words in
// its last pair of parentheses.
QStringList Muster(const QString& filter)
{
    const QRegularExpressionMatch m = QRegularExpression(R"(\(([^()]*)\)$)").match(filter);
    return m.hasMatch() ? m.captured(1).split(' ', Qt::SkipEmptyParts) : QStringList();
}

} // namespace

// The dialogs match names as the desktop the filters were written for did:
// either case, and "*.*" for every file, with or without an extension.
TEST(Qt_Dateifilter, WaehltDieDateienDerFilterAus)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"fluegel.plt", "RUMPF.PLT", "job.sto", "ALT.STO", "ohne_endung"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto gezeigt = [&](const QString& filter) {
        return QDir(dir.path()).entryList(Muster(filter), QDir::Files, QDir::Name).join(' ').toStdString();
    };

    const QStringList hpgl = Qt_Dateifilter("HPGL Dateien (*.plt)|*.plt|Alle Dateien (*.*)|*.*");
    ASSERT_EQ(hpgl.size(), 2);
    EXPECT_TRUE(hpgl[0].startsWith("HPGL Dateien ("));
    EXPECT_TRUE(hpgl[1].startsWith("Alle Dateien ("));
    EXPECT_EQ(gezeigt(hpgl[0]), "RUMPF.PLT fluegel.plt");
    EXPECT_EQ(gezeigt(hpgl[1]), "ALT.STO RUMPF.PLT fluegel.plt job.sto ohne_endung");

    const QStringList sto = Qt_Dateifilter("Schneid Dateien (*.STO)|*.sto");
    ASSERT_EQ(sto.size(), 1);
    EXPECT_EQ(gezeigt(sto[0]), "ALT.STO job.sto");
}

// A save dialog completes a typed name with the extension of the type chosen.
TEST(Qt_Dateifilter, EndungDesGewaehltenTyps)
{
    const QStringList gcode =
        Qt_Dateifilter("Schneid Dateien (*.DIN)|*.din|LinuxCNC (*.ngc)|*.ngc|GRBL (*.nc)|*.nc|Alle Dateien (*.*)|*.*");
    ASSERT_EQ(gcode.size(), 4);
    EXPECT_EQ(Qt_Filterendung(gcode[0]), "din");
    EXPECT_EQ(Qt_Filterendung(gcode[1]), "ngc");
    EXPECT_EQ(Qt_Filterendung(gcode[2]), "nc");
    EXPECT_EQ(Qt_Filterendung(gcode[3]), "");
    EXPECT_EQ(Qt_Filterendung("ohne Muster"), "");
}
