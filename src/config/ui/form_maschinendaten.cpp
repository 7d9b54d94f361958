/*
 * Builds the fixed machine data dialog from hand-placed widgets, loads its fields with
 * Maschinendaten_Dialog_laden and hands edits back to the configuration functions. The constructor
 * lays out the two carriage frames, the rows below them, "Ausgabe Form" and the connection frame.
 * Spiegeln then copies felder_ into the widgets, and Aus_Feldern copies them back before every
 * call into the configuration: on leaving a field, on a check box click and on OK. The event
 * filter works only on the Text1 fields. Each way of closing ends in
 * Maschinendaten_Dialog_schliessen, which runs once because of geschlossen_.
 */
#include "config/ui/form_maschinendaten.h"

#include "base/kontext.h"
#include "config/ui/zahlenfeld.h"
#include "config/verbindung_datei.h"
#include "platform/seriell/serielle_leitung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <initializer_list>

namespace {

// Sizes are given in twips; at the usual 96 dots per inch a pixel is 15.
constexpr int Px(int twips) { return twips / 15; }
// In pixels these are 495 / 15 = 33 wide and 285 / 15 = 19 high.
constexpr int Feldbreite = Px(495), Feldhoehe = Px(285);
// Unlike the twips sizes, these two are already pixels.
constexpr int Rand = 8, Abstand = 5;
// The frame of the machine connection below "Ausgabe Form".
constexpr int Anschlusshoehe = 70;

// Decodes as UTF-8, so labels with umlauts such as "Verfahrlänge" come through intact.
QString Q(const char* s) { return QString::fromUtf8(s); }

// A label beside a field: vertically centred on the field's row at `y`.
QLabel* Beschriftung(QWidget* eltern, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, eltern);
    l->adjustSize();
    // The label is sized first so its height is known; a 15 pixel label beside a 19 pixel field
    // moves down (19 - 15) / 2 = 2.
    l->move(x, y + (Feldhoehe - l->height()) / 2);
    return l;
}

// Returns the widest of the texts in w's font, or 0 for an empty list, so a column of fields can
// start after its longest label.
int Textbreite(QWidget* w, std::initializer_list<const char*> texte)
{
    int breite = 0;
    for (const char* t : texte)
        breite = std::max(breite, w->fontMetrics().horizontalAdvance(Q(t)));
    return breite;
}

// The object name lets findChild locate the frame later; Maschinenanschluss places itself under
// "Frame_Ausgabe_Form" this way.
QGroupBox* Rahmen(QWidget* eltern, const QString& titel, const char* name)
{
    auto* g = new QGroupBox(titel, eltern);
    g->setObjectName(name);
    return g;
}

// The frame's caption in bold, once its contents are laid out; they keep
// the dialog's plain face, which they would otherwise take from the frame.
void Ueberschrift_fett(QGroupBox* rahmen)
{
    QFont schlicht = rahmen->font();
    // Set, not merely inherited, so the frame's bold does not reach them.
    schlicht.setBold(false);
    // findChildren is recursive, so nested frames such as the "Drehrichtung" boxes get the plain
    // face too; widgets added after this call would still inherit the bold.
    for (QWidget* w : rahmen->findChildren<QWidget*>())
        w->setFont(schlicht);
    QFont fett = schlicht;
    fett.setBold(true);
    rahmen->setFont(fett);
}

} // namespace

