#include "mainwindow/ui/hauptprog.h"

#include "base/kontext.h"
#include "contour/dateibefehle.h"
#include "contour/hpgl_import.h"
#include "motion/portausgabe.h"
#include "motion/schneiden.h"
#include "motion/ui/form_referenzfahren.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Layouts are given in twips; at the usual 96 dots per inch a pixel is 15.
int Px(int twips) { return twips / 15; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

Hauptprog::Hauptprog(QWidget* eltern) : QMainWindow(eltern)
{
    setWindowTitle("Kelvaro 2003");
    auto* flaeche = new QWidget(this);
    setCentralWidget(flaeche);

    btn14_ = new QPushButton("Init", flaeche);
    btn14_->setObjectName("BTN(14)");
    btn14_->setGeometry(Px(9600), 0, Px(550), Px(550));
    btn14_->setToolTip("Seiten Ansicht");
    btn14_->setStyleSheet("background-color: #4060ff; color: white;");
    btn14_->hide();
    connect(btn14_, &QPushButton::clicked, this, &Hauptprog::Init_klick);

    speed_ = new QLabel("100 %", flaeche);
    speed_->setObjectName("Text2");
    speed_->setGeometry(Px(10320), Px(120), Px(735), Px(285));
    speed_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    port_ = new QLabel(this);
    port_->setObjectName("Portanzeige");
    statusBar()->addPermanentWidget(port_);

    Menue_anlegen();
}

QAction* Hauptprog::Eintrag(QMenu* menue, const QString& name, const QString& text, void (*prozedur)(Kontext&),
                            Waehrend_Auftrag regel)
{
    QAction* a = menue->addAction(text);
    a->setObjectName(name);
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
    datei->addSeparator();
    Eintrag(datei, "M_speichern", "&speichern", [](Kontext& k) { M_speichern(k); });
    Eintrag(datei, "M_speichern_unter", "speichern &unter", [](Kontext& k) { M_speichern_unter(k); });
    Eintrag(datei, "G_Code_Speichern", "G Code Speichern", nullptr);
    datei->addSeparator();
    QMenu* importieren = datei->addMenu("&importieren");
    importieren->setObjectName("importieren");
    Eintrag(importieren, "Rechte_Datei_imp", "Rechte Datei", [](Kontext& k) { Datei_importieren(k, 1); });
    Eintrag(importieren, "Linke_Datei_imp", "Linke Datei", [](Kontext& k) { Datei_importieren(k, 0); });
    datei->addSeparator();
    Eintrag(datei, "M_beenden", "Beenden", [](Kontext& k) { Beenden_mit_Rueckfrage(k); });

    QMenu* schneiden = menuBar()->addMenu("&Schneiden");
    schneiden->setObjectName("Schneiden");
    Eintrag(schneiden, "daten_schneiden", "Daten schneiden", [](Kontext& k) { Daten_schneiden(k); });
    QAction* referenz = schneiden->addAction("Referenzfahren");
    referenz->setObjectName("Referenzfahren");
    connect(referenz, &QAction::triggered, this, &Hauptprog::Referenzfahren_klick);
}

void Hauptprog::Befehl(void (*prozedur)(Kontext&), Waehrend_Auftrag regel)
{
    if (k_ == nullptr || (k_->z.Bewegung.Auftrag_laeuft && regel == Waehrend_Auftrag::Gesperrt))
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
    if (a.Programmende && !schliessen_erlaubt_) {
        schliessen_erlaubt_ = true;
        // Possibly inside closeEvent: close once that has returned.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void Hauptprog::Bild_zeichnen()
{
    update();
}

void Hauptprog::Bild_loeschen()
{
    update();
}

void Hauptprog::showEvent(QShowEvent* ereignis)
{
    QMainWindow::showEvent(ereignis);
    Bedienelemente_aktualisieren();
}

void Hauptprog::closeEvent(QCloseEvent* ereignis)
{
    // Closing the window asks about unsaved changes like "Beenden" does; the
    // window closes once the program's end is decided. A running cut is
    // never left behind half done.
    if (!schliessen_erlaubt_ && k_ != nullptr) {
        ereignis->ignore();
        Befehl([](Kontext& k) { Beenden_mit_Rueckfrage(k); }, Waehrend_Auftrag::Gesperrt);
        return;
    }
    ereignis->accept();
}

void Hauptprog::Init_klick()
{
    Befehl(Motoren_stromlos, Waehrend_Auftrag::Gesperrt);
}

void Hauptprog::Referenzfahren_klick()
{
    (new Form_Referenzfahren(this))->show();
}
