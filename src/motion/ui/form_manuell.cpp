/*
 * Builds the jog window and routes every click, key and timer tick through Befehl, which runs one
 * jog procedure on the context and then calls Spiegeln to copy z.Manuell back into the widgets.
 * The widgets keep no state of their own that matters: checked options, field texts, positions,
 * the wire caption and colour, where the focus goes and whether the timer runs all come from the
 * record on each mirror. Keys reach the procedures through keyPressEvent and keyReleaseEvent when
 * Tasten_wirken allows it, and through eventFilter inside the four distance fields. Closing runs
 * Manuell_beenden and hands activation back to the parent.
 */
#include "motion/ui/form_manuell.h"

#include "base/kontext.h"
#include "motion/manuell.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Turns the record's std::string texts into QString; fromStdString reads them as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The wire switch shows the wire's state in colour; the focus frame keeps it
// visible which control the keys reach. Black on light green, white bold on
// a deep red: the caption stays readable in both states.
QString Drahtstil(bool rot)
{
    // %1 takes the background and %2 the text colour; both come from the one flag, so they always
    // change together.
    return QString("QPushButton { background-color: %1; color: %2; font-weight: bold; border: 1px solid #606060; "
                   "padding: 4px 10px; }"
                   "QPushButton:focus { border: 2px solid #000000; }"
                   "QPushButton:pressed { border: 2px inset #404040; }")
        .arg(rot ? "#c00000" : "#00ff00", rot ? "white" : "black");
}

// One jog button: its object name, caption, the axis and sign handed to Tippfahrt, and its cell in
// the grid.
struct Tippknopf {
    const char* name;
    const char* text;
    Achse achse;
    int richtung;
    int zeile, spalte;  // in the cross of the side's buttons
};

// Per side: the four jog buttons as a cross, up and down for Y, left and
// right for X.
constexpr Tippknopf Tippknoepfe[2][4] = {
    {{"Command7", "+Y links (W)", Achse::YL, +1, 0, 1},
     {"Command5", "-X links (A)", Achse::XL, -1, 1, 0},
     {"Command6", "+X links (S)", Achse::XL, +1, 1, 2},
     {"Command8", "-Y links (Y)", Achse::YL, -1, 2, 1}},
    {{"Command4", "+Y rechts  (I)", Achse::YR, +1, 0, 1},
     {"Command1", "-X rechts (J)", Achse::XR, -1, 1, 0},
     {"Command2", "+X rechts (K)", Achse::XR, +1, 1, 2},
     {"Command3", "-Y rechts (M)", Achse::YR, -1, 2, 1}},
};

} // namespace

// Qt::Dialog with a parent keeps the window above the main window without making it modal.
Form_manuell::Form_manuell(Kontext& k, QWidget* eltern) : QWidget(eltern, Qt::Dialog), k_(k)
{
    setObjectName("Form_manuell");
    setProperty("kelvaro_form", true);
    setWindowTitle("Manuell Verfahren");

    auto* anordnung = new QVBoxLayout(this);
    // The window takes exactly the size its layout needs and cannot be resized, so a longer
    // caption would grow it; the fixed minimum widths below prevent that.
    anordnung->setSizeConstraint(QLayout::SetFixedSize);
    anordnung->addWidget(Positionen_anlegen());
    auto* seiten = new QHBoxLayout;
    seiten->addWidget(Seite_anlegen(0));
    seiten->addWidget(Seite_anlegen(1));
    anordnung->addLayout(seiten);
    anordnung->addWidget(Bedienung_anlegen());

    timer1_.setObjectName("Timer1");
    // Each timeout runs Manuell_Zeitgeber through Befehl, so the positions are mirrored twice a
    // second; whether the timer runs is decided in Spiegeln from Zeitgeber_an, not here.
    timer1_.setInterval(500);
    connect(&timer1_, &QTimer::timeout, this, [this] { Befehl(Manuell_Zeitgeber); });
    // Must come last: Spiegeln dereferences option_, feld_, position_, rechte_seite_ and draht_
    // without checking for null, so every control has to exist first.
    Spiegeln();
}

