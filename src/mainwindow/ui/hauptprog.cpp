/*
 * Builds and runs the main window: the drawing area with its buttons, side selectors, position and
 * entry fields, the menu bar, and the status bar. Menu entries and buttons run procedures on the
 * shared Kontext through Befehl or Knopf_Befehl, which hold locked commands back while the machine
 * is busy. Both then call Bedienelemente_aktualisieren, which copies the view state back onto
 * every widget. Timers poll the machine and a GRBL board, dialogs sit in guarded pointers so an
 * open one is raised rather than doubled, and the undo history is checked once the event loop is
 * idle.
 */
#include "mainwindow/ui/hauptprog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/ui/form_maschinen_material.h"
#include "config/ui/form_maschinendaten.h"
#include "contour/dateibefehle.h"
#include "contour/zuletzt_geoeffnet.h"
#include "contour/hpgl_import.h"
#include "contour/punktbearbeitung.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/objekt_bearbeiten.h"
#include "mainwindow/punktwahl.h"
#include "base/ui/fortschritt.h"
#include "mainwindow/ui/hilfeseite.h"
#include "mainwindow/ui/knopfbilder.h"
#include "contour/abgelegte_datei.h"
#include "mainwindow/ui/konturansicht.h"
#include "mainwindow/ui/kalibrier_dialog.h"
#include "mainwindow/ui/zeichnung_dialog.h"
#include "mainwindow/ui/profil_dialog.h"
#include "mainwindow/ui/tabellenansicht.h"
#include "mainwindow/werkzeugleiste.h"
#include "motion/g_code.h"
#include "motion/grbl_betrieb.h"
#include "motion/maschinenstand.h"
#include "motion/manuell.h"
#include "motion/portausgabe.h"
#include "motion/schneiden.h"
#include "motion/ui/form_manuell.h"
#include "motion/ui/form_referenzfahren.h"
#include "preview/ui/kontrollaus.h"
#include "preview/vorschaufenster.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Layouts are given in twips; at the usual 96 dots per inch a pixel is 15.
int Px(int twips) { return twips / 15; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

Hauptprog::Hauptprog(QWidget* eltern) : QMainWindow(eltern)
{
    setWindowTitle(Q(Fenstertitel_bilden(Titelquelle::Auftrag, {})));
    setProperty("kelvaro_form", true);
    // The preview covers the screen, 15 twips to the pixel.
    vorschaubild_.Groesste_seite_setzen(16384.0 * 15);
    auto* flaeche = new QWidget(this);
    setCentralWidget(flaeche);
    // The controls are laid out in twips for a small, narrow face; a larger
    // desktop font would cut their captions.
    QFont klein = flaeche->font();
    klein.setPointSizeF(7.5);
    flaeche->setFont(klein);

    // Init sits at the right end of the top row and stays hidden until the state sets
    // Init_sichtbar. A click sends Motoren_stromlos through Init_klick.
    btn14_ = new QPushButton("Init", flaeche);
    btn14_->setObjectName("BTN(14)");
    btn14_->setGeometry(Px(9600), 0, Px(550), Px(550));
    btn14_->setToolTip("Seiten Ansicht");
    btn14_->setStyleSheet("background-color: #4060ff; color: white;");
    btn14_->hide();
    connect(btn14_, &QPushButton::clicked, this, &Hauptprog::Init_klick);

    // Shows Geschwindigkeit_Text after each refresh.
    speed_ = new QLabel("100 %", flaeche);
    speed_->setObjectName("Text2");
    speed_->setGeometry(Px(10320), Px(120), Px(735), Px(285));
    speed_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // While a job runs: how far it is and the way to stop it.
    abbrechen_ = new QPushButton("Schneiden abbrechen", this);
    abbrechen_->setObjectName("Schneiden_abbrechen");
    abbrechen_->setToolTip("Hält die Maschine sofort an und schaltet den Draht aus (Esc)");
    abbrechen_->setStyleSheet("QPushButton { background-color: #d00000; color: white; font-weight: bold; "
                              "padding: 2px 10px; }");
    abbrechen_->setFocusPolicy(Qt::NoFocus);
    abbrechen_->hide();
    // The stop button calls Stopp_anfordern directly rather than through Befehl, so it also works
    // while the machine is busy.
    connect(abbrechen_, &QPushButton::clicked, this, [this] {
        if (k_ != nullptr)
            Stopp_anfordern(*k_);
    });
    fortschritt_ = new QProgressBar(this);
    fortschritt_->setObjectName("Fortschritt");
    fortschritt_->setMinimumWidth(260);
    fortschritt_->hide();
    restzeit_ = new QLabel(this);
    restzeit_->setObjectName("Restzeit");
    restzeit_->hide();
    // Within one long move (the approach, a long row) the remaining time
    // still counts down.
    restzeit_takt_ = new QTimer(this);
    // Every 500 ms while the progress shows, the remaining time is worked out again.
    // Fortschritt_zeigen starts and stops this timer.
    restzeit_takt_->setInterval(500);
    connect(restzeit_takt_, &QTimer::timeout, this, [this] {
        if (k_ == nullptr || !k_->z.Bewegung.Fortschritt_sichtbar)
            return;
        Restzeit_berechnen(*k_);
        Fortschritt_zeigen();
    });
    statusBar()->addWidget(abbrechen_);
    statusBar()->addWidget(fortschritt_);
    statusBar()->addWidget(restzeit_);
    // The machine on the parallel port: positions, wire and speed, five
    // times a second while anything moves, and after each move.
    maschine_ = new QLabel(this);
    maschine_->setObjectName("Maschinenstand");
    maschine_->setToolTip("Stellung der vier Achsen (aus den Schrittzählern), Heizdraht und Geschwindigkeit");
    maschine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Wide enough for long positions, so the status bar does not jump while
    // the numbers grow.
    maschine_->setMinimumWidth(
        maschine_->fontMetrics().horizontalAdvance("XL -0000,00  YL -0000,00  XR -0000,00  YR -0000,00 mm   Draht heizt   200 %") + 12);
    statusBar()->addPermanentWidget(maschine_);
    maschine_takt_ = new QTimer(this);
    // Polled every 200 ms, but only while the machine is busy; Maschinenstand_zeigen also keeps
    // its own updates to one per 200 ms.
    maschine_takt_->setInterval(200);
    connect(maschine_takt_, &QTimer::timeout, this, [this] {
        if (k_ != nullptr && Maschine_beschaeftigt(k_->z))
            Maschinenstand_zeigen();
    });
    maschine_takt_->start();
    port_ = new QLabel(this);
    port_->setObjectName("Portanzeige");
    statusBar()->addPermanentWidget(port_);
    // A GRBL board's state and position, a few times a second.
    grbl_takt_ = new QTimer(this);
    grbl_takt_->setInterval(250);
    // Asks every 250 ms once a Kontext is attached.
    connect(grbl_takt_, &QTimer::timeout, this, [this] {
        if (k_ != nullptr)
            Grbl_abfragen(*k_);
    });
    grbl_takt_->start();
    // Escape stops whatever runs, from whichever window has the focus.
    if (qApp != nullptr)
        qApp->installEventFilter(this);

    Ansichtselemente_anlegen(flaeche);
    Werkzeugleiste_anlegen(flaeche);
    // Created hidden; Ansicht_spiegeln shows it in the contour view's place while
    // Ansichtsart::Tabelle is chosen.
    tabellen_ = new Tabellenansicht(flaeche);
    tabellen_->hide();
    Menue_anlegen();
    setWindowIcon(Fensterbild());
}

namespace {

QLabel* Beschriftung(QWidget* eltern, const QString& text, int x, int y, int b, int h)
{
    auto* l = new QLabel(text, eltern);
    l->setGeometry(Px(x), Px(y), Px(b), Px(h));
    // A caption wider than its place keeps its left edge and shows whole.
    if (l->sizeHint().width() > l->width())
        l->resize(l->sizeHint().width(), l->height());
    return l;
}

QLabel* Anzeigefeld(QWidget* eltern, const QString& name, int x, int y, int b, int h)
{
    // Starts at "0"; Ansicht_spiegeln writes "0" again whenever the state text is empty.
    auto* l = Beschriftung(eltern, "0", x, y, b, h);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

} // namespace

void Hauptprog::Ansichtselemente_anlegen(QWidget* flaeche)
{
    ansicht_ = new Konturansicht(flaeche);
    ansicht_->move(Px(600), Px(600));
    // After each mouse event of the view, the refresh carries the cross-hair position and the
    // field texts onto the widgets.
    ansicht_->nach_maus = [this] { Bedienelemente_aktualisieren(); };
    // A file dropped on the view is imported by its path; which side it goes to is up to
    // Abgelegte_Datei_importieren.
    ansicht_->bei_ablage = [this](const std::string& pfad) {
        if (k_ == nullptr)
            return;
        Abgelegte_Datei_importieren(*k_, pfad);
        Bedienelemente_aktualisieren();
    };

    hscroll_ = new QScrollBar(Qt::Horizontal, flaeche);
    hscroll_->setObjectName("HScroll1");
    hscroll_->hide();
    connect(hscroll_, &QScrollBar::valueChanged, this, [this](int wert) {
        // spiegelt_ is set while Ansicht_spiegeln writes range and value, so those changes from
        // the program are not fed back as scrolling.
        if (!spiegelt_ && k_ != nullptr) {
            HScroll_geaendert(*k_, wert);
            Bedienelemente_aktualisieren();
        }
    });
    vscroll_ = new QScrollBar(Qt::Vertical, flaeche);
    vscroll_->setObjectName("VScroll1");
    vscroll_->hide();
    connect(vscroll_, &QScrollBar::valueChanged, this, [this](int wert) {
        if (!spiegelt_ && k_ != nullptr) {
            VScroll_geaendert(*k_, wert);
            Bedienelemente_aktualisieren();
        }
    });

    auto* ebenen = new QWidget(flaeche);
    ebenen->setObjectName("Ebenen_auswahl");
    ebenen->setGeometry(Px(600), 0, Px(735), Px(495));
    rechts_ = new QRadioButton("rechts", ebenen);
    rechts_->setObjectName("Option1");
    rechts_->setStyleSheet("color: #ff0000;");
    rechts_->setGeometry(0, 0, Px(735), Px(240));
    links_ = new QRadioButton("links", ebenen);
    links_->setObjectName("Option2");
    links_->setStyleSheet("color: #00a000; font-weight: bold;");
    links_->setGeometry(0, Px(250), Px(735), Px(240));
    // A selector whose caption is wider than its place grows to fit it, and the frame widens to
    // the wider selector.
    for (QRadioButton* o : {rechts_, links_})
        o->resize(std::max(o->width(), o->sizeHint().width()), o->height());
    ebenen->resize(std::max({ebenen->width(), rechts_->width(), links_->width()}), ebenen->height());
    rechts_->setEnabled(false);
    links_->setEnabled(false);
    // The right selector chooses side 1 and the left one side 0, the same indices Ansicht_spiegeln
    // uses with Seite_aktiv.
    for (auto [option, seite] : {std::pair{rechts_, 1}, std::pair{links_, 0}})
        connect(option, &QRadioButton::clicked, this, [this, seite] {
            if (k_ == nullptr)
                return;
            Seite_waehlen(*k_, seite);
            Bedienelemente_aktualisieren();
        });

    auto* position = new QWidget(flaeche);
    position->setGeometry(Px(3960), 0, Px(975), Px(550));
    Beschriftung(position, "X :", 0, 0, 240, 255);
    Beschriftung(position, "Y :", 0, 270, 240, 255);
    x_pos_ = Anzeigefeld(position, "X_Pos_ausgabe", 240, 0, 735, 255);
    y_pos_ = Anzeigefeld(position, "Y_Pos_ausgabe", 240, 270, 735, 255);

    koordinaten_ = new QWidget(flaeche);
    koordinaten_->setObjectName("Kordinaten_eingabe");
    koordinaten_->setGeometry(Px(5160), 0, Px(855), Px(550));
    Beschriftung(koordinaten_, "X :", 0, 0, 240, 255);
    Beschriftung(koordinaten_, "Y :", 0, 270, 240, 255);
    drehen_ = new QWidget(flaeche);
    drehen_->setObjectName("Drehen");
    drehen_->setGeometry(Px(6120), 0, Px(1335), Px(255));
    Beschriftung(drehen_, "drehen", 0, 0, 600, 255);
    // Fields 0 and 1 (X and Y) live in the coordinates frame, and field 2 (the angle) in the
    // rotate frame. Each frame shows only while its visibility flag in the state is set.
    QWidget* felder_eltern[3] = {koordinaten_, koordinaten_, drehen_};
    const int felder_x[3] = {240, 240, 600}, felder_y[3] = {0, 270, 0}, felder_b[3] = {615, 615, 600};
    for (int i = 0; i < 3; ++i) {
        eingabe_[i] = new QLineEdit("0", felder_eltern[i]);
        eingabe_[i]->setObjectName(QString("Text1(%1)").arg(i));
        eingabe_[i]->setGeometry(Px(felder_x[i]), Px(felder_y[i]), Px(felder_b[i]), Px(255));
        // eventFilter below sees the field's keys and focus changes before the field does.
        eingabe_[i]->installEventFilter(this);
        // textEdited fires only on the user's edits, not on setText. Mirroring the state back
        // therefore does not run Eingabe_geaendert again.
        connect(eingabe_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (k_ == nullptr)
                return;
            k_->z.Ansicht.Eingabe[i] = text.toStdString();
            Eingabe_geaendert(*k_);
            Bedienelemente_aktualisieren();
        });
    }
    koordinaten_->hide();
    drehen_->hide();
    gleich_ = new QCheckBox("X = Y skalieren", flaeche);
    gleich_->setObjectName("Check1");
    gleich_->setGeometry(Px(6120), Px(240), Px(1455), Px(255));
    // Its caption must end before "Stützpunkt links" beside it begins.
    gleich_->setStyleSheet("QCheckBox { spacing: 2px; } QCheckBox::indicator { width: 11px; height: 11px; }");
    gleich_->resize(std::max(gleich_->width(), gleich_->sizeHint().width()), gleich_->height());
    // Checked at first, matching the linked scaling Objekt_skalieren opens with.
    gleich_->setChecked(true);
    gleich_->hide();
    connect(gleich_, &QCheckBox::clicked, this, [this](bool an) {
        if (k_ == nullptr)
            return;
        Gleich_skalieren_umschalten(*k_, an);
        Bedienelemente_aktualisieren();
    });

    // These captions end where their fields begin, however wide the face;
    // the angle field before them is kept narrow enough to leave them room.
    for (auto [text, y] : {std::pair{"Stützpunkt rechts", 0}, std::pair{"Stützpunkt links", 240}}) {
        QLabel* l = Beschriftung(flaeche, text, 7560, y, 1320, 195);
        // Moves the caption left until its right edge stays 4 pixels before the number field at
        // 8880 twips; it never moves right.
        l->move(std::min(l->x(), Px(8880) - l->width() - 4), l->y());
    }
    // Index 1 is the right side's number beside "Stützpunkt rechts", and index 0 the left side's.
    punktnummer_[1] = Anzeigefeld(flaeche, "L_Punk_Nummer(1)", 8880, 0, 615, 195);
    punktnummer_[0] = Anzeigefeld(flaeche, "L_Punk_Nummer(0)", 8880, 240, 615, 195);
}

bool Hauptprog::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The filter is installed on the whole application, so Escape stops a busy machine whichever
    // window has the focus.
    if (ereignis->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Escape &&
        k_ != nullptr && Maschine_beschaeftigt(k_->z)) {
        Stopp_anfordern(*k_);
        // A message box of the job closes as with OK, and the job stops right
        // after it; anywhere else the key does nothing more.
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr;
    }
    // The remaining handling concerns only the three entry fields; every other object passes on to
    // QMainWindow.
    for (int i = 0; i < 3; ++i) {
        if (objekt != eingabe_[i] || k_ == nullptr)
            continue;
        if (ereignis->type() == QEvent::FocusIn) {
            // Queued so the selection happens after the field has finished its own focus handling.
            QMetaObject::invokeMethod(eingabe_[i], &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (ereignis->type() == QEvent::FocusOut) {
            Eingabe_verlassen(*k_, i);
            Bedienelemente_aktualisieren();
        } else if (ereignis->type() == QEvent::KeyPress) {
            auto* taste = static_cast<QKeyEvent*>(ereignis);
            // Enter is character 13; editing keys other than backspace pass.
            const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
            // Keys that type no character (arrows, Delete, whose text is the
            // control character 127) edit and move as usual.
            const bool zeichen = taste->text().size() == 1 && taste->text().at(0).isPrint();
            // Keys other than Enter, Backspace and printable characters go to the field untouched.
            if (!enter && !zeichen && taste->key() != Qt::Key_Backspace)
                return false;
            // Mapped to the program's codes: Enter 13, Backspace 8, otherwise the typed
            // character's code, so "," gives 44.
            const int code = enter ? 13 : taste->key() == Qt::Key_Backspace ? 8 : taste->text().at(0).unicode();
            // The state receives the text as it stands before this key, since the field has not
            // applied it yet. Enter acts on what was typed so far.
            k_->z.Ansicht.Eingabe[i] = eingabe_[i]->text().toStdString();
            const int bleibt = Eingabe_Taste(*k_, i, code);
            Bedienelemente_aktualisieren();
            // 0 means the filter dropped the key, so the field never sees it.
            if (bleibt == 0)
                return true;
            // A replaced character is inserted in place of the typed one and the original
            // swallowed. An unchanged code falls through, so the field types it as usual.
            if (bleibt != code) {
                eingabe_[i]->insert(QString(QChar(bleibt)));
                k_->z.Ansicht.Eingabe[i] = eingabe_[i]->text().toStdString();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

Zeichenflaeche& Hauptprog::Zeichnung()
{
    // The drawing surface that the contour view paints and the drawing functions write to.
    return ansicht_->Flaeche();
}

QAction* Hauptprog::Eintrag(QMenu* menue, const QString& name, const QString& text, void (*prozedur)(Kontext&),
                            Waehrend_Auftrag regel)
{
    QAction* a = menue->addAction(text);
    a->setObjectName(name);
    // Entries without a procedure get no connection here; the caller connects them to a window
    // slot.
    if (prozedur != nullptr)
        connect(a, &QAction::triggered, this, [this, prozedur, regel] { Befehl(prozedur, regel); });
    return a;
}

QAction* Hauptprog::Aktion(const QString& name) const
{
    return findChild<QAction*>(name);
}

void Hauptprog::Menue_anlegen()
{
    QMenu* datei = menuBar()->addMenu("&Datei");
    datei->setObjectName("Datei");
    Eintrag(datei, "M_Neu", "&Neu", [](Kontext& k) { M_Neu(k); });
    datei->addSeparator();
    Eintrag(datei, "M_oefnen", "&Öffnen", [](Kontext& k) { M_oefnen(k); });
    zuletzt_menue_ = datei->addMenu("&Zuletzt geöffnet");
    zuletzt_menue_->setObjectName("Zuletzt_geoeffnet");
    // Disabled until Zuletzt_spiegeln puts at least one file into it.
    zuletzt_menue_->setEnabled(false);
    datei->addSeparator();
    Eintrag(datei, "M_speichern", "&speichern", [](Kontext& k) { M_speichern(k); });
    Eintrag(datei, "M_speichern_unter", "speichern &unter", [](Kontext& k) { M_speichern_unter(k); });
    Eintrag(datei, "G_Code_Speichern", "G Code Speichern", [](Kontext& k) { G_Code_Speichern(k); });
    datei->addSeparator();
    QMenu* importieren = datei->addMenu("&importieren");
    importieren->setObjectName("importieren");
    Eintrag(importieren, "Rechte_Datei_imp", "Rechte Datei", [](Kontext& k) { Datei_importieren(k, 1); });
    Eintrag(importieren, "Linke_Datei_imp", "Linke Datei", [](Kontext& k) { Datei_importieren(k, 0); });
    // The profile and drawing imports open dialogs owned by the window, so they go to slots and
    // not to Kontext procedures.
    connect(Eintrag(datei, "Profil_imp", "Profil importieren...", nullptr), &QAction::triggered, this,
            &Hauptprog::Profildialog_oeffnen);
    connect(Eintrag(datei, "Zeichnung_imp", "DXF/SVG importieren ...", nullptr), &QAction::triggered, this,
            &Hauptprog::Zeichnungsdialog_oeffnen);
    datei->addSeparator();
    Eintrag(datei, "M_beenden", "Beenden", [](Kontext& k) { Beenden_mit_Rueckfrage(k); });

    QMenu* objekt = menuBar()->addMenu("Objekt &Bearbeiten");
    objekt->setObjectName("Objekt_Bearbeiten");
    // Undo is Ctrl+Z and redo Ctrl+Shift+Z. Both start disabled until Verlauf_pruefen finds steps.
    for (const bool zurueck : {true, false}) {
        QAction* a = objekt->addAction(zurueck ? "Rückgängig" : "Wiederholen");
        a->setObjectName(zurueck ? "Rueckgaengig" : "Wiederholen");
        a->setShortcut(zurueck ? QKeySequence(Qt::CTRL | Qt::Key_Z) : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, zurueck] { Verlauf_schritt(zurueck); });
    }
    objekt->addSeparator();
    Eintrag(objekt, "Datei_Verschiben", "Objekt verschieben", Objekt_verschieben)->setShortcut(Qt::Key_F11);
    Eintrag(objekt, "Datei_Drehen", "Objekt drehen", Objekt_drehen)->setShortcut(Qt::Key_F12);
    objekt->addSeparator();
    Eintrag(objekt, "Objekt_siegeln", "Objekt spiegeln", Objekt_spiegeln);
    Eintrag(objekt, "Objekt_skalieren", "Opjekt skalieren", Objekt_skalieren);
    objekt->addSeparator();
    Eintrag(objekt, "Schneide_Richtung", "Objekt Schneiderichtung ändern", Schneiderichtung_aendern)
        ->setShortcut(Qt::CTRL | Qt::Key_S);
    Eintrag(objekt, "Punkt_ein_Vor", "Objekt anfang änder", Objekt_anfang_aendern)->setShortcut(Qt::CTRL | Qt::Key_A);

    QMenu* punkt = menuBar()->addMenu("Punkt bearbeiten");
    punkt->setObjectName("Punkt_bearbeiten");
    Eintrag(punkt, "Punkt_loeschen", "Punkt löschen", Punkt_loeschen)->setShortcut(Qt::CTRL | Qt::Key_Y);
    Eintrag(punkt, "Punkt_einfügen", "Punkt einfügen", Punkt_einfuegen)->setShortcut(Qt::CTRL | Qt::Key_V);
    punkt->addSeparator();
    Eintrag(punkt, "Punkt_vor", "ein Punkt vor", Punkt_vor)->setShortcut(Qt::Key_F8);
    Eintrag(punkt, "Punkt_zurück", "ein Punkt zurück", Punkt_zurueck)->setShortcut(Qt::Key_F7);
    punkt->addSeparator();
    Eintrag(punkt, "Punkt_Zuordnen_plus", "Punkte zuordnen Plus", Zuordnung_plus)->setShortcut(Qt::Key_F2);
    Eintrag(punkt, "Punkte_zuordnung_minus", "Punkte zuordnung minus", Zuordnung_minus)->setShortcut(Qt::Key_F3);
    punkt->addSeparator();
    Eintrag(punkt, "Punkt_verschieben", "Punkt verschieben", Punkt_verschieben)->setShortcut(Qt::Key_F6);

    QMenu* ansicht = menuBar()->addMenu("&Ansicht");
    ansicht->setObjectName("Ansicht");
    Eintrag(ansicht, "XYR_Anzeigen", "Ebene Rechts", Ebene_Rechts_waehlen)->setShortcut(Qt::CTRL | Qt::Key_R);
    Eintrag(ansicht, "YXL_Anzeigen", "Ebene Links", Ebene_Links_waehlen)->setShortcut(Qt::CTRL | Qt::Key_L);
    ansicht->addSeparator();
    Eintrag(ansicht, "XYLR_anzeigen", "Ebene Links u. Rechts", Ebene_Links_und_Rechts_waehlen)
        ->setShortcut(Qt::Key_F5);
    ansicht->addSeparator();
    Eintrag(ansicht, "Material_Anzeigen", "Material Anzeigen", Material_Anzeigen_umschalten);
    Eintrag(ansicht, "Stuetzstellen_Anzeige", "Stützstellen anzeihen", Stuetzstellen_Anzeige_umschalten);
    // These entries can carry a check; Ansicht_spiegeln sets both their checks and, for the
    // planes, their enabled state from the view state.
    for (const char* name : {"XYR_Anzeigen", "YXL_Anzeigen", "XYLR_anzeigen", "Material_Anzeigen", "Stuetzstellen_Anzeige"})
        Aktion(name)->setCheckable(true);

    QMenu* zoom = menuBar()->addMenu("Zoom");
    zoom->setObjectName("Zoom");
    Eintrag(zoom, "Zomm_Plus", "Zoom Plus", Zoom_mit_Maus);
    Eintrag(zoom, "Zoom_Minus", "Zoom Minus", Zoom_minus_Mitte)->setShortcut(Qt::Key_Delete);
    zoom->addSeparator();
    Eintrag(zoom, "Zoom_Arbeitsbereich", "Zoom auf Arbeitsbereich", Ansicht_gesamt)->setShortcut(Qt::CTRL | Qt::Key_B);
    Eintrag(zoom, "Zoom_Objekt", "Zoom Objekt", Zoom_auf_Objekt)->setShortcut(Qt::CTRL | Qt::Key_O);

    QMenu* schneiden = menuBar()->addMenu("&Schneiden");
    schneiden->setObjectName("Schneiden");
    Eintrag(schneiden, "manuell_schneiden", "Manuell schneiden", Manuell_schneiden)->setShortcut(Qt::CTRL | Qt::Key_M);
    Eintrag(schneiden, "daten_schneiden", "Daten schneiden", [](Kontext& k) { Daten_schneiden(k); });
    Eintrag(schneiden, "Daten_schneiden_Vorschau", "Daten schneiden Vorschau", Daten_schneiden_Vorschau);
    connect(Eintrag(schneiden, "Kalibrierschnitt", "Kalibrierschnitt ...", nullptr), &QAction::triggered, this,
            &Hauptprog::Kalibrierdialog_oeffnen);
    connect(Eintrag(schneiden, "Fugenbreiten_eintragen", "Fugenbreiten eintragen ...", nullptr), &QAction::triggered,
            this, &Hauptprog::Fugenbreitendialog_oeffnen);
    QAction* referenz = schneiden->addAction("Referenzfahren");
    referenz->setObjectName("Referenzfahren");
    connect(referenz, &QAction::triggered, this, &Hauptprog::Referenzfahren_klick);

    QMenu* maschinen = menuBar()->addMenu("&Maschinen Daten");
    maschinen->setObjectName("Maschinen_Daten");
    connect(Eintrag(maschinen, "Maschinendaten_und_Material", "&Maschinen und Material Daten", nullptr),
            &QAction::triggered, this, &Hauptprog::Maschinendaten_und_Material);
    connect(Eintrag(maschinen, "Maschinendaten", "feste Maschinen Daten", nullptr), &QAction::triggered, this,
            &Hauptprog::Maschinendaten);

    QMenu* hilfe = menuBar()->addMenu("&Hilfe");
    hilfe->setObjectName("Hilfe");
    // The manual ships with the program and shows in a window of its own.
    QAction* hilfe_zeigen = Eintrag(hilfe, "HilfeNetz", "Hilfe im Internet", nullptr);
    hilfe_zeigen->setShortcut(Qt::Key_F1);
    connect(hilfe_zeigen, &QAction::triggered, this, &Hauptprog::Hilfe_zeigen);

    // An item of the menu bar itself, not a menu.
    QAction* vorschau_2d = menuBar()->addAction("Vorschau 2D");
    vorschau_2d->setObjectName("Löschen");
    // Marked Erlaubt, so the 2D preview also opens while a job runs.
    connect(vorschau_2d, &QAction::triggered, this, [this] { Befehl(Vorschau_2D, Waehrend_Auftrag::Erlaubt); });
}

void Hauptprog::Werkzeugleiste_anlegen(QWidget* flaeche)
{
    // The tips are indexed by button number, so Tipps[i] belongs to BTN(i).
    static const char* const Tipps[14] = {
        "Material Ein / Aus",        "Objekt drehen",         "Objekt spiegeln",
        "Objekt skalieren",          "Objekt schneiderichtung ändern", "Objekt anfang verlegen",
        "Punkt entfernene",          "Punkt einfügen",        "Punkt verschieben",
        "Stützstellen Ein / Aus",    "Zoom + mit Hilfe der Maus", "Zomm - (Entf)",
        "Objekt Ansicht",            "Seiten Ansicht"};
    // The left column holds BTN(0), BTN(9), then BTN(1) to BTN(8); the top
    // row BTN(10) to BTN(13).
    const int spalte[10] = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 14; ++i) {
        auto* b = new QPushButton(flaeche);
        b->setObjectName(QString("BTN(%1)").arg(i));
        b->setToolTip(Tipps[i]);
        b->setIcon(Knopfbild(i));
        b->setIconSize(QSize(Knopfbild_Kante - 4, Knopfbild_Kante - 4));
        b->setFocusPolicy(Qt::NoFocus);
        if (i >= 10) {
            // The top row starts at 1440 twips, 600 apart: BTN(10) at 96 pixels and BTN(13) at
            // 216.
            b->setGeometry(Px(1440 + 600 * (i - 10)), 0, Px(550), Px(550));
        } else {
            // A left-column button's row is its position in spalte: BTN(9) is row 1 and BTN(1) row
            // 2.
            const int zeile = static_cast<int>(std::find(spalte, spalte + 10, i) - spalte);
            b->setGeometry(0, Px(600 * zeile), Px(550), Px(550));
        }
        // Zoom by mouse stays pressed while the mode lasts.
        b->setCheckable(i == 10);
        btn_[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { Knopf_Befehl(i); });
    }
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(i == 0 ? "+" : "-", flaeche);
        b->setObjectName(QString("Speed_Manuell(%1)").arg(i));
        // "+" at 6000 twips (400 pixels) and "-" at 6720 (448), below the left column.
        b->setGeometry(0, Px(6000 + 720 * i), Px(550), Px(550));
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = b->font();
        f.setPointSizeF(14);
        f.setBold(true);
        b->setFont(f);
        speed_knopf_[i] = b;
        // Live during a cut: the factor acts on the next step.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (k_ == nullptr)
                return;
            Speed_Manuell(*k_, i);
            Bedienelemente_aktualisieren();
        });
    }
}

void Hauptprog::Knopf_Befehl(int nummer)
{
    // Toolbar buttons are refused while the machine is busy, whatever the command. Menu entries
    // follow their own rule instead.
    if (k_ == nullptr || Maschine_beschaeftigt(k_->z))
        return;
    BTN_Klick(*k_, nummer);
    Bedienelemente_aktualisieren();
}

void Hauptprog::Befehl(void (*prozedur)(Kontext&), Waehrend_Auftrag regel)
{
    // Only commands marked Gesperrt wait for the machine; Erlaubt ones run during a job as well.
    if (k_ == nullptr || (Maschine_beschaeftigt(k_->z) && regel == Waehrend_Auftrag::Gesperrt))
        return;
    prozedur(*k_);
    Bedienelemente_aktualisieren();
}

void Hauptprog::Bedienelemente_aktualisieren()
{
    if (k_ == nullptr)
        return;
    const Ansichtzustand& a = k_->z.Ansicht;
    setWindowTitle(Q(a.Fenstertitel));
    Aktion("M_speichern")->setEnabled(a.M_speichern_aktiv);
    Aktion("G_Code_Speichern")->setEnabled(a.G_Code_Speichern_aktiv);
    btn14_->setVisible(a.Init_sichtbar);
    speed_->setText(Q(a.Geschwindigkeit_Text));
    port_->setText(Q(a.Port_Text));
    // Mirrors this window first, then the preview and jog windows if they exist, then the machine
    // line, and finally schedules the history check.
    Ansicht_spiegeln();
    if (vorschau_ != nullptr)
        vorschau_->Spiegeln();
    if (manuell_ != nullptr)
        manuell_->Spiegeln();
    Maschinenstand_zeigen();
    Verlauf_vormerken();
    // Once a command sets Programmende, the close is allowed exactly once. schliessen_erlaubt_
    // keeps closeEvent from asking again when the queued close arrives.
    if (a.Programmende && !schliessen_erlaubt_) {
        schliessen_erlaubt_ = true;
        // Possibly inside closeEvent: close once that has returned.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void Hauptprog::Ansicht_spiegeln()
{
    const Ansichtzustand& a = k_->z.Ansicht;
    // Set for the whole mirroring, so the scroll bars' valueChanged handlers ignore what is
    // written here.
    spiegelt_ = true;
    const struct {
        const char* name;
        bool aktiv, haken;
    } ebenen[] = {{"XYR_Anzeigen", a.Ebene_Rechts_aktiv, a.Ebene_Rechts_Haken},
                  {"YXL_Anzeigen", a.Ebene_Links_aktiv, a.Ebene_Links_Haken},
                  {"XYLR_anzeigen", a.Ebene_LR_aktiv, a.Ebene_LR_Haken}};
    for (const auto& e : ebenen) {
        Aktion(e.name)->setEnabled(e.aktiv);
        Aktion(e.name)->setChecked(e.haken);
    }
    Aktion("Material_Anzeigen")->setChecked(a.Material_Anzeigen);
    Aktion("Stuetzstellen_Anzeige")->setChecked(a.Stuetzstellen_Anzeige);
    rechts_->setEnabled(a.Seite_aktiv[1]);
    links_->setEnabled(a.Seite_aktiv[0]);
    // An exclusive radio button cannot be unchecked directly. Exclusivity is lifted while the
    // checks are set, so with no side chosen (-1) both buttons end unchecked.
    rechts_->setAutoExclusive(false);
    links_->setAutoExclusive(false);
    rechts_->setChecked(a.Gewaehlte_Seite == 1);
    links_->setChecked(a.Gewaehlte_Seite == 0);
    rechts_->setAutoExclusive(true);
    links_->setAutoExclusive(true);
    x_pos_->setText(a.X_Pos_Text.empty() ? "0" : Q(a.X_Pos_Text));
    y_pos_->setText(a.Y_Pos_Text.empty() ? "0" : Q(a.Y_Pos_Text));
    koordinaten_->setVisible(a.Koordinaten_sichtbar);
    drehen_->setVisible(a.Drehen_sichtbar);
    gleich_->setVisible(a.Gleich_skalieren_sichtbar);
    gleich_->setChecked(a.Gleich_skalieren);
    eingabe_[1]->setEnabled(a.Eingabe_Y_aktiv);
    ansicht_->update();
    // A state text overwrites a field only when it is non-empty and differs. A field the user just
    // cleared is left alone, and an unchanged field keeps its cursor.
    for (int i = 0; i < 3; ++i)
        if (!a.Eingabe[i].empty() && eingabe_[i]->text() != Q(a.Eingabe[i]))
            eingabe_[i]->setText(Q(a.Eingabe[i]));
    // The focus goes to the X field once, when the command opens it; after
    // that the user moves it where he likes.
    if (a.Eingabefokus_X && koordinaten_->isVisible()) {
        eingabe_[0]->setFocus();
        // The flag is consumed, so later refreshes leave the focus wherever the user put it.
        k_->z.Ansicht.Eingabefokus_X = false;
    }
    for (int s = 0; s < 2; ++s)
        punktnummer_[s]->setText(Q(zahl::Ganzzahl_Text(k_->z.Kontur.Aktueller_Punkt[s])));

    // Picture and scroll bars where the scale put them (drawing units / 15).
    ansicht_->resize(std::max(1, a.Bildbreite / 15), std::max(1, a.Bildhoehe / 15));
    // The zoom pointer shows from "Zoom Plus" until the next release. The zoom button stays
    // pressed exactly as long.
    ansicht_->setCursor(a.Zoomzeiger ? Zoomzeiger() : QCursor(Qt::CrossCursor));
    btn_[10]->setChecked(a.Zoomzeiger);
    // Scroll-bar places and sizes come from the state in twips, divided by 15 into pixels, with at
    // least 1 pixel of length.
    hscroll_->setGeometry(Px(600), a.Rollbalken_waagrecht_Oben / 15, std::max(1, a.Rollbalken_waagrecht_Breite / 15),
                          Px(255));
    hscroll_->setRange(0, a.Rollbalken_waagrecht_Max);
    hscroll_->setPageStep(a.Rollbalken_waagrecht.grosse_aenderung);
    hscroll_->setSingleStep(a.Rollbalken_waagrecht.kleine_aenderung);
    hscroll_->setValue(a.Rollbalken_waagrecht.wert);
    hscroll_->setVisible(a.Rollbalken_waagrecht.sichtbar);
    vscroll_->setGeometry(a.Rollbalken_senkrecht_Links / 15, Px(600), Px(255),
                          std::max(1, a.Rollbalken_senkrecht_Hoehe / 15));
    vscroll_->setRange(0, a.Rollbalken_senkrecht_Max);
    vscroll_->setPageStep(a.Rollbalken_senkrecht.grosse_aenderung);
    vscroll_->setSingleStep(a.Rollbalken_senkrecht.kleine_aenderung);
    vscroll_->setValue(a.Rollbalken_senkrecht.wert);
    vscroll_->setVisible(a.Rollbalken_senkrecht.sichtbar);
    // The table view takes the contour view's place while it is chosen.
    const bool tabelle = a.Tabellenansicht == Ansichtsart::Tabelle;
    ansicht_->setVisible(!tabelle);
    if (tabelle) {
        hscroll_->hide();
        vscroll_->hide();
        tabellen_->setGeometry(Px(600), Px(600), std::max(Px(9015), width() - Px(600) - 8),
                               std::max(Px(5295), centralWidget()->height() - Px(600) - 4));
    }
    // Connects the table view and flips its visibility only when that visibility must change, that
    // is when it is hidden but chosen or shown but not chosen.
    if (tabelle == tabellen_->isHidden()) {
        tabellen_->Verbinden(*k_);
        tabellen_->setVisible(tabelle);
    }
    tabellen_->Spiegeln();
    spiegelt_ = false;
}

void Hauptprog::Bild_zeichnen()
{
    // Forwards to the free drawing function; without a Kontext nothing is drawn.
    if (k_ != nullptr)
        ::Bild_zeichnen(*k_);
}

void Hauptprog::Bild_loeschen()
{
    if (k_ != nullptr)
        k_->bild.Loeschen();
}

void Hauptprog::Vorschaufenster_zeigen()
{
    if (k_ == nullptr)
        return;
    // There is only one preview window; a second request brings it to the front.
    if (vorschau_ != nullptr) {
        vorschau_->raise();
        vorschau_->activateWindow();
        return;
    }
    // The preview shares vorschaubild_, whose largest side the constructor set, and its data is
    // loaded before the first mirroring.
    vorschau_ = new Kontrollaus(*k_, vorschaubild_, this);
    Vorschau_laden(*k_);
    vorschau_->Spiegeln();
    vorschau_->showMaximized();
    vorschau_->activateWindow();
}

void Hauptprog::Manuellfenster_zeigen()
{
    if (k_ == nullptr)
        return;
    if (manuell_ == nullptr) {
        // The jog window is created on first use and kept, so later calls only show it again.
        manuell_ = new Form_manuell(*k_, this);
        // First shown in the middle of the main window, afterwards where
        // the user left it.
        manuell_->adjustSize();
        manuell_->move(frameGeometry().center() - manuell_->rect().center());
    }
    manuell_->Spiegeln();
    manuell_->show();
    manuell_->raise();
    manuell_->activateWindow();
}

void Hauptprog::Fortschritt_zeigen()
{
    if (k_ == nullptr)
        return;
    const Bewegungszustand& b = k_->z.Bewegung;
    const bool zeigen = b.Fortschritt_sichtbar;
    // The remaining-time timer runs exactly while the progress is visible.
    if (zeigen != restzeit_takt_->isActive())
        zeigen ? restzeit_takt_->start() : restzeit_takt_->stop();
    // The progress widgets take their state from the motion state; an open preview window mirrors
    // the progress too.
    Fortschritt_anzeigen(b, abbrechen_, fortschritt_, restzeit_);
    if (vorschau_ != nullptr)
        vorschau_->Fortschritt_spiegeln();
}

void Hauptprog::Vorschau_zeigen()
{
    if (vorschau_ != nullptr)
        vorschau_->Sofort_zeigen();
}

void Hauptprog::showEvent(QShowEvent* ereignis)
{
    QMainWindow::showEvent(ereignis);
    if (k_ != nullptr) {
        // The view is bound to the Kontext when the window shows and again on every resize.
        ansicht_->Verbinden(*k_);
        Fenster_aktiviert(*k_);
    }
    Bedienelemente_aktualisieren();
}

void Hauptprog::resizeEvent(QResizeEvent* ereignis)
{
    QMainWindow::resizeEvent(ereignis);
    if (k_ == nullptr)
        return;
    ansicht_->Verbinden(*k_);
    // The window's outer size goes to the state in twips, 15 to the pixel, so an 800-pixel-wide
    // frame gives 12000.
    k_->z.Ansicht.Fensterbreite = frameGeometry().width() * 15.0;
    k_->z.Ansicht.Fensterhoehe = frameGeometry().height() * 15.0;
    Fenster_veraendert(*k_);
    Bedienelemente_aktualisieren();
}

void Hauptprog::changeEvent(QEvent* ereignis)
{
    QMainWindow::changeEvent(ereignis);
    if (ereignis->type() == QEvent::WindowStateChange && k_ != nullptr)
        k_->z.Ansicht.Minimiert = isMinimized();
}

void Hauptprog::closeEvent(QCloseEvent* ereignis)
{
    // Closing the window asks about unsaved changes like "Beenden" does; the
    // window closes once the program's end is decided. A running cut is
    // never left behind half done.
    if (!schliessen_erlaubt_ && k_ != nullptr) {
        // The first close is refused and goes through Beenden_mit_Rueckfrage as a locked command,
        // so a busy machine keeps the window open. The real close arrives later, queued from
        // Bedienelemente_aktualisieren once Programmende is set.
        ereignis->ignore();
        Befehl([](Kontext& k) { Beenden_mit_Rueckfrage(k); }, Waehrend_Auftrag::Gesperrt);
        return;
    }
    // The dialogs and the preview window go with the program, each by its
    // own way out.
    for (QDialog* dialog :
         {materialdialog_.data(), maschinendialog_.data(), profildialog_.data(), zeichnungsdialog_.data()})
        if (dialog != nullptr)
            dialog->close();
    if (vorschau_ != nullptr)
        vorschau_->close();
    if (hilfe_ != nullptr)
        hilfe_->close();
    // The jog window too, and with it the wire it may have switched on.
    if (manuell_ != nullptr)
        manuell_->close();
    // Only reached once schliessen_erlaubt_ is set or no Kontext is attached.
    ereignis->accept();
}

void Hauptprog::Init_klick()
{
    // Switches the motors off, but not while the machine is busy.
    Befehl(Motoren_stromlos, Waehrend_Auftrag::Gesperrt);
}

void Hauptprog::Referenzfahren_klick()
{
    // A GRBL board homes itself where it can; the window of the parallel
    // port machine says there is no homing yet.
    if (k_ != nullptr && Grbl_aktiv(*k_)) {
        Befehl(Grbl_Referenzfahrt, Waehrend_Auftrag::Gesperrt);
        return;
    }
    (new Form_Referenzfahren(this))->show();
}

void Hauptprog::Steuerung_zeigen()
{
    // Refreshes only the port text, leaving every other control as it is.
    if (k_ != nullptr)
        port_->setText(Q(k_->z.Ansicht.Port_Text));
}

namespace {

// A dialog that is open already comes to the front instead of a second one;
// one that has closed is only waiting to be discarded.
bool Nach_vorn(QDialog* dialog)
{
    // A dialog that is closed counts as absent, so a new one replaces it.
    if (dialog == nullptr || !dialog->isVisible())
        return false;
    dialog->raise();
    dialog->activateWindow();
    return true;
}

} // namespace

// The data dialogs change what a running job works with; they wait for it.
void Hauptprog::Maschinendaten_und_Material()
{
    // Refused while the machine is busy; the dialog is owned by the main window.
    if (k_ == nullptr || Maschine_beschaeftigt(k_->z) || Nach_vorn(materialdialog_))
        return;
    Materialdialog_oeffnen(this);
}

bool Hauptprog::Materialdialog_zeigen()
{
    // Opened from the preview: refused without one, owned by it, and when it closes the preview
    // hears of it through Form_geschlossen. The QPointer copes with the preview being gone by
    // then, and true means it opened.
    if (k_ == nullptr || vorschau_ == nullptr || Nach_vorn(materialdialog_))
        return false;
    QPointer<Kontrollaus> vorschau = vorschau_;
    Materialdialog_oeffnen(vorschau_)->nach_schliessen = [vorschau] {
        if (vorschau != nullptr)
            vorschau->Form_geschlossen();
    };
    return true;
}

Form_Maschinen_Material* Hauptprog::Materialdialog_oeffnen(QWidget* eigner)
{
    auto* dialog = new Form_Maschinen_Material(*k_, eigner);
    // The newest dialog is tracked for Nach_vorn and for closing it with the window.
    materialdialog_ = dialog;
    dialog->show();
    dialog->activateWindow();
    return dialog;
}

// The import replaces a side's table, which a running job works on.
void Hauptprog::Profildialog_oeffnen()
{
    if (k_ != nullptr)
        Importdialog_oeffnen(profildialog_, [this] { return new Profil_Dialog(*k_, this); });
}

void Hauptprog::Zeichnungsdialog_oeffnen()
{
    if (k_ != nullptr)
        Importdialog_oeffnen(zeichnungsdialog_, [this] { return new Zeichnung_Dialog(*k_, this); });
}

// offen is the caller's own guarded pointer, so profile and drawing dialogs are tracked apart.
// Each deletes itself on close, and its finished signal refreshes the controls.
void Hauptprog::Importdialog_oeffnen(QPointer<QDialog>& offen, const std::function<QDialog*()>& anlegen)
{
    if (k_ == nullptr || Maschine_beschaeftigt(k_->z) || Nach_vorn(offen))
        return;
    QDialog* dialog = anlegen();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this] { Bedienelemente_aktualisieren(); });
    offen = dialog;
    // open() shows the dialog window-modal over its parent.
    dialog->open();
}

// The cut runs once the dialog has closed, from the window like any cut:
// its progress, stop button and Escape are the window's.
void Hauptprog::Kalibrierdialog_oeffnen()
{
    if (k_ == nullptr || Maschine_beschaeftigt(k_->z) || Nach_vorn(kalibrierdialog_))
        return;
    // The dialog can open the joint-width dialog through the callback it is given, sharing
    // kalibrierung_ with it.
    auto* dialog = new Kalibrier_Dialog(*k_, kalibrierung_, [this] { Fugenbreitendialog_oeffnen(); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The choice is read when the dialog finishes. A cut or its preview starts only if something
    // was chosen and the machine is still idle.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        const Kalibrier_Dialog::Wahl wahl = dialog->Gewaehlt();
        if (wahl != Kalibrier_Dialog::Wahl::Keine && k_ != nullptr && !Maschine_beschaeftigt(k_->z)) {
            // The cut takes the preheat setting from the configured joint data.
            if (wahl == Kalibrier_Dialog::Wahl::Schneiden)
                Kalibrierschnitt_schneiden(*k_, kalibrierung_, k_->z.Konfig.Fuge.Vorheizen);
            else
                Kalibrierschnitt_Vorschau(*k_, kalibrierung_);
        }
        Bedienelemente_aktualisieren();
    });
    kalibrierdialog_ = dialog;
    dialog->open();
}

void Hauptprog::Fugenbreitendialog_oeffnen()
{
    if (k_ == nullptr || Maschine_beschaeftigt(k_->z) || Nach_vorn(fugenbreitendialog_))
        return;
    // While the calibration dialog is visible it becomes the owner, so the new dialog stacks over
    // it; otherwise the main window owns it.
    QWidget* eigner = kalibrierdialog_ != nullptr && kalibrierdialog_->isVisible() ? static_cast<QWidget*>(kalibrierdialog_.data()) : this;
    auto* dialog = new Fugenbreiten_Dialog(*k_, kalibrierung_.geschwindigkeiten, eigner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    fugenbreitendialog_ = dialog;
    dialog->open();
}

void Hauptprog::Maschinendaten()
{
    if (k_ == nullptr || Maschine_beschaeftigt(k_->z) || Nach_vorn(maschinendialog_))
        return;
    // The inversions may have changed: the idle control byte to the
    // (possibly new) port address.
    const Maschinenverbindung in_gebrauch = k_->z.Grbl.Verbindung;
    auto* dialog = new Form_Maschinendaten(*k_, this, [this, in_gebrauch](Kontext& k) {
        Steuerport_schreiben(k, 0);
        // Confirmed unchanged, a board that is not there is tried again: the
        // way back after a cable was unplugged.
        const bool neu = !k.z.Konfig.Verbindung.Gleicher_Anschluss(in_gebrauch) ||
                         (k.z.Konfig.Verbindung.Grbl && !k.z.Grbl.Verbunden);
        // anschluss_wechseln_ is optional; when it is unset, nothing reconnects.
        if (neu && anschluss_wechseln_)
            anschluss_wechseln_();
    });
    maschinendialog_ = dialog;
    dialog->show();
    dialog->activateWindow();
}

// Reading the manual changes nothing, so it opens while a job runs too.
void Hauptprog::Hilfe_zeigen()
{
    if (hilfe_ == nullptr) {
        auto* fenster = new Hilfefenster(this);
        // A manual that fails to load discards the window and tells the user instead, so the next
        // F1 tries again.
        if (!fenster->Laden(Hilfeseite_pfad())) {
            delete fenster;
            if (k_ != nullptr)
                k_->bed.Hinweis("Das Handbuch (kelvaro-hilfe.html) wurde nicht gefunden; es gehört in den Ordner "
                                "share/kelvaro neben dem Ordner des Programms.",
                                "Hilfe", Bedienung::Symbol::Information);
            return;
        }
        hilfe_ = fenster;
        // Beside the main window, not over the drawing the user asks about.
        const QRect frei = geometry();
        // No wider than the main window and at most 760 pixels high. It sits at the main window's
        // top with the right edges aligned.
        fenster->resize(std::min(fenster->width(), frei.width()), std::min(frei.height(), 760));
        fenster->move(frei.right() - fenster->width(), frei.top());
    }
    hilfe_->show();
    hilfe_->raise();
    hilfe_->activateWindow();
}

void Hauptprog::Maschinenstand_zeigen()
{
    if (k_ == nullptr)
        return;
    // A GRBL board reports its own position in the port field.
    const bool parallelport = !Grbl_aktiv(*k_);
    maschine_->setVisible(parallelport);
    if (!parallelport)
        return;
    // At most five times a second; the clock tick shows what is left over.
    if (maschine_gezeigt_.isValid() && maschine_gezeigt_.elapsed() < 200 && Maschine_beschaeftigt(k_->z))
        return;
    maschine_gezeigt_.start();
    const QString text = Q(Maschinenstand_Text(k_->z));
    // Setting the text only when it differs keeps repaints down during a cut.
    if (maschine_->text() != text)
        maschine_->setText(text);
}

// The history looks at the record once the user's action is over, not in the
// middle of a command (an import empties the side before it reads the file),
// and not while a job has the tables or a dialog of a command is open.
void Hauptprog::Verlauf_vormerken()
{
    // Never scheduled twice. The zero-time shot runs after the current event is finished, so the
    // whole command has happened before the check.
    if (verlauf_vorgemerkt_)
        return;
    verlauf_vorgemerkt_ = true;
    QTimer::singleShot(0, this, [this] {
        verlauf_vorgemerkt_ = false;
        if (k_ == nullptr)
            return;
        // While the machine is busy or a modal dialog is open, the check tries again every 250 ms.
        if (Maschine_beschaeftigt(k_->z) || QApplication::activeModalWidget() != nullptr) {
            QTimer::singleShot(250, this, [this] { Verlauf_vormerken(); });
            return;
        }
        Verlauf_pruefen();
    });
}

void Hauptprog::Verlauf_pruefen()
{
    if (k_ == nullptr)
        return;
    verlauf_.Beobachten(k_->z);
    // The undo and redo entries are enabled from the step counts, and updated after every check.
    Aktion("Rueckgaengig")->setEnabled(verlauf_.Schritte_zurueck() > 0);
    Aktion("Wiederholen")->setEnabled(verlauf_.Schritte_vor() > 0);
    // A cut file opened or saved goes to the top of the recent files.
    const std::string& datei = k_->z.Kontur.Schnittdatei;
    // The recent list is read from storage on the first check. After that, a cut file is added
    // only when it has a name, no pending changes, and differs from the file added last.
    if (!zuletzt_gelesen_ || (!datei.empty() && !k_->z.Kontur.Daten_geaendert && datei != zuletzt_gemerkt_)) {
        zuletzt_ = zuletzt_gelesen_ ? Zuletzt_merken(*k_, datei) : Zuletzt_lesen(*k_);
        // After the first read the remembered name stays unchanged, so the current file is added
        // at the next check if it qualifies.
        zuletzt_gemerkt_ = zuletzt_gelesen_ ? datei : zuletzt_gemerkt_;
        zuletzt_gelesen_ = true;
        Zuletzt_spiegeln();
    }
}

void Hauptprog::Verlauf_schritt(bool zurueck)
{
    if (k_ == nullptr || Maschine_beschaeftigt(k_->z))
        return;
    // Refused while the machine is busy. The check afterwards updates the entries' enabled state
    // at once.
    if (zurueck)
        verlauf_.Rueckgaengig(*k_);
    else
        verlauf_.Wiederholen(*k_);
    Bedienelemente_aktualisieren();
    Verlauf_pruefen();
}

void Hauptprog::Zuletzt_spiegeln()
{
    zuletzt_menue_->clear();
    for (size_t i = 0; i < zuletzt_.size(); ++i) {
        // "&1 /pfad/datei.sto": the number is the access key; an "&" of the
        // path itself is no access key.
        QString pfad = Q(zuletzt_[i]);
        pfad.replace("&", "&&");
        // The menu number is the access key: the first file shows as "&1 /pfad/datei.sto".
        QAction* a = zuletzt_menue_->addAction(QString("&%1 %2").arg(i + 1).arg(pfad));
        a->setObjectName(QString("Zuletzt_%1").arg(i + 1));
        // The path is captured by value, because zuletzt_ is rebuilt whenever the menu is.
        const std::string datei = zuletzt_[i];
        connect(a, &QAction::triggered, this, [this, datei] { Zuletzt_oeffnen(datei); });
    }
    zuletzt_menue_->setEnabled(!zuletzt_.empty());
}

void Hauptprog::Zuletzt_oeffnen(const std::string& pfad)
{
    if (k_ == nullptr || Maschine_beschaeftigt(k_->z))
        return;
    // Only a file that is missing leaves the recent list; other outcomes keep it there.
    if (Schnittdatei_oeffnen(*k_, pfad) == Oeffnen_Ergebnis::Fehlt) {
        zuletzt_ = Zuletzt_entfernen(*k_, pfad);
        Zuletzt_spiegeln();
    }
    Bedienelemente_aktualisieren();
}
