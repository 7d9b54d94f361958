/*
 * Tests the main window Hauptprog against the state it is connected to. Each test builds a window
 * and a Pruefstand bench that uses it and its drawing, calls Verbinden, and usually shows the
 * window. It then triggers actions, clicks buttons or sends key events, and checks widgets as well
 * as the state in p.z. Questions, answers and file choices go through the bench's p.bed queues, so
 * an answer or file has to be queued before the action that asks for it. Verlauf_pruefen is called
 * after edits and saves, before the undo entries or the recent-files menu are checked.
 */
#include "mainwindow/ui/hauptprog.h"
#include "mainwindow/ui/hilfeseite.h"
#include "mainwindow/ui/konturansicht.h"
#include "mainwindow/ui/tabellenansicht.h"

#include "motion/strecke_fahren.h"
#include "support/pruefstand.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <filesystem>

TEST(Hauptprog, SpiegeltDenZustand)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
    fenster.show();
    EXPECT_EQ(fenster.windowTitle(), "Kelvaro 2003");
    // The Init button stays hidden until the state asks for it.
    EXPECT_FALSE(fenster.BTN14()->isVisible());

    p.z.Ansicht.Init_sichtbar = true;
    p.z.Ansicht.Port_Text = "Parallelport simuliert";
    // Setting fields in p.z changes no widget by itself; Bedienelemente_aktualisieren copies the
    // state into the button and the port label.
    fenster.Bedienelemente_aktualisieren();
    EXPECT_TRUE(fenster.BTN14()->isVisible());
    EXPECT_EQ(fenster.BTN14()->text(), "Init");
    EXPECT_EQ(fenster.Portanzeige()->text(), "Parallelport simuliert");

    fenster.BTN14()->click();
    // One click on Init gives exactly eight writes on the simulated port.
    EXPECT_EQ(p.Schreibvorgaenge().size(), 8u);
}

namespace {

// Separators become "-", so the expected lists check the order of groups as well as the texts.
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
    // The window is not shown here; menus and action states are checked without it.
    fenster.Bedienelemente_aktualisieren();
    const QMenu* datei = fenster.findChild<QMenu*>("Datei");
    ASSERT_NE(datei, nullptr);
    EXPECT_EQ(Eintraege(datei), (QStringList{"&Neu", "-", "&Öffnen", "&Zuletzt geöffnet", "-", "&speichern", "speichern &unter",
                                             "G Code Speichern", "-", "&importieren", "Profil importieren...",
                                             "DXF/SVG importieren ...", "-", "Beenden"}));
    EXPECT_EQ(Eintraege(fenster.findChild<QMenu*>("importieren")), (QStringList{"Rechte Datei", "Linke Datei"}));
    // Without a loaded job the plain save is disabled, while "speichern unter" stays available and
    // refuses with a message.
    EXPECT_FALSE(fenster.Aktion("M_speichern")->isEnabled());
    EXPECT_EQ(Eintraege(fenster.findChild<QMenu*>("Schneiden")), (QStringList{"Manuell schneiden", "Daten schneiden", "Daten schneiden Vorschau",
                           "Kalibrierschnitt ...", "Fugenbreiten eintragen ...", "Referenzfahren"}));

    // "speichern &unter" without data refuses; the caption follows a save.
    fenster.Aktion("M_speichern_unter")->trigger();
    ASSERT_EQ(p.bed.meldungen.size(), 1u);
    EXPECT_EQ(p.bed.meldungen[0].text, "Es sind nicht genügent Daten vorhanden");

    // "G Code Speichern" is usable from the start and says itself what is missing.
    ASSERT_TRUE(fenster.Aktion("G_Code_Speichern")->isEnabled());
    fenster.Aktion("G_Code_Speichern")->trigger();
    ASSERT_EQ(p.bed.meldungen.size(), 2u);
    EXPECT_EQ(p.bed.meldungen[1].text, "Es sind nicht genügent Daten vorhanden");
    // No file dialog was asked for, so the refusal comes before any file choice.
    EXPECT_TRUE(p.bed.dialoge.empty());
}