// The builders run in a fixed order: Maschinenanschluss looks up the "Ausgabe Form" frame, and
// Spiegeln and the Zahlenfeld loop dereference every text1_ entry, so all fields must exist by
// then.
Form_Maschinendaten::Form_Maschinendaten(Kontext& k, QWidget* hauptfenster,
                                         std::function<void(Kontext&)> steuerbyte_schreiben)
    : QDialog(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), k_(k),
      hauptfenster_(hauptfenster), steuerbyte_schreiben_(std::move(steuerbyte_schreiben))
{
    setObjectName("Form_Maschinendaten");
    setWindowTitle("Maschinendaten");
    // The twips layout wants a small face, as the main window's has.
    QFont klein = font();
    klein.setPointSizeF(8);
    setFont(klein);
    // Taller than the port-only dialog by the connection's frame.
    setFixedSize(Px(9810), Px(5985) + Anschlusshoehe);
    move(Px(2730), Px(2370));

    // (654 - 3 * 8) / 2 = 315, so the left frame starts at x 8 and the right one at x 2 * 8 + 315
    // = 331.
    const int halb = (width() - 3 * Rand) / 2;
    // The left carriage holds fields 8 to 15 and options 5 to 8, the right one fields 0 to 7 and
    // options 1 to 4.
    Schlittenrahmen("Linker X Y Schlitten", 8, 5, Rand)->setObjectName("Frame_links");
    Schlittenrahmen("Rechter X Y Schlitten", 0, 1, 2 * Rand + halb)->setObjectName("Frame_rechts");
    Untere_Zeilen();
    Ausgabe_Form();
    Maschinenanschluss();

    abbrechen_ = new QPushButton("A&bbrechen", this);
    abbrechen_->setObjectName("Command2");
    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("Command1");
    const int knopf_b = 100, knopf_h = 28;
    // With the sizes above, OK sits at 546, 433 and Abbrechen 36 pixels higher, at 546, 397.
    ok_->setGeometry(width() - Rand - knopf_b, height() - Rand - knopf_h, knopf_b, knopf_h);
    abbrechen_->setGeometry(ok_->x(), ok_->y() - knopf_h - 8, knopf_b, knopf_h);
    connect(ok_, &QPushButton::clicked, this, &Form_Maschinendaten::OK_klick);
    connect(abbrechen_, &QPushButton::clicked, this, &Form_Maschinendaten::reject);

    for (QLineEdit* f : text1_)
        Zahlenfeld_einrichten(f, this);
    // The left carriage's travel follows the right one's.
    text1_[12]->setEnabled(false);
    // Fields 12 and 13 are the left frame's travel lengths (8 + 4 and 8 + 5); the event filter
    // refreshes their text whenever any field is left.
    text1_[13]->setEnabled(false);

    // From here on felder_ is the dialog's working copy; the widgets are refreshed from it and
    // read back into it.
    felder_ = Maschinendaten_Dialog_laden(k_);
    Spiegeln();
    for (int i = 0; i < 3; ++i)
        connect(check1_[i], &QCheckBox::clicked, this, [this, i](bool an) {
            // A click goes straight to the configuration without waiting for OK, which is why
            // cancelling leaves the inversions in effect.
            felder_.Check1[i] = an;
            Maschinendaten_Check_geklickt(k_, i, an);
        });

    // A null main window is allowed; the dialog then disables nothing and re-enables nothing.
    if (hauptfenster_ != nullptr) {
        hauptfenster_->setEnabled(false);
        // Disabling the main window disables its child windows too.
        setEnabled(true);
    }
}

