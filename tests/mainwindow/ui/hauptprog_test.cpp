#include "mainwindow/ui/hauptprog.h"

#include "support/pruefstand.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(Hauptprog, SpiegeltDenZustand)
{
    Pruefstand p;
    Hauptprog fenster;
    Kontext k{p.z, p.bed, fenster, p.port, p.uhr};
    fenster.Verbinden(k);
    fenster.show();
    EXPECT_EQ(fenster.windowTitle(), "Kelvaro 2003");
    EXPECT_FALSE(fenster.BTN14()->isVisible());

    p.z.Ansicht.Init_sichtbar = true;
    p.z.Ansicht.Port_Text = "Parallelport simuliert";
    fenster.Bedienelemente_aktualisieren();
    EXPECT_TRUE(fenster.BTN14()->isVisible());
    EXPECT_EQ(fenster.BTN14()->text(), "Init");
    EXPECT_EQ(fenster.Portanzeige()->text(), "Parallelport simuliert");

    fenster.BTN14()->click();
    EXPECT_EQ(p.Schreibvorgaenge().size(), 8u);
}
