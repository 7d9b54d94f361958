#include "mainwindow/ui/hauptprog.h"

#include "app/kontext.h"
#include "motion/portausgabe.h"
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

QAction* Hauptprog::Eintrag(QMenu* menue, const QString& name, const QString& text, void (Hauptprog::*handler)())
{
    QAction* a = menue->addAction(text);
    a->setObjectName(name);
    if (handler != nullptr)
        connect(a, &QAction::triggered, this, handler);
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
    Eintrag(datei, "M_beenden", "Beenden", nullptr);
    connect(Aktion("M_beenden"), &QAction::triggered, this, &QWidget::close);

    QMenu* schneiden = menuBar()->addMenu("&Schneiden");
    schneiden->setObjectName("Schneiden");
    Eintrag(schneiden, "Referenzfahren", "Referenzfahren", &Hauptprog::Referenzfahren_klick);
}

void Hauptprog::Befehl(void (*prozedur)(Kontext&))
{
    if (k_ == nullptr)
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
    btn14_->setVisible(a.Init_sichtbar);
    speed_->setText(Q(a.Geschwindigkeit_Text));
    port_->setText(Q(a.Port_Text));
    if (a.Programmende)
        close();
}

void Hauptprog::Bild_anzeigen()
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
    ereignis->accept();
}

void Hauptprog::Init_klick()
{
    Befehl(Motoren_stromlos);
}

void Hauptprog::Referenzfahren_klick()
{
    (new Form_Referenzfahren(this))->show();
}