// Field f + 0..7 holds X and Y steps, X and Y pitch, X and Y travel, then X and Y backlash, and
// options o + 0..3 hold the X and Y direction pairs.
QGroupBox* Form_Maschinendaten::Schlittenrahmen(const QString& titel, int f, int o, int x)
{
    const int breite = (width() - 3 * Rand) / 2;
    QGroupBox* rahmen = Rahmen(this, titel, "");
    // The left frame is told apart only by its first field being 8; the only effect is the spacing
    // of its Y steps label.
    const bool links = f == 8;
    // Labels in one column, the fields after the widest; the longer travel
    // labels have their own, so the backlash rows keep room for "in Steps".
    const int spalte = Rand + Textbreite(this, {"Steps/Umdr. X :", "Spindel Steigung X:"}) + Abstand;
    const int spalte_weg = Rand + Textbreite(this, {"Verfahrlänge X Schlitten"}) + Abstand;
    // Each field is stored under its number in text1_, the index the configuration and the tests
    // use.
    auto feld = [&](int nummer, int fx, int y) {
        auto* e = new QLineEdit("0", rahmen);
        e->setObjectName(QString("Text1(%1)").arg(nummer));
        e->setGeometry(fx, y, Feldbreite, Feldhoehe);
        text1_[nummer] = e;
        return e;
    };
    // One axis: its steps beside the "Drehrichtung" pair, its pitch and
    // backlash below.
    auto achse = [&](const QString& steps, const QString& steigung, int nummer_steps, int nummer_steigung,
                     int nummer_spiel, int option, int y) {
        auto* dreh = new QGroupBox("Drehrichtung", rahmen);
        dreh->setObjectName(QString("Drehrichtung_Option%1").arg(option));
        // The "Drehrichtung" box starts after the steps field and fills the frame's width up to
        // the right margin.
        const int dx = spalte + Feldbreite + 2 * Abstand;
        dreh->setGeometry(dx, y, breite - dx - Rand, 38);
        // The steps row sits 15 pixels below the box's top, level with its radio buttons.
        const int feld_y = y + 15;
        Beschriftung(rahmen, steps, Rand, feld_y);
        feld(nummer_steps, spalte, feld_y);
        for (int j = 0; j < 2; ++j) {
            auto* r = new QRadioButton(j == 0 ? "rechts" : "links", dreh);
            r->setObjectName(QString("Option%1").arg(option + j));
            r->adjustSize();
            r->move(Rand + j * (dreh->width() / 2), 17);
            // Even index o + j with j = 0 is "rechts" and o + 1 is "links"; Spiegeln and
            // Aus_Feldern rely on this order.
            option_[option + j] = r;
        }
        // Pitch, "mm Spiel" and backlash form a second row 44 pixels below, each item placed after
        // the right edge of the one before.
        const int y2 = y + 44;
        Beschriftung(rahmen, steigung, Rand, y2);
        QLineEdit* p = feld(nummer_steigung, spalte, y2);
        QLabel* spiel = Beschriftung(rahmen, "mm Spiel :", p->geometry().right() + Abstand, y2);
        QLineEdit* s = feld(nummer_spiel, spiel->geometry().right() + Abstand, y2);
        Beschriftung(rahmen, "in Steps", s->geometry().right() + Abstand, y2);
    };
    achse("Steps/Umdr. X :", "Spindel Steigung X:", f, f + 2, f + 6, o, 16);
    // X rows start at y 16 and Y rows at 84; both travel rows follow at 152 and 176.
    achse(links ? "Steps/Umdr. Y:" : "Steps/Umdr. Y :", "Spindel Steigung Y:", f + 1, f + 3, f + 7, o + 2, 84);
    for (int j = 0; j < 2; ++j) {
        const int y = 152 + j * 24;
        Beschriftung(rahmen, j == 0 ? "Verfahrlänge X Schlitten" : "Verfahrlänge Y Schlitten", Rand, y);
        QLineEdit* w = feld(f + 4 + j, spalte_weg, y);
        Beschriftung(rahmen, "mm", w->geometry().right() + Abstand, y);
    }
    // Height 176 + 19 + 8 = 203 ends just under the last travel field, so the frame's bottom is at
    // 4 + 203 = 207.
    rahmen->setGeometry(x, 4, breite, 176 + Feldhoehe + Rand);
    Ueberschrift_fett(rahmen);
    return rahmen;
}

// Fields 16 to 18 go directly on the dialog at y 213, 235 and 257, below both carriage frames.
void Form_Maschinendaten::Untere_Zeilen()
{
    const char* texte[3] = {"Maximale Verfahrgeschwindigkeit zum Positionieren",
                            "Maximale Schneidgeschwindigkeit in mm / min",
                            "Anzahl der Steps zum Positionieren über Tasten :"};
    const char* einheiten[3] = {"mm / min", "mm / min", "mm"};
    // A shared column for all three rows, after the longest of the texts.
    const int spalte = Rand + Textbreite(this, {texte[0], texte[1], texte[2]}) + Abstand;
    for (int j = 0; j < 3; ++j) {
        const int y = 213 + j * 22;
        Beschriftung(this, Q(texte[j]), Rand, y);
        auto* e = new QLineEdit("0", this);
        e->setObjectName(QString("Text1(%1)").arg(16 + j));
        e->setGeometry(spalte, y, Feldbreite, Feldhoehe);
        text1_[16 + j] = e;
        Beschriftung(this, Q(einheiten[j]), spalte + Feldbreite + Abstand, y);
    }
}