QPushButton* Form_manuell::Knopf_anlegen(QWidget* eltern, const char* name, const QString& text)
{
    // Created with a parent, so Qt deletes the button together with the window.
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    // Enter on a button that has the focus presses it, so typing a distance,
    // Enter (focus to "Verfahren") and Enter again moves.
    b->setAutoDefault(true);
    return b;
}

QWidget* Form_manuell::Positionen_anlegen()
{
    auto* rahmen = new QGroupBox("Positionen", this);
    rahmen->setObjectName("Positionen");
    auto* g = new QGridLayout(rahmen);
    auto* rechts = new QLabel("rechts", rahmen);
    auto* links = new QLabel("links", rahmen);
    // The right carriage takes columns 1 and 2 (value and "mm"), the left one columns 3 and 4,
    // with the axis names in column 0.
    g->addWidget(rechts, 0, 1, 1, 2, Qt::AlignCenter);
    g->addWidget(links, 0, 3, 1, 2, Qt::AlignCenter);
    g->addWidget(new QLabel("X :", rahmen), 1, 0);
    g->addWidget(new QLabel("Y :", rahmen), 2, 0);
    const struct {
        Achse achse;
        const char* name;
        int zeile, spalte;
    } plaetze[] = {{Achse::XR, "Label17", 1, 1}, {Achse::YR, "Label18", 2, 1},
                   {Achse::XL, "Label19", 1, 3}, {Achse::YL, "Label20", 2, 3}};
    for (const auto& p : plaetze) {
        auto* l = new QLabel("0", rahmen);
        l->setObjectName(p.name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Wide enough for "-0000.000" plus 12 px, so a four-digit position with three decimals
        // fits without the fixed-size layout growing.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance("-0000.000") + 12);
        // Indexed by axis, so Spiegeln fills the labels by walking Achsreihenfolge.
        position_[p.achse] = l;
        g->addWidget(l, p.zeile, p.spalte);
        g->addWidget(new QLabel("mm", rahmen), p.zeile, p.spalte + 1);
    }
    // The empty column 5 is a 12 px gap between the positions and the origin button in column 6.
    g->setColumnMinimumWidth(5, 12);
    nullpunkt_ = Knopf_anlegen(rahmen, "Command12", "Nullpunkt setzen");
    g->addWidget(nullpunkt_, 1, 6, 2, 1, Qt::AlignVCenter);
    connect(nullpunkt_, &QPushButton::clicked, this, [this] { Befehl(Nullpunkt_setzen); });
    return rahmen;
}

QGroupBox* Form_manuell::Seite_anlegen(int seite)
{
    auto* rahmen = new QGroupBox(seite == 0 ? "linke Seite" : "rechte Seite", this);
    rahmen->setObjectName(seite == 0 ? "linke_Seite" : "rechte_Seite");
    auto* spalte = new QVBoxLayout(rahmen);

    // The distance fields: X and Y of this carriage in mm.
    auto* felder = new QGridLayout;
    for (int y = 0; y < 2; ++y) {
        // Left X is 0, left Y 1, right X 2, right Y 3; for example seite 1 with y 1 gives i 3 and
        // the name "Text4".
        const int i = 2 * seite + y;
        felder->addWidget(new QLabel(y == 0 ? "X :" : "Y :", rahmen), y, 0);
        auto* f = new QLineEdit("0", rahmen);
        f->setObjectName(QString("Text%1").arg(i + 1));
        f->setMaximumWidth(f->fontMetrics().horizontalAdvance("-00000,000") + 16);
        // The window filters the field's events, so eventFilter sees each key before the line edit
        // does.
        f->installEventFilter(this);
        // textEdited fires only on the user's edits, not on setText, so mirroring the record into
        // the field does not call Abstand_geaendert again.
        connect(f, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { Abstand_geaendert(k_, i, text.toStdString()); });
        feld_[i] = f;
        felder->addWidget(f, y, 1);
        felder->addWidget(new QLabel("mm", rahmen), y, 2);
    }
    felder->setColumnStretch(3, 1);
    spalte->addLayout(felder);

    auto* kreuz = new QGridLayout;
    for (const Tippknopf& t : Tippknoepfe[seite]) {
        QPushButton* b = Knopf_anlegen(rahmen, t.name, t.text);
        kreuz->addWidget(b, t.zeile, t.spalte);
        const Achse achse = t.achse;
        const int richtung = t.richtung;
        // The inner lambda binds axis and direction, fitting Tippfahrt to Befehl's one-argument
        // call.
        connect(b, &QPushButton::clicked, this,
                [this, achse, richtung] { Befehl([achse, richtung](Kontext& k) { Tippfahrt(k, achse, richtung); }); });
    }
    spalte->addLayout(kreuz);
    // Only the right side is kept, because Spiegeln enables and disables only that side, by
    // Rechte_Seite_aktiv.
    if (seite == 1)
        rechte_seite_ = rahmen;
    return rahmen;
}

QWidget* Form_manuell::Bedienung_anlegen()
{
    auto* leiste = new QWidget(this);
    auto* zeile = new QHBoxLayout(leiste);
    zeile->setContentsMargins(0, 0, 0, 0);
    // Index 0 is unused so the indices match option_[1..4] and the names Option1 to Option4.
    const char* texte[5] = {nullptr, "parallel fahren", "einzeln fahren", "Positionieren", "Schneiden"};
    for (int paar = 0; paar < 2; ++paar) {
        // Two separate choices: how the carriages move, and at which feed.
        auto* spalte = new QVBoxLayout;
        auto* gruppe = new QButtonGroup(leiste);
        // paar 0 gives n = 1 and 2, paar 1 gives 3 and 4; each pair has its own exclusive group,
        // so a choice in one pair leaves the other alone.
        for (int n = 2 * paar + 1; n <= 2 * paar + 2; ++n) {
            option_[n] = new QRadioButton(texte[n], leiste);
            option_[n]->setObjectName(QString("Option%1").arg(n));
            gruppe->addButton(option_[n]);
            spalte->addWidget(option_[n]);
        }
        zeile->addLayout(spalte);
        zeile->addSpacing(12);
    }
    // clicked comes from the user only, not from setChecked, so the checks that Spiegeln sets
    // start no procedure.
    connect(option_[1], &QRadioButton::clicked, this, [this] { Befehl([](Kontext& k) { Parallel_fahren_waehlen(k, true); }); });
    connect(option_[2], &QRadioButton::clicked, this, [this] { Befehl([](Kontext& k) { Parallel_fahren_waehlen(k, false); }); });
    connect(option_[3], &QRadioButton::clicked, this, [this] { Befehl(Positionieren_waehlen); });
    connect(option_[4], &QRadioButton::clicked, this, [this] { Befehl(Schneiden_waehlen); });
    zeile->addStretch(1);

    draht_ = Knopf_anlegen(leiste, "Command9", "Schneidedraht Ein");
    // As wide as its widest caption, so switching the wire does not shift
    // the buttons beside it.
    int breite = 0;
    // Measures each caption the button may carry and takes the widest.
    for (const char* text : {"Schneidedraht Ein", "Schneidedrat Ein", "Schneidedrat Aus"})
        breite = std::max(breite, draht_->fontMetrics().horizontalAdvance(text));
    // The 2 × 10 is the style sheet's horizontal padding, the 2 × 2 the focus border of 2 px on
    // each side.
    draht_->setMinimumWidth(breite + 2 * 10 + 2 * 2);
    verfahren_ = Knopf_anlegen(leiste, "Command11", "Verfahren");
    QPushButton* beenden = Knopf_anlegen(leiste, "Command10", "&Beenden");
    for (QPushButton* b : {draht_, verfahren_, beenden})
        zeile->addWidget(b);
    connect(draht_, &QPushButton::clicked, this, [this] { Befehl(Schneidedraht_umschalten); });
    connect(verfahren_, &QPushButton::clicked, this, [this] { Befehl(Manuell_verfahren); });
    // Closing goes through closeEvent, which runs Manuell_beenden.
    connect(beenden, &QPushButton::clicked, this, &QWidget::close);
    return leiste;
}

// A template, so plain procedures and capturing lambdas both fit; the order matters, because the
// mirror must show the state the procedure left, including where it asked the focus to go.
template <typename Prozedur>
void Form_manuell::Befehl(Prozedur prozedur)
{
    prozedur(k_);
    Spiegeln();
}

QPushButton* Form_manuell::Knopf(const QString& name) const
{
    // Searches all descendants by object name and gives null if none matches.
    return findChild<QPushButton*>(name);
}

QRadioButton* Form_manuell::Option(int n) const
{
    // option_[0] is never set, so anything outside 1..4 yields null instead of reading past the
    // array.
    return n >= 1 && n <= 4 ? option_[n] : nullptr;
}

QGroupBox* Form_manuell::Rahmen(const QString& name) const
{
    return findChild<QGroupBox*>(name);
}

void Form_manuell::Spiegeln()
{
    Manuellzustand& m = k_.z.Manuell;
    const bool parallel = k_.z.Bewegung.Parallel_fahren;
    // Checking one button of an exclusive pair unchecks the other.
    option_[parallel ? 1 : 2]->setChecked(true);
    option_[m.Schneiden ? 4 : 3]->setChecked(true);
    rechte_seite_->setEnabled(m.Rechte_Seite_aktiv);
    for (QWidget* w : rechte_seite_->findChildren<QWidget*>())
        w->setEnabled(m.Rechte_Seite_aktiv);
    // Only changed texts are written, since setText would move the cursor of a field the user is
    // typing in.
    for (int i = 0; i < 4; ++i)
        if (feld_[i]->text() != Q(m.Abstand[i]))
            feld_[i]->setText(Q(m.Abstand[i]));
    for (Achse a : Achsreihenfolge)
        position_[a]->setText(Q(m.Position_Text[a]));
    draht_->setText(Q(m.Draht_Text));
    // A new style sheet restyles the button; the record is mirrored far more
    // often (every tick, every change in the main window) than it turns.
    if (draht_rot_gezeigt_ != static_cast<int>(m.Draht_rot)) {
        draht_->setStyleSheet(Drahtstil(m.Draht_rot));
        draht_rot_gezeigt_ = m.Draht_rot;
    }

    // A focus request is served once and then cleared; any target other than Verfahren or Text1
    // puts the focus on the window itself.
    if (m.Fenster_offen && m.Fokus != Manuell_Fokus::Keiner) {
        QWidget* ziel = m.Fokus == Manuell_Fokus::Verfahren ? static_cast<QWidget*>(verfahren_)
                        : m.Fokus == Manuell_Fokus::Text1   ? static_cast<QWidget*>(feld_[0])
                                                            : static_cast<QWidget*>(this);
        ziel->setFocus();
        m.Fokus = Manuell_Fokus::Keiner;
    }
    // start() restarts a running timer, so calling it on every mirror would keep pushing the next
    // tick away.
    if (m.Zeitgeber_an && !timer1_.isActive())
        timer1_.start();
    else if (!m.Zeitgeber_an)
        timer1_.stop();
}

bool Form_manuell::Tasten_wirken() const
{
    // The jog keys act on the window itself and on these controls only; in
    // the distance fields, on the jog buttons and on "&Beenden" they do not.
    const QWidget* f = focusWidget();
    // With no focused widget the keys act as well.
    if (f == nullptr || f == this || f == verfahren_ || f == nullpunkt_ || f == draht_)
        return true;
    for (int n = 1; n <= 4; ++n)
        if (f == option_[n])
            return true;
    return false;
}

void Form_manuell::keyPressEvent(QKeyEvent* ereignis)
{
    // Escape does what "&Beenden" does, wherever the focus is.
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    const QString text = ereignis->text();
    // Only unmodified single characters can be jog keys; Shift is not excluded.
    const bool umgeschaltet = ereignis->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (text.size() == 1 && !umgeschaltet && Tasten_wirken()) {
        bool getippt = false;
        // Manuell_Taste reports whether the key was a jog key; if not, the event goes on to
        // QWidget's normal handling.
        Befehl([&getippt, &text](Kontext& k) { getippt = Manuell_Taste(k, text.at(0).unicode()); });
        if (getippt)
            return;
    }
    QWidget::keyPressEvent(ereignis);
}

void Form_manuell::keyReleaseEvent(QKeyEvent* ereignis)
{
    // Held down, a key repeats its jog; let go, the jog ends where it is.
    const QString text = ereignis->text();
    // Releases from auto-repeat are skipped, so a held key does not end its jog at each repeat.
    if (!ereignis->isAutoRepeat() && text.size() == 1 && Tasten_wirken()) {
        bool losgelassen = false;
        Befehl([&losgelassen, &text](Kontext& k) { losgelassen = Manuell_Taste_losgelassen(k, text.at(0).unicode()); });
        if (losgelassen)
            return;
    }
    QWidget::keyReleaseEvent(ereignis);
}

bool Form_manuell::eventFilter(QObject* objekt, QEvent* ereignis)
{
    for (int i = 0; i < 4; ++i) {
        if (objekt != feld_[i])
            continue;
        if (ereignis->type() == QEvent::FocusIn) {
            // Queued, so the selection happens after the line edit has handled the focus event
            // itself.
            QMetaObject::invokeMethod(feld_[i], &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (ereignis->type() == QEvent::KeyPress) {
            auto* taste = static_cast<QKeyEvent*>(ereignis);
            // Printable characters go through the key filter, with Enter as
            // 13 and backspace as 8; every other key (arrows, Tab, Delete,
            // whose text is the control character 127) and control
            // combinations edit and move as usual.
            const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
            const bool zurueck = taste->key() == Qt::Key_Backspace;
            const QString text = taste->text();
            const bool zeichen = text.size() == 1 && text.at(0).isPrint() &&
                                 !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            if (!enter && !zurueck && !zeichen)
                return false;
            // For example Backspace gives 8 and the key "5" gives 53.
            const int code = enter ? 13 : zurueck ? 8 : text.at(0).unicode();
            // A result of 0 swallows the key and re-mirrors the record, a different code is
            // inserted in its place, and the same code falls through to the field's own handling.
            const int bleibt = Abstandsfeld_Taste(k_, code);
            if (bleibt == 0) {
                Spiegeln();
                return true;
            }
            if (bleibt != code) {
                // insert replaces any selection at the cursor; the record then receives the
                // field's whole new text.
                feld_[i]->insert(QString(QChar(bleibt)));
                Abstand_geaendert(k_, i, feld_[i]->text().toStdString());
                return true;
            }
        }
        // Any other event of a distance field goes on to the field unchanged.
        return false;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void Form_manuell::changeEvent(QEvent* ereignis)
{
    QWidget::changeEvent(ereignis);
    // Runs each time the window becomes active while shown, after the base class has handled the
    // change.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        Befehl(Manuell_aktiviert);
}

void Form_manuell::closeEvent(QCloseEvent* ereignis)
{
    // The procedure runs before the event is accepted; with no delete-on-close set, accepting only
    // hides the window.
    Befehl(Manuell_beenden);
    ereignis->accept();
    // Hands the focus back to the main window, so keys go there again.
    if (QWidget* haupt = parentWidget()) {
        haupt->raise();
        haupt->activateWindow();
    }
}