TEST(Hauptprog, SchliessenFragtNachUngesichertenDaten)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
    fenster.show();
    // Unsaved data makes closing ask a question.
    p.z.Kontur.Daten_geaendert = true;
    // "Abbrechen" keeps the program as it was.
    p.bed.antworten.push_back(Bedienung::Antwort::Abbrechen);
    fenster.close();
    // The close is handled through the event loop, so the visibility is only checked after
    // processing events.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fenster.isVisible());
    // Clearing the record leaves only the second question to check.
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
    // While a cut runs, M_Neu leaves the table, and close keeps the window open with no question
    // at all.
    p.z.Bewegung.Auftrag_laeuft = true;
    fenster.Aktion("M_Neu")->trigger();
    fenster.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(p.z.Kontur.Tabelle[0].Zeilen(), 1);
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_TRUE(p.bed.meldungen.empty());
}

TEST(Hauptprog, KonturansichtMenuesUndFelder)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
    // A fixed outer size, so the scale must come out positive and the view's width can be compared
    // with the picture width.
    fenster.resize(1280, 800);
    fenster.show();
    EXPECT_EQ(Eintraege(fenster.findChild<QMenu*>("Ansicht")),
              (QStringList{"Ebene Rechts", "Ebene Links", "-", "Ebene Links u. Rechts", "-", "Material Anzeigen",
                           "Stützstellen anzeihen"}));
    EXPECT_EQ(Eintraege(fenster.findChild<QMenu*>("Punkt_bearbeiten")),
              (QStringList{"Punkt löschen", "Punkt einfügen", "-", "ein Punkt vor", "ein Punkt zurück", "-",
                           "Punkte zuordnen Plus", "Punkte zuordnung minus", "-", "Punkt verschieben"}));
    EXPECT_EQ(Eintraege(fenster.findChild<QMenu*>("Objekt_Bearbeiten")),
              (QStringList{"Rückgängig", "Wiederholen", "-", "Objekt verschieben", "Objekt drehen", "-", "Objekt spiegeln", "Opjekt skalieren", "-",
                           "Objekt Schneiderichtung ändern", "Objekt anfang änder"}));
    EXPECT_EQ(Eintraege(fenster.findChild<QMenu*>("Zoom")),
              (QStringList{"Zoom Plus", "Zoom Minus", "-", "Zoom auf Arbeitsbereich", "Zoom Objekt"}));
    // Delete zooms out and Ctrl+Y deletes a point. Each pair is checked against the action's
    // shortcut.
    const std::pair<const char*, QKeySequence> kuerzel[] = {
        {"XYR_Anzeigen", QKeySequence(Qt::CTRL | Qt::Key_R)}, {"YXL_Anzeigen", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"XYLR_anzeigen", QKeySequence(Qt::Key_F5)},           {"Zoom_Minus", QKeySequence(Qt::Key_Delete)},
        {"Zoom_Arbeitsbereich", QKeySequence(Qt::CTRL | Qt::Key_B)}, {"Zoom_Objekt", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Punkt_vor", QKeySequence(Qt::Key_F8)},               {"Punkt_zurück", QKeySequence(Qt::Key_F7)},
        {"Punkt_verschieben", QKeySequence(Qt::Key_F6)},       {"Punkt_loeschen", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"Punkt_einfügen", QKeySequence(Qt::CTRL | Qt::Key_V)}, {"Punkt_Zuordnen_plus", QKeySequence(Qt::Key_F2)},
        {"Punkte_zuordnung_minus", QKeySequence(Qt::Key_F3)},   {"Schneide_Richtung", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Punkt_ein_Vor", QKeySequence(Qt::CTRL | Qt::Key_A)},   {"Datei_Verschiben", QKeySequence(Qt::Key_F11)},
        {"Datei_Drehen", QKeySequence(Qt::Key_F12)},          {"manuell_schneiden", QKeySequence(Qt::CTRL | Qt::Key_M)},
    };
    for (const auto& [name, taste] : kuerzel)
        EXPECT_EQ(fenster.Aktion(name)->shortcut(), taste) << name;
    // Nothing loaded: the plane entries and side options are disabled, the
    // coordinate frame hidden.
    EXPECT_FALSE(fenster.Aktion("XYR_Anzeigen")->isEnabled());
    EXPECT_FALSE(fenster.findChild<QRadioButton*>("Option1")->isEnabled());
    EXPECT_FALSE(fenster.findChild<QWidget*>("Kordinaten_eingabe")->isVisible());

    // The picture follows the window: 1280 x 800 pixels outside.
    EXPECT_GT(p.z.Ansicht.Massstab, 0);
    // Picture sizes are in drawing units, fifteen per pixel, as in the fixtures' 1920 * 15.
    EXPECT_EQ(fenster.Ansicht()->width(), p.z.Ansicht.Bildbreite / 15);

    // Both sides loaded: "Punkt verschieben" shows the frame with the
    // current point; the fields take "." as ",".
    Konturtabelle& t = p.z.Kontur.Tabelle[0];
    t.Zeile_anhaengen(0, 0, 0);
    t.Zeile_anhaengen(12500, 2000, 0);
    t.Zeile_anhaengen(0, 0, 0);
    p.z.Ansicht.Seite_geladen(0);
    p.z.Kontur.Aktuelle_Seite = Konturseite::Links;
    p.z.Kontur.Aktueller_Punkt[0] = 1;
    fenster.Aktion("Punkt_verschieben")->trigger();
    auto* x = fenster.findChild<QLineEdit*>("Text1(0)");
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(fenster.findChild<QWidget*>("Kordinaten_eingabe")->isVisible());
    // 12500 µm shows as "12,5".
    EXPECT_EQ(x->text(), "12,5");
    auto taste = [&](int code, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(x, &e);
    };
    x->clear();
    for (QChar c : QString("7.2a"))
        taste(c.unicode() == '.' ? Qt::Key_Period : c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    EXPECT_EQ(x->text(), "7,2");
    // Delete edits: its text is the control character 127, no typed key.
    x->setCursorPosition(0);
    taste(Qt::Key_Delete, QString(QChar(127)));
    EXPECT_EQ(x->text(), ",2");
    x->setText("7,2");
    // Return stores 7,2 mm as 7200 µm and hides the coordinate frame.
    taste(Qt::Key_Return, "\r");
    EXPECT_EQ(t.X[1], 7200);
    EXPECT_FALSE(fenster.findChild<QWidget*>("Kordinaten_eingabe")->isVisible());
}

TEST(Hauptprog, WerkzeugleisteHilfeUndAnsichtszyklus)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
    fenster.show();

    // Tips are compared letter for letter, spelling included. The fifteenth button has a tip but
    // no position or icon check.
    const char* const tipps[15] = {"Material Ein / Aus",     "Objekt drehen",
                                   "Objekt spiegeln",        "Objekt skalieren",
                                   "Objekt schneiderichtung ändern", "Objekt anfang verlegen",
                                   "Punkt entfernene",       "Punkt einfügen",
                                   "Punkt verschieben",      "Stützstellen Ein / Aus",
                                   "Zoom + mit Hilfe der Maus", "Zomm - (Entf)",
                                   "Objekt Ansicht",         "Seiten Ansicht",
                                   "Seiten Ansicht"};
    // Left column top-down: BTN(0), BTN(9), BTN(1) .. BTN(8); top row BTN(10) .. BTN(13).
    const QPoint orte[14] = {{0, 0},  {0, 80}, {0, 120}, {0, 160}, {0, 200}, {0, 240}, {0, 280},
                             {0, 320}, {0, 360}, {0, 40}, {96, 0}, {136, 0}, {176, 0}, {216, 0}};
    for (int i = 0; i < 15; ++i) {
        QPushButton* b = fenster.BTN(i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->toolTip(), QString(tipps[i])) << i;
        if (i < 14) {
            EXPECT_EQ(b->pos(), orte[i]) << i;
            EXPECT_FALSE(b->icon().isNull()) << i;
        }
    }
    EXPECT_EQ(fenster.Speed_Knopf(0)->text(), "+");
    EXPECT_EQ(fenster.Speed_Knopf(1)->text(), "-");
    fenster.Speed_Knopf(0)->click();
    // One click on "+" makes the speed label read "105 %".
    EXPECT_EQ(fenster.findChild<QLabel*>("Text2")->text(), "105 %");

    // BTN(0) and the menu item share the check mark.
    fenster.BTN(0)->click();
    EXPECT_TRUE(fenster.Aktion("Material_Anzeigen")->isChecked());
    // Buttons 10 and 11 exclude each other: checking 11 unchecks 10.
    fenster.BTN(10)->click();
    EXPECT_TRUE(fenster.BTN(10)->isChecked());
    fenster.BTN(11)->click();
    EXPECT_FALSE(fenster.BTN(10)->isChecked());

    EXPECT_EQ(fenster.Aktion("HilfeNetz")->text(), "Hilfe im Internet");
    // The manual opens in the program's own window, whatever the desktop
    // has for HTML pages; a second call brings the same window forward.
    fenster.Aktion("HilfeNetz")->trigger();
    ASSERT_NE(fenster.Hilfe(), nullptr);
    EXPECT_TRUE(fenster.Hilfe()->isVisible());
    Hilfefenster* hilfe = fenster.Hilfe();
    fenster.Aktion("HilfeNetz")->trigger();
    EXPECT_EQ(fenster.Hilfe(), hilfe);
    EXPECT_TRUE(p.bed.meldungen.empty());
    hilfe->close();
    // The action named "Löschen" carries the text "Vorschau 2D" and switches between the table
    // view and the contour view on each trigger.
    QAction* zyklus = fenster.Aktion("Löschen");
    ASSERT_NE(zyklus, nullptr);
    EXPECT_EQ(zyklus->text(), "Vorschau 2D");
    EXPECT_TRUE(fenster.menuBar()->actions().contains(zyklus));
    zyklus->trigger();
    EXPECT_TRUE(fenster.Tabellen()->isVisible());
    EXPECT_FALSE(fenster.Ansicht()->isVisible());
    // The table view is the group box titled "Import und Zuweisen".
    EXPECT_EQ(fenster.Tabellen()->title(), "Import und Zuweisen");
    zyklus->trigger();
    EXPECT_FALSE(fenster.Tabellen()->isVisible());
    EXPECT_TRUE(fenster.Ansicht()->isVisible());
}

// During a cut the status bar shows its progress and the red stop button;
// Escape, wherever it is typed, stops the cut as the button does.
TEST(Hauptprog, EscapeUndKnopfHaltenDenSchnittAn)
{
    // The same cut is stopped once by Escape on the view and once by the button, each on a fresh
    // window and bench.
    for (const bool per_knopf : {false, true}) {
        SCOPED_TRACE(per_knopf);
        Hauptprog fenster;
        Pruefstand p(&fenster, &fenster.Zeichnung());
        fenster.Verbinden(p.k);
        fenster.show();
        for (int s = 0; s < 2; ++s) {
            Konturtabelle& t = p.z.Kontur.Tabelle[s];
            t.Zeile_anhaengen(0, 0, 0);
            t.Zeile_anhaengen(0, 0, 0);
            t.Zeile_anhaengen(20000, 0, 0);
            t.Zeile_anhaengen(20000, 10000, 1);
            t.Zeile_anhaengen(0, 0, 0);
        }
        p.z.Ansicht.Beide_Seiten_geladen();
        p.z.Kontur.Dateipfad = p.Pfad("job.sto");
        bool knopf_gesehen = false;
        // The hook runs on each bench event. At event 4000 the cut is still running, so the stop
        // button and the progress bar must be visible before the stop is sent.
        p.bed.bei_ereignis = [&] {
            if (p.bed.ereignisse != 4000)
                return;
            knopf_gesehen = fenster.Abbrechen_Knopf()->isVisible() && fenster.Fortschrittsbalken()->isVisible();
            if (per_knopf) {
                fenster.Abbrechen_Knopf()->click();
            } else {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(fenster.Ansicht(), &esc);
            }
        };
        // The hook runs while this trigger is still executing, so the stop happens inside the call
        // and the checks below see the end of the cut.
        fenster.Aktion("daten_schneiden")->trigger();
        EXPECT_TRUE(knopf_gesehen);
        EXPECT_EQ(p.bed.meldungen.back().titel, "Schneiden abgebrochen");
        EXPECT_FALSE(fenster.Abbrechen_Knopf()->isVisible());
        // After the stop the wire is reported off and the stop button is hidden again.
        EXPECT_EQ(p.z.Port.Draht_an, 0);
    }
}

// "Rückgängig" and "Wiederholen" head "Objekt &Bearbeiten"; undoing back to
// the saved state leaves nothing unsaved, redoing marks the job changed again.
TEST(Hauptprog, RueckgaengigUndWiederholen)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
    fenster.show();
    const QList<QAction*> eintraege = fenster.findChild<QMenu*>("Objekt_Bearbeiten")->actions();
    ASSERT_GE(eintraege.size(), 4);
    EXPECT_EQ(eintraege[0]->text(), "Rückgängig");
    EXPECT_EQ(eintraege[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(eintraege[1]->text(), "Wiederholen");
    EXPECT_EQ(eintraege[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_TRUE(eintraege[2]->isSeparator());
    // The fourth entry is the object move, right after the separator below undo and redo.
    EXPECT_EQ(eintraege[3]->objectName(), "Datei_Verschiben");
    EXPECT_EQ(fenster.Aktion("Punkt_loeschen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));

    p.Rechteckjob_laden();
    p.bed.dateien.push_back({false, p.Pfad("job.sto")});
    fenster.Aktion("M_speichern_unter")->trigger();
    // Checking the history right after the save records the saved state, so there is nothing to
    // undo yet.
    fenster.Verlauf_pruefen();
    EXPECT_FALSE(fenster.Aktion("Rueckgaengig")->isEnabled());
    const std::vector<double> gespeichert = p.z.Kontur.Tabelle[1].X;
    // Row 2 of the right side is deleted twice, with a history check after each delete, so they
    // count as two steps.
    p.z.Kontur.Aktueller_Punkt[1] = 2;
    fenster.Aktion("Punkt_loeschen")->trigger();
    fenster.Verlauf_pruefen();
    fenster.Aktion("Punkt_loeschen")->trigger();
    fenster.Verlauf_pruefen();
    ASSERT_EQ(p.z.Kontur.Tabelle[1].Zeilen(), static_cast<int>(gespeichert.size()) - 2);
    EXPECT_TRUE(p.z.Kontur.Daten_geaendert);

    fenster.Aktion("Rueckgaengig")->trigger();
    fenster.Aktion("Rueckgaengig")->trigger();
    EXPECT_EQ(p.z.Kontur.Tabelle[1].X, gespeichert);
    // Undoing back to the saved state clears Daten_geaendert, disables undo and enables redo.
    EXPECT_FALSE(p.z.Kontur.Daten_geaendert);
    EXPECT_FALSE(fenster.Aktion("Rueckgaengig")->isEnabled());
    EXPECT_TRUE(fenster.Aktion("Wiederholen")->isEnabled());
    fenster.Aktion("Wiederholen")->trigger();
    // One redo brings back one delete, one row fewer than saved.
    EXPECT_EQ(p.z.Kontur.Tabelle[1].Zeilen(), static_cast<int>(gespeichert.size()) - 1);
    EXPECT_TRUE(p.z.Kontur.Daten_geaendert);
    EXPECT_TRUE(p.bed.meldungen.empty()) << p.bed.Texte().front();
}

// The status bar shows the machine on the parallel port after each move.
TEST(Hauptprog, MaschinenstandInDerStatuszeile)
{
    Hauptprog fenster;
    Pruefstand p(&fenster, &fenster.Zeichnung());
    fenster.Verbinden(p.k);
    fenster.show();
    p.z.Bewegung.Vorschub = 250;
    // The move goes to 10000, 0, 10000 and 2500 µm, shown in mm with two decimals and a decimal
    // comma.
    Strecke_fahren(p.k, 10000, 0, 10000, 2500);
    EXPECT_TRUE(fenster.Maschinenanzeige()->isVisible());
    EXPECT_EQ(fenster.Maschinenanzeige()->text(), "XL 10,00  YL 0,00  XR 10,00  YR 2,50 mm   Draht aus   100 %");
}

// Cut files opened or saved are offered again after a restart, newest
// first; one that has gone leaves the list when chosen.
TEST(Hauptprog, ZuletztGeoeffnet)
{
    // The outer bench only lends its directory; both windows point their configuration there, so
    // the list survives from the first window to the second.
    Pruefstand p;
    {
        Hauptprog fenster;
        Pruefstand q(&fenster, &fenster.Zeichnung());
        q.z.Konfig.Verzeichnis = p.z.Konfig.Verzeichnis;
        fenster.Verbinden(q.k);
        fenster.Verlauf_pruefen();
        EXPECT_FALSE(fenster.Zuletzt_Menue()->isEnabled());
        q.Rechteckjob_laden();
        // The ampersand in the second name tests menu escaping.
        for (const char* name : {"eins.sto", "zwei & drei.sto"}) {
            q.bed.dateien.push_back({false, p.Pfad(name)});
            fenster.Aktion("M_speichern_unter")->trigger();
            fenster.Verlauf_pruefen();
        }
    }
    // The newest file is removed, so choosing it later must fail.
    std::filesystem::remove(p.Pfad("zwei & drei.sto"));
    Hauptprog fenster;
    Pruefstand q(&fenster, &fenster.Zeichnung());
    q.z.Konfig.Verzeichnis = p.z.Konfig.Verzeichnis;
    fenster.Verbinden(q.k);
    fenster.Verlauf_pruefen();
    const QList<QAction*> liste = fenster.Zuletzt_Menue()->actions();
    ASSERT_EQ(liste.size(), 2);
    // Entries are numbered "&1" and "&2", newest first, and the name's "&" is doubled so it is not
    // taken as an accelerator.
    EXPECT_EQ(liste[0]->text(), "&1 " + QString::fromStdString(p.Pfad("zwei && drei.sto")));
    EXPECT_EQ(liste[1]->text(), "&2 " + QString::fromStdString(p.Pfad("eins.sto")));
    liste[1]->trigger();
    EXPECT_EQ(q.z.Kontur.Schnittdatei, p.Pfad("eins.sto"));
    // Opening the entry loads the rectangle job's six rows.
    EXPECT_EQ(q.z.Kontur.Tabelle[0].Zeilen(), 6);
    // The missing file brings a not-found message and leaves the list, and the open job stays the
    // one from eins.sto.
    fenster.Zuletzt_Menue()->actions()[0]->trigger();
    EXPECT_EQ(q.bed.Texte(), std::vector<std::string>{"Die Datei " + p.Pfad("zwei & drei.sto") + " wurde nicht gefunden."});
    EXPECT_EQ(fenster.Zuletzt_Menue()->actions().size(), 1);
    EXPECT_EQ(q.z.Kontur.Schnittdatei, p.Pfad("eins.sto"));
}