void Form_Maschinendaten::Ausgabe_Form()
{
    QGroupBox* rahmen = Rahmen(this, "Ausgabe Form", "Frame_Ausgabe_Form");
    const char* optionen[2] = {"Für Richtung/Takt bipolare  Motoren", "Für IC 7475 N unipolare Motoren"};
    const char* boxen[3] = {"Draht Ein / Aus negieren PIN 1", "Boost negieren PIN 16", "Sleep negieren PIN 17"};
    // The two options on the left, the three boxes beside them.
    const int oben = 18;
    // y is the next row in the current column, breite the widest button in it, and unten the
    // lowest bottom across both columns, which sets the frame's height.
    int y = oben, spalte = Rand, breite = 0, unten = 0;
    auto setzen = [&](QAbstractButton* b, const QString& name) {
        b->setObjectName(name);
        b->adjustSize();
        b->move(spalte, y);
        y += b->height() + 1;
        breite = std::max(breite, b->width());
        unten = std::max(unten, y);
    };
    for (int j = 0; j < 2; ++j) {
        option_[9 + j] = new QRadioButton(Q(optionen[j]), rahmen);
        setzen(option_[9 + j], j == 0 ? "Option9" : "Option10");
    }
    // The second column starts after the widest option plus 16 pixels, and its rows start again at
    // the top.
    spalte += breite + 2 * Rand;
    y = oben;
    breite = 0;
    for (int j = 0; j < 3; ++j) {
        check1_[j] = new QCheckBox(Q(boxen[j]), rahmen);
        setzen(check1_[j], QString("Check1(%1)").arg(j));
    }
    rahmen->setGeometry(Rand, 284, spalte + breite + Rand, unten + 4);
    Ueberschrift_fett(rahmen);

    // The port address at the bottom right, above the buttons.
    auto* e = new QLineEdit("0", this);
    e->setObjectName("Text1(19)");
    // Field 19 is aligned to the dialog's right margin: x = 654 - 8 - 33 = 613.
    e->setGeometry(width() - Rand - Feldbreite, 292, Feldbreite, Feldhoehe);
    text1_[19] = e;
    QLabel* l = Beschriftung(this, "LPT Adresse ( LPT1 = 888)", 0, e->y());
    // The label is moved after sizing so its right edge ends a gap before the field.
    l->move(e->x() - Abstand - l->width(), l->y());
}

