#include "mainwindow/ui/hauptprog.h"

#include "support/pruefstand.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(Hauptprog, SpiegeltDenZustand)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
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

namespace {

QStringList Eintraege(const QMenu* menue)
{
    QStringList liste;
    for (const QAction* a : menue->actions())
        liste << (a->isSeparator() ? QString("-") : a->text());
    return liste;
}

} // namespace

TEST(Hauptprog, DateimenueWieVorgesehen)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
    fenster.Bedienelemente_aktualisieren();
    const QMenu* datei = fenster.findChild<QMenu*>("Datei");
    ASSERT_NE(datei, nullptr);
    EXPECT_EQ(Eintraege(datei), (QStringList{"&Neu", "-", "&Öffnen", "-", "&speichern", "speichern &unter",
                                             "G Code Speichern", "-", "&importieren", "-", "Beenden"}));
    EXPECT_EQ(Eintraege(fenster.findChild<QMenu*>("importieren")), (QStringList{"Rechte Datei", "Linke Datei"}));
    EXPECT_FALSE(fenster.Aktion("M_speichern")->isEnabled());
    EXPECT_EQ(Eintraege(fenster.findChild<QMenu*>("Schneiden")), (QStringList{"Daten schneiden", "Referenzfahren"}));

    // "speichern &unter" without data refuses; the caption follows a save.
    fenster.Aktion("M_speichern_unter")->trigger();
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Es sind nicht genügent Daten vorhanden");
}

TEST(Hauptprog, SchliessenFragtNachUngesichertenDaten)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
    fenster.show();
    p.z.Kontur.Daten_geaendert = true;
    // "Abbrechen" keeps the program as it was.
    p.bed.antworten.push_back(Bedienung::Antwort::Abbrechen);
    fenster.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fenster.isVisible());
    p.bed.meldungen.clear();
    p.bed.antworten.push_back(Bedienung::Antwort::Nein);
    fenster.close();
    QCoreApplication::processEvents();
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Datei ist noch nicht gespeichert");
    EXPECT_EQ(p.bed.meldungen[0].titel, "Daten Speichern ?");
    EXPECT_FALSE(fenster.isVisible());
}

TEST(Hauptprog, WaehrendEinesSchnittsBleibtDasFensterUndDieTabellen)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
    fenster.show();
    p.z.Kontur.Tabelle[0].Zeile_anhaengen(0, 0, 0);
    p.z.Bewegung.Auftrag_laeuft = true;
    fenster.Aktion("M_Neu")->trigger();
    fenster.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 1);
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_TRUE(p.bed.meldungen.empty());
}
