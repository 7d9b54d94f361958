#include "app/signale.h"
#include "app/ui/signale.h"
#include "contour/dateibefehle.h"
#include "contour/rettung.h"
#include "contour/schnittdatei.h"
#include "mainwindow/ui/hauptprog.h"
#include "motion/schneiden.h"
#include "support/pruefstand.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

// One SIGTERM in the middle of a cut: the cut stops with the wire off, the
// event loop that ran it ends once it has unwound (the window is not asked,
// which would refuse while the job runs), and the unsaved tables are then
// those of the job, ready for the recovery file.
TEST(Signal, EinSigtermHaeltDenSchnittUndBeendetDieSchleife)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung(), &fenster.Vorschauzeichnung());
    fenster.Verbinden(p.k);
    p.Rechteckjob_laden();
    p.bed.dateien.push_back({false, p.Pfad("job.sto")});
    M_speichern_unter(p.k);
    p.z.Kontur.Tabelle[0].X[3] = 21000;
    p.z.Kontur.Daten_geaendert = true;
    const std::string ungespeichert = Schnittdatei_Text(p.z.Konfig.Material, p.z.Kontur.Tabelle);

    Signale_abfangen signale;
    Beenden_bei_Signal(&fenster, [&] { Auftrag_anhalten_und_beenden(p.k); });
    int schritte = 0;
    p.bed.bei_ereignis = [&] {
        if (++schritte == 50)
            std::raise(SIGTERM);
        QCoreApplication::processEvents();
    };
    bool geschnitten = false;
    QTimer::singleShot(0, &fenster, [&] {
        Daten_schneiden(p.k);
        geschnitten = true;
    });
    QEventLoop schleife;
    EXPECT_EQ(schleife.exec(), 0);

    EXPECT_TRUE(geschnitten);
    EXPECT_EQ(Signal_gekommen(), SIGTERM);
    EXPECT_FALSE(Maschine_beschaeftigt(p.z));
    EXPECT_TRUE(p.z.Bewegung.Angehalten);
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    EXPECT_LT(schritte, 1000);
    ASSERT_TRUE(Rettung_schreiben(p.k));
    EXPECT_EQ(p.Lesen("job.sto.rettung"), ungespeichert);
}
