#include "app/ui/qt_bedienung.h"

#include <gtest/gtest.h>

TEST(Qt_Bedienung, DateifilterInBeidenSchreibweisen)
{
    EXPECT_EQ(Qt_Dateifilter("Schneid Dateien (*.STO)|*.sto"), QStringList{"Schneid Dateien (*.sto *.STO)"});
    EXPECT_EQ(Qt_Dateifilter("HPGL Dateien (*.plt)|*.plt|Alle Dateien (*.*)|*.*"),
              (QStringList{"HPGL Dateien (*.plt *.PLT)", "Alle Dateien (*.*)"}));
}