void Form_Maschinendaten::Maschinenanschluss()
{
    QGroupBox* rahmen = Rahmen(this, "Maschinenanschluss", "Frame_Anschluss");
    const int oben = 18;
    anschluss_[0] = new QRadioButton("Parallelport (LPT)", rahmen);
    anschluss_[0]->setObjectName("Anschluss_Parallelport");
    anschluss_[1] = new QRadioButton("GRBL über USB", rahmen);
    anschluss_[1]->setObjectName("Anschluss_GRBL");
    anschluss_[0]->adjustSize();
    anschluss_[1]->adjustSize();
    anschluss_[0]->move(Rand, oben);
    anschluss_[1]->move(Rand, oben + anschluss_[0]->height() + 4);
    // The device and baud controls start after the wider radio button, level with the GRBL row.
    int x = Rand + std::max(anschluss_[0]->width(), anschluss_[1]->width()) + 2 * Rand;
    const int y = anschluss_[1]->y() - 2;
    QLabel* l = Beschriftung(rahmen, "Schnittstelle:", x, y + 3);
    geraet_ = new QComboBox(rahmen);
    geraet_->setObjectName("Combo_Geraet");
    geraet_->setEditable(true);
    // Typed text stays as the current text without being added to the list, so a device missing
    // from the list can still be entered and read back by Aus_Feldern.
    geraet_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& g : Serielle_Geraete())
        geraet_->addItem(QString::fromStdString(g));
    geraet_->setGeometry(l->geometry().right() + Abstand, y, 150, Feldhoehe + 4);
    geraet_->setToolTip("Serielle Schnittstelle der GRBL-Steuerung, z. B. /dev/ttyUSB0 oder /dev/ttyACM0");
    x = geraet_->geometry().right() + 2 * Abstand;
    l = Beschriftung(rahmen, "Baud:", x, y + 3);
    baud_ = new QComboBox(rahmen);
    baud_->setObjectName("Combo_Baud");
    baud_->setEditable(true);
    baud_->setInsertPolicy(QComboBox::NoInsert);
    for (int b : Grbl_Baudraten)
        baud_->addItem(QString::number(b));
    baud_->setGeometry(l->geometry().right() + Abstand, y, 80, Feldhoehe + 4);
    // Below "Ausgabe Form", left of the buttons.
    const QWidget* ausgabe = findChild<QWidget*>("Frame_Ausgabe_Form");
    // If the frame is not found, the connection frame is anchored to the bottom margin instead.
    const int oberkante = ausgabe != nullptr ? ausgabe->geometry().bottom() + 8 : height() - Anschlusshoehe - Rand;
    // The width leaves room for the button column: 654 - 32 - 100 = 522, while OK starts at 546.
    rahmen->setGeometry(Rand, oberkante, width() - 4 * Rand - 100, anschluss_[1]->geometry().bottom() + Rand);
    Ueberschrift_fett(rahmen);
    // Both buttons are connected, so switching in either direction refreshes which controls are
    // enabled.
    for (QRadioButton* r : anschluss_)
        connect(r, &QRadioButton::toggled, this, [this] { Anschluss_freigeben(); });
}

void Form_Maschinendaten::Anschluss_freigeben()
{
    // Device and baud can be edited only while GRBL is chosen.
    const bool grbl = anschluss_[1]->isChecked();
    geraet_->setEnabled(grbl);
    baud_->setEnabled(grbl);
}

// Copies felder_ into the widgets, the reverse of Aus_Feldern.
void Form_Maschinendaten::Spiegeln()
{
    for (int i = 0; i < Maschinendatenfeldzahl; ++i)
        text1_[i]->setText(QString::fromStdString(felder_.Text1[i]));
    // Option10 set picks the unipolar output; otherwise Option9 is checked.
    option_[felder_.Option10 ? 10 : 9]->setChecked(true);
    const Achse achsen[4] = {Achse::XR, Achse::YR, Achse::XL, Achse::YL};
    for (int j = 0; j < 4; ++j)
        option_[1 + 2 * j + (felder_.Links[achsen[j]] ? 1 : 0)]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        check1_[i]->setChecked(felder_.Check1[i]);
    anschluss_[felder_.Grbl ? 1 : 0]->setChecked(true);
    geraet_->setCurrentText(QString::fromStdString(felder_.Grbl_Geraet));
    baud_->setCurrentText(QString::fromStdString(felder_.Grbl_Baud));
    // Called directly, because checking a button that is already checked emits no toggled signal.
    Anschluss_freigeben();
}

void Form_Maschinendaten::Aus_Feldern()
{
    for (int i = 0; i < Maschinendatenfeldzahl; ++i)
        felder_.Text1[i] = text1_[i]->text().toStdString();
    felder_.Option10 = option_[10]->isChecked();
    const Achse achsen[4] = {Achse::XR, Achse::YR, Achse::XL, Achse::YL};
    for (int j = 0; j < 4; ++j)
        felder_.Links[achsen[j]] = option_[2 + 2 * j]->isChecked();
    for (int i = 0; i < 3; ++i)
        felder_.Check1[i] = check1_[i]->isChecked();
    felder_.Grbl = anschluss_[1]->isChecked();
    // Surrounding spaces are trimmed from device and baud before they are stored.
    felder_.Grbl_Geraet = geraet_->currentText().trimmed().toStdString();
    felder_.Grbl_Baud = baud_->currentText().trimmed().toStdString();
}

