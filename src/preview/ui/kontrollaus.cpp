/*
 * Builds the preview window: a drawing area showing the composed picture, labels and buttons
 * placed at fractions of the window size, a speed slider, and the progress controls for a running
 * cut. Each button calls a preview procedure on the shared Kontext, after which Spiegeln copies
 * the state's texts and values back into the widgets. A guard flag keeps that copy from feeding
 * back through the slider's signal. Coming back to this window from another of the program's forms
 * reruns Vorschau_aktiviert, and closing goes through Vorschau_zurueck, which may keep the window
 * open.
 */
#include "preview/ui/kontrollaus.h"

#include "base/kontext.h"
#include "base/ui/bildflaeche.h"
#include "base/ui/fortschritt.h"
#include "motion/schneiden.h"
#include "preview/vorschaufenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The drawing area "Picture2": the picture with its overlay.
class Bildbereich final : public QWidget {
public:
    Bildbereich(Bildflaeche& bild, QWidget* eltern) : QWidget(eltern), bild_(bild)
    {
        setObjectName("Picture2");
        // paintEvent fills every pixel itself, so Qt need not clear the background before
        // painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The grey fill shows wherever the composed image is smaller than the widget.
        p.fillRect(rect(), QColor(192, 192, 192));
        p.drawImage(0, 0, bild_.Zusammengesetzt());
    }

private:
    Bildflaeche& bild_;
};

// The windows that count as the program's own forms: coming back to the
// preview from one of them redraws and repeats the automatic pass; coming
// back from a message box or a file dialog does not.
QWidget* Form_zu(QWindow* w)
{
    // Only top-level widgets carrying the kelvaro_form property count; a message box or file
    // dialog yields null.
    for (QWidget* f : QApplication::topLevelWidgets())
        if (f->windowHandle() == w && f->property("kelvaro_form").toBool())
            return f;
    return nullptr;
}

QPointer<QWidget>& Letzte_form()
{
    // One pointer shared by all preview windows. QPointer turns null when that form is destroyed,
    // so it never points at a deleted widget.
    static QPointer<QWidget> letzte;
    return letzte;
}

struct Platz {
    const char* name;
    double links, oben, breite, hoehe;  // fractions of the window's width and height
};

// Where the controls stand, as fractions of the window; widths and heights
// are ours, the places those of the layout the program has always had.
constexpr Platz Knoepfe[] = {
    {"Command1", 0.03, 0.81, 0.17, 0.05},
    {"Button_zurück", 0.48, 0.81, 0.10, 0.05},
    {"Vorschau_langsam", 0.61, 0.81, 0.11, 0.035},
    {"Vorschau_schnell", 0.61, 0.89, 0.11, 0.035},
    {"Button_Daten_schneiden", 0.82, 0.81, 0.15, 0.07},
};

struct Beschriftung_platz {
    int nummer;
    const char* text;
    double links, oben;
};

// The numbers index label_ and form the object names. Empty texts are filled by Spiegeln: 15 to 17
// get the block sizes, 29 and 31 the times, and 4 the slider text.
constexpr Beschriftung_platz Beschriftungen[] = {
    {18, "Styroblockhöhe", 0.015, 0.88},  {15, "", 0.015, 0.92},   {25, "mm", 0.081, 0.92},
    {19, "Styroblocklänge", 0.1675, 0.88}, {17, "", 0.1675, 0.92}, {26, "mm", 0.235, 0.92},
    {20, "Styroblockbreite", 0.32, 0.88}, {16, "", 0.32, 0.92},    {27, "mm", 0.385, 0.92},
    {28, "Vorschauzeit", 0.61, 0.94},     {29, "", 0.725, 0.94},   {30, "Bearbeitungszeit", 0.8, 0.94},
    {31, "", 0.93, 0.94},                 {4, "", 0.73, 0.85},
};

} // namespace

Kontrollaus::Kontrollaus(Kontext& k, Bildflaeche& bild, QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      k_(k), bild_(bild)
{
    setObjectName("Kontrollaus");
    // This mark makes Form_zu treat the window as one of the program's forms.
    setProperty("kelvaro_form", true);
    // An accepted close destroys the window, which runs the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette grau = palette();
    grau.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grau);

    bildwidget_ = new Bildbereich(bild_, this);
    // No change callback is left on the picture; repaints come from Spiegeln, Sofort_zeigen and
    // the refresh timer.
    bild_.bei_aenderung = nullptr;

    auto beschriftung = [this](int nummer, const QString& text, QWidget* eltern) {
        auto* l = new QLabel(text, eltern);
        l->setObjectName(QString("Label%1").arg(nummer));
        label_[nummer] = l;
        return l;
    };
    // Labels 1 to 3 and 24 are children of the drawing area, so they sit over the picture; the
    // others belong to the window.
    QLabel* rechts = beschriftung(1, "Rechts", bildwidget_);
    rechts->setStyleSheet("color: #ff0000; font-weight: bold;");
    rechts->setToolTip("Rechts in Flugrichtung");
    beschriftung(2, "Schneidedraht", bildwidget_)->setStyleSheet("color: #ffffff; font-weight: bold;");
    QLabel* links = beschriftung(3, "Links", bildwidget_);
    links->setStyleSheet("color: #00ff00; font-weight: bold;");
    links->setToolTip("Links in Flugrichtung");
    QLabel* strom = beschriftung(24, "Schneidestrom aus", bildwidget_);
    strom->setAlignment(Qt::AlignCenter);
    strom->setAutoFillBackground(true);
    for (const Beschriftung_platz& b : Beschriftungen)
        beschriftung(b.nummer, b.text, this);
    label_[4]->setToolTip("ohne Einheit");
    label_[29]->setToolTip("Stunden:Minuten:Sekunden");
    label_[31]->setToolTip("Stunden:Minuten:Sekunden");

    auto knopf = [this](const char* name, const QString& text, const char* farbe, bool fett, const QString& tipp) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tipp);
        b->setStyleSheet(QString("QPushButton { background-color: %1; color: black; %2 border: 1px solid #606060; }"
                                 "QPushButton:pressed { border: 2px inset #404040; }")
                             .arg(farbe, fett ? "font-weight: bold;" : ""));
        return b;
    };
    command1_ = knopf("Command1", "Material und Maschinendaten ändern", "#c0ffff", false,
                      "Styroblockmaße und Schneidedrahtlänge ändern ");
    zurueck_ = knopf("Button_zurück", "Zurück", "#ffffc0", true, "Zürück in das  Hauptprogramm");
    langsam_ = knopf("Vorschau_langsam", "Simuliere langsam", "#ffc080", true,
                     "Simulieren für schnelle Computer, kann mit Schieberegler noch weiter verringert werden.");
    schnell_ = knopf("Vorschau_schnell", "Simuliere schnell", "#ff8080", true,
                     "Simulieren  für langsame Computer,  \"Zeigt die Verfahrwege des Schneidedrahtes an\"");
    schneiden_ = knopf("Button_Daten_schneiden", "Daten schneiden", "#00c000", true,
                       "Hier werden die Daten zur Schneidemaschine geschickt. Drückt man dann noch 5 mal die "
                       "Entertaste werden die Infotexte damit auf einen Schlag bestätigt, somit wird alles in "
                       "einem zuge abgearbeitet.");

    // While a cut or simulation runs: its progress and the way to stop it.
    abbrechen_ = knopf("Schneiden_abbrechen", "Schneiden abbrechen", "#d00000", true,
                       "Hält die Maschine sofort an und schaltet den Draht aus (Esc)");
    abbrechen_->setStyleSheet(abbrechen_->styleSheet().replace("color: black", "color: white"));
    // The stop button never takes keyboard focus, so a key meant for something else cannot press
    // it.
    abbrechen_->setFocusPolicy(Qt::NoFocus);
    abbrechen_->hide();
    // Called directly rather than through Befehl, so no Spiegeln follows the stop request.
    connect(abbrechen_, &QPushButton::clicked, this, [this] { Stopp_anfordern(k_); });
    fortschritt_ = new QProgressBar(this);
    fortschritt_->setObjectName("Fortschritt");
    fortschritt_->hide();
    restzeit_ = new QLabel(this);
    restzeit_->setObjectName("Restzeit");
    restzeit_->hide();

    hscroll_ = new QScrollBar(Qt::Horizontal, this);
    hscroll_->setObjectName("HScroll1");
    hscroll_->setRange(0, 200);
    hscroll_->setSingleStep(10);
    hscroll_->setPageStep(10);
    // The slider starts at the top of its 0 to 200 range; Spiegeln then sets it from
    // Verzoegerungsregler.
    hscroll_->setValue(200);

    connect(command1_, &QPushButton::clicked, this, [this] { Befehl(Vorschau_Material_aendern); });
    connect(langsam_, &QPushButton::clicked, this, [this] { Befehl(Vorschau_langsam); });
    connect(schnell_, &QPushButton::clicked, this, [this] { Befehl(Vorschau_schnell); });
    connect(schneiden_, &QPushButton::clicked, this, [this] { Befehl(Vorschau_Daten_schneiden); });
    connect(zurueck_, &QPushButton::clicked, this, &Kontrollaus::Zurueck);
    connect(hscroll_, &QScrollBar::valueChanged, this, [this](int wert) {
        // spiegelt_ is set while Spiegeln writes the value back, so that write is not taken as the
        // user moving the slider.
        if (spiegelt_)
            return;
        HScroll1_geaendert(k_, wert);
        Spiegeln();
    });

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        QWidget* form = Form_zu(w);
        if (form == nullptr)
            return;
        QPointer<QWidget>& letzte = Letzte_form();
        // Only a switch to this window from a different form reruns the activation. Focus
        // returning from a message box gives null above and leaves letzte unchanged. The call is
        // queued so it runs after the focus change is done.
        if (form == this && letzte != this)
            QTimer::singleShot(0, this, &Kontrollaus::Aktiviert);
        letzte = form;
    });

    // The simulation shows the picture only every so many steps; while a
    // message of the run waits for its "OK", the steps drawn since then
    // would stay hidden behind it. Looked at again ten times a second while
    // a run is under way.
    auto* auffrischen = new QTimer(this);
    auffrischen->setInterval(100);
    connect(auffrischen, &QTimer::timeout, this, [this] {
        // Repaints happen only while a run is busy; an idle preview is repainted by Spiegeln.
        if (Maschine_beschaeftigt(k_.z))
            bildwidget_->update();
    });
    auffrischen->start();

    // The elapsed timer starts here, so Sofort_zeigen can space out its forced redraws.
    gezeigt_.start();
    Anordnen();
    Spiegeln();
}