void Form_Maschinendaten::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    // OK takes the focus, so Enter confirms and no field starts out selected.
    ok_->setFocus();
}

// Returns the Text1 index of the object, or -1 if it is none of the fields.
int Form_Maschinendaten::Feldnummer(QObject* objekt) const
{
    for (int i = 0; i < Maschinendatenfeldzahl; ++i)
        if (text1_[i] == objekt)
            return i;
    return -1;
}

bool Form_Maschinendaten::eventFilter(QObject* objekt, QEvent* ereignis)
{
    const int nummer = Feldnummer(objekt);
    if (nummer < 0)
        return QDialog::eventFilter(objekt, ereignis);
    QLineEdit* feld = text1_[nummer];
    if (ereignis->type() == QEvent::FocusIn) {
        // Queued, so the selection is made after the focus change has been handled, rather than
        // being undone by it.
        QMetaObject::invokeMethod(feld, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (ereignis->type() == QEvent::FocusOut) {
        // All fields are read back first, so the configuration sees the current state of the whole
        // dialog when told which field was left.
        Aus_Feldern();
        Maschinendaten_Feld_verlassen(felder_, nummer);
        // Only the copies can have changed; the others keep their cursor.
        for (int kopie : {12, 13})
            text1_[kopie]->setText(QString::fromStdString(felder_.Text1[kopie]));
    } else if (ereignis->type() == QEvent::KeyPress) {
        // A negative code leaves the key to the default handling below.
        const int code = Tastencode(*static_cast<QKeyEvent*>(ereignis));
        if (code >= 0) {
            const Feldtaste wirkung = Maschinendaten_Taste(code);
            if (wirkung.Fokus_auf_OK)
                ok_->setFocus();
            // The return value decides whether the key is consumed or passes on to the field.
            return Gefilterte_Taste_einsetzen(feld, code, wirkung.Taste);
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Form_Maschinendaten::OK_klick()
{
    // The widgets are read first so Maschinendaten_OK judges exactly what is shown.
    Aus_Feldern();
    const Dialogausgang aus = Maschinendaten_OK(k_, felder_);
    // The control byte is written before any closing, through the function handed in by the
    // opener.
    if (aus.Steuerbyte_schreiben)
        steuerbyte_schreiben_(k_);
    if (aus.Schliessen) {
        close();
    } else if (aus.Feld == Feld_Grbl_Geraet || aus.Feld == Feld_Grbl_Baud) {
        QComboBox* feld = aus.Feld == Feld_Grbl_Geraet ? geraet_ : baud_;
        feld->setFocus();
        feld->lineEdit()->selectAll();
    } else if (aus.Feld >= 0 && aus.Feld < Maschinendatenfeldzahl && text1_[aus.Feld]->isEnabled()) {
        text1_[aus.Feld]->setFocus();
        text1_[aus.Feld]->selectAll();
    }
}

void Form_Maschinendaten::reject()
{
    // Goes through close() rather than QDialog::reject, so every way out runs through closeEvent.
    close();
}

void Form_Maschinendaten::closeEvent(QCloseEvent* ereignis)
{
    // The event is always accepted; closing cannot be refused.
    Maschinendaten_Dialog_schliessen();
    ereignis->accept();
}

void Form_Maschinendaten::Maschinendaten_Dialog_schliessen()
{
    // A second call, for example a close() on the way out, does nothing.
    if (geschlossen_)
        return;
    geschlossen_ = true;
    if (hauptfenster_ != nullptr)
        hauptfenster_->setEnabled(true);
    ::Maschinendaten_Dialog_schliessen(k_);
    // deleteLater frees the dialog once control is back in the event loop, so no one may keep a
    // pointer to it afterwards.
    hide();
    deleteLater();
}