Kontrollaus::~Kontrollaus()
{
    bild_.bei_aenderung = nullptr;
}

QPushButton* Kontrollaus::Knopf(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

QLabel* Kontrollaus::Beschriftung(const QString& name) const
{
    return findChild<QLabel*>(name);
}

void Kontrollaus::Anordnen()
{
    const double b = width(), h = height();
    // Each fraction is scaled by the window size, with width and height kept at least 1 pixel. For
    // example, a 1000-pixel-wide window puts Command1 at x 30 with width 170.
    auto setzen = [b, h](QWidget* w, double links, double oben, double breite, double hoehe) {
        w->setGeometry(int(links * b), int(oben * h), std::max(1, int(breite * b)), std::max(1, int(hoehe * h)));
    };
    // The drawing area takes the top 80% of the height; the controls below start at 0.81.
    setzen(bildwidget_, 0, 0, 1, 0.8);
    for (const Platz& p : Knoepfe)
        setzen(findChild<QWidget*>(p.name), p.links, p.oben, p.breite, p.hoehe);
    setzen(hscroll_, 0.61, 0.85, 0.11, 0.025);
    setzen(abbrechen_, 0.23, 0.81, 0.2, 0.035);
    // Bar and remaining time on one line, clear of the block values below.
    setzen(fortschritt_, 0.23, 0.852, 0.13, 0.025);
    setzen(restzeit_, 0.365, 0.852, 0.1, 0.025);
    for (const Beschriftung_platz& l : Beschriftungen) {
        QLabel* w = label_[l.nummer];
        w->adjustSize();
        w->move(int(l.links * b), int(l.oben * h));
    }
    // In the drawing area, at the places the scene leaves for them.
    const double bh = bildwidget_->height() / 0.8;
    for (auto [nummer, links, oben] : {std::tuple{1, 0.01, 0.54}, std::tuple{2, 0.01, 0.63}, std::tuple{3, 0.04, 0.72}}) {
        label_[nummer]->adjustSize();
        label_[nummer]->move(int(links * b), int(oben * bh));
    }
    // The wire state label sits at 45% of the drawing area's width. It is at least 140 pixels wide
    // and 16 pixels wider than its text.
    label_[24]->setGeometry(int(0.45 * bildwidget_->width()), 0, std::max(label_[24]->sizeHint().width() + 16, 140),
                            label_[24]->sizeHint().height() + 4);
}

void Kontrollaus::Spiegeln()
{
    const Vorschauzustand& v = k_.z.Vorschau;
    // Set for the whole copy; without it, the slider write near the end would call
    // HScroll1_geaendert.
    spiegelt_ = true;
    // The calibration cut is not the job: the caption and the cut button say so.
    setWindowTitle(v.Kalibrierung ? "Kalibrierschnitt Vorschau:   Zeigt den Weg des Schneidedrahtes an."
                                  : "Daten schneiden Vorschau:   Zeigt den Weg des Schneidedrahtes an.");
    schneiden_->setText(v.Kalibrierung ? "Kalibrierschnitt schneiden" : "Daten schneiden");
    label_[24]->setText(Q(v.Drahtzustand_Text.empty() ? "Schneidestrom aus" : v.Drahtzustand_Text));
    QPalette farbe = label_[24]->palette();
    farbe.setColor(QPalette::Window, v.Drahtzustand_rot ? QColor(255, 0, 0) : QColor(255, 255, 255));
    label_[24]->setPalette(farbe);
    label_[4]->setText(Q(v.Verzoegerungsregler_Text));
    label_[15]->setText(Q(v.Blockhoehe_Text));
    label_[16]->setText(Q(v.Blockbreite_Text));
    label_[17]->setText(Q(v.Blocklaenge_Text));
    label_[29]->setText(Q(v.Vorschauzeit_Text));
    label_[31]->setText(Q(v.Bearbeitungszeit_Text));
    // Labels are resized to their new texts here, because Anordnen only sizes them on a resize.
    for (int n : {4, 15, 16, 17, 29, 31})
        label_[n]->adjustSize();
    hscroll_->setValue(v.Verzoegerungsregler);
    spiegelt_ = false;
    bildwidget_->update();
}

void Kontrollaus::Fortschritt_spiegeln()
{
    Fortschritt_anzeigen(k_.z.Bewegung, abbrechen_, fortschritt_, restzeit_);
}

void Kontrollaus::Sofort_zeigen()
{
    // A call within 30 ms of the last one shown does nothing, which spares a fast loop a repaint
    // at every step.
    if (gezeigt_.elapsed() < 30)
        return;
    gezeigt_.restart();
    Spiegeln();
    // repaint paints at once instead of queuing the way update does, so the window changes even
    // while the caller keeps the event loop busy.
    repaint();
}

void Kontrollaus::Befehl(void (*prozedur)(Kontext&))
{
    prozedur(k_);
    // The procedure may have closed the preview; only an open window is refreshed.
    if (k_.z.Vorschau.Fenster_offen)
        Spiegeln();
}

void Kontrollaus::Aktiviert()
{
    // A queued call can arrive after the window was hidden; it is then dropped.
    if (!isVisible())
        return;
    Vorschau_aktiviert(k_);
    Spiegeln();
}

void Kontrollaus::Form_geschlossen()
{
    // Recording this window as the last form keeps the focus handler from queuing a second
    // Aktiviert.
    Letzte_form() = this;
    raise();
    activateWindow();
    QTimer::singleShot(0, this, &Kontrollaus::Aktiviert);
}

void Kontrollaus::Zurueck()
{
    close();
}

void Kontrollaus::closeEvent(QCloseEvent* ereignis)
{
    // Every way out puts the real step counts back; while a pass runs (the
    // window is reached from one of its messages) the window stays.
    if (!schliessen_erlaubt_ && !Vorschau_zurueck(k_)) {
        ereignis->ignore();
        return;
    }
    schliessen_erlaubt_ = true;
    ereignis->accept();
    if (QWidget* haupt = parentWidget()) {
        haupt->raise();
        haupt->activateWindow();
    }
}

void Kontrollaus::resizeEvent(QResizeEvent* ereignis)
{
    QWidget::resizeEvent(ereignis);
    // Every resize places the controls again, because their geometry is given as fractions of the
    // window.
    Anordnen();
}

void Kontrollaus::keyPressEvent(QKeyEvent* ereignis)
{
    // Escape takes the same way out as the Zurück button, through closeEvent and so through
    // Vorschau_zurueck.
    if (ereignis->key() == Qt::Key_Escape) {
        Zurueck();
        return;
    }
    QWidget::keyPressEvent(ereignis);
}
