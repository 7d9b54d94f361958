/*
 * Dialog for setting up a calibration cut: a list of speeds, a slot depth and a slot spacing,
 * drawn live in a scale sketch below the form. Every action button first runs Werte_lesen, which
 * parses and checks the three fields and only then overwrites the caller's Kalibrierschnitt.
 * "Schneiden" and "Simulieren" close the dialog with their choice stored in wahl_, G-code saving
 * and the kerf-width callback leave it open, and any failed check keeps it open with focus on the
 * faulty field. Fugenbreiten_Dialog takes one measured width per speed and passes the filled ones
 * to Messpunkte_eintragen, closing only when that succeeds.
 */
#include "mainwindow/ui/kalibrier_dialog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/schnittfuge_datei.h"
#include "config/ui/zahlenfeld.h"
#include "mainwindow/ui/dialogteile.h"
#include "motion/g_code.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "40; 60; 80": the speeds as the field shows them, decimal commas.
QString Liste(const std::vector<double>& werte)
{
    // For example {40, 60, 80} becomes "40; 60; 80", with each number in the dialog's text form.
    QStringList teile;
    for (double v : werte)
        teile << Q(zahl::Dialogtext(v));
    return teile.join("; ");
}

// The block's front face to scale, the slots in it, the speed over each.
class Schlitzskizze final : public QWidget {
public:
    // The sketch keeps pointers to the dialog's fields and reads them afresh on each paint, so it
    // always shows what is typed.
    Schlitzskizze(const Kontext& k, const QLineEdit* geschwindigkeiten, const QLineEdit* tiefe,
                  const QLineEdit* abstand)
        : k_(k), geschwindigkeiten_(geschwindigkeiten), tiefe_(tiefe), abstand_(abstand)
    {
        setObjectName("Skizze");
        setMinimumSize(360, 150);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        maler.fillRect(rect(), Qt::white);
        const double hoehe = k_.z.Konfig.Material.Blockhoehe;
        const auto tiefe = zahl::Komma_Streng(tiefe_->text().toStdString());
        const auto abstand = zahl::Komma_Streng(abstand_->text().toStdString());
        std::vector<QString> v;
        // The speeds are used here only as labels and a count; they are never parsed as numbers.
        for (const QString& t : geschwindigkeiten_->text().split(';', Qt::SkipEmptyParts))
            v.push_back(t.trimmed());
        // With an unreadable depth or spacing, a spacing or block height of zero or less, or no
        // speeds at all, only the white background is shown.
        if (!tiefe || !abstand || *abstand <= 0 || hoehe <= 0 || v.empty())
            return;
        // As wide as the slots need and a spacing more, within the block.
        const double breite = std::min(k_.z.Konfig.Material.Blockbreite, (v.size() + 1) * *abstand);
        // The drawn width is one spacing more than the slots need, capped at the block width. With
        // a 200 mm block, three speeds and 30 mm spacing it is min(200, 4 × 30) = 120 mm.
        const QRectF feld = QRectF(rect()).adjusted(10, 24, -10, -10);
        // One scale for both axes keeps the proportions, limited by whichever of the inset area's
        // width or height fits less.
        const double massstab = std::min(feld.width() / breite, feld.height() / hoehe);
        // The block is centred horizontally and rests on the bottom of the inset area; the top
        // margin leaves room for the speed labels.
        const QRectF block(feld.center().x() - breite * massstab / 2, feld.bottom() - hoehe * massstab,
                           breite * massstab, hoehe * massstab);
        maler.setPen(QPen(Qt::darkGray, 1));
        maler.setBrush(QColor(255, 240, 200));
        maler.drawRect(block);
        maler.setPen(QPen(Qt::red, 2));
        for (size_t i = 0; i < v.size(); ++i) {
            // Slot i lies (i + 1) spacings from the block's left edge, matching "im Schlitzabstand
            // voneinander und vom vorderen Rand".
            const double x = block.left() + (i + 1) * *abstand * massstab;
            // The first slot past the block's right edge ends the loop, so neither it nor any
            // later slot or label is drawn.
            if (x > block.right())
                break;
            // The depth is clamped to [0, block height], so a negative depth draws nothing below
            // the top and an overly deep one stops at the bottom.
            const double unten = block.top() + std::clamp(*tiefe, 0.0, hoehe) * massstab;
            maler.drawLine(QPointF(x, block.top()), QPointF(x, unten));
            // The label needs a black pen; the red slot pen is restored for the next line.
            maler.setPen(Qt::black);
            maler.drawText(QRectF(x - 30, 2, 60, 20), Qt::AlignCenter, v[i]);
            maler.setPen(QPen(Qt::red, 2));
        }
    }

private:
    const Kontext& k_;
    const QLineEdit* geschwindigkeiten_;
    const QLineEdit* tiefe_;
    const QLineEdit* abstand_;
};

} // namespace

// werte is the caller's record, written by Werte_lesen; it must outlive the dialog.
Kalibrier_Dialog::Kalibrier_Dialog(Kontext& k, Kalibrierschnitt& werte, std::function<void()> fugenbreiten,
                                   QWidget* eigner)
    : QDialog(eigner), k_(k), werte_(werte)
{
    setWindowTitle("Kalibrierschnitt");
    geschwindigkeiten_ = new QLineEdit(Liste(werte.geschwindigkeiten));
    geschwindigkeiten_->setObjectName("Geschwindigkeiten");
    geschwindigkeiten_->setMinimumWidth(240);
    tiefe_ = Zahlfeld("Schlitztiefe", werte.tiefe, this);
    abstand_ = Zahlfeld("Schlitzabstand", werte.abstand, this);

    auto* form = new QFormLayout;
    form->addRow("Geschwindigkeiten (mm/min, mit ; getrennt):", geschwindigkeiten_);
    form->addRow("Schlitztiefe (mm):", tiefe_);
    form->addRow("Schlitzabstand (mm):", abstand_);

    auto* erklaerung = new QLabel("Je Geschwindigkeit ein senkrechter Schlitz von der Oberseite des Blocks nach "
                                  "unten und zurück, im Schlitzabstand voneinander und vom vorderen Rand. Messen "
                                  "Sie danach die Breite jedes Schlitzes und tragen Sie sie unter \"Fugenbreiten "
                                  "eintragen\" ein.");
    erklaerung->setObjectName("Erklaerung");
    erklaerung->setWordWrap(true);

    skizze_ = new Schlitzskizze(k_, geschwindigkeiten_, tiefe_, abstand_);
    // Any edit in the three fields repaints the sketch.
    for (QLineEdit* feld : {geschwindigkeiten_, tiefe_, abstand_})
        connect(feld, &QLineEdit::textChanged, skizze_, [this] { skizze_->update(); });

    auto* knoepfe = new QDialogButtonBox;
    // Schneiden and Simulieren both accept the dialog; only wahl_ tells the caller which of the
    // two was clicked.
    schneiden_ = knoepfe->addButton("Schneiden", QDialogButtonBox::AcceptRole);
    schneiden_->setObjectName("Schneiden");
    simulieren_ = knoepfe->addButton("Simulieren", QDialogButtonBox::ActionRole);
    simulieren_->setObjectName("Simulieren");
    simulieren_->setToolTip("Zeigt den Kalibrierschnitt im Vorschaufenster, ohne die Maschine zu bewegen.");
    g_code_ = knoepfe->addButton("G-Code speichern ...", QDialogButtonBox::ActionRole);
    g_code_->setObjectName("G_Code_speichern");
    fugenbreiten_ = knoepfe->addButton("Fugenbreiten eintragen ...", QDialogButtonBox::ActionRole);
    fugenbreiten_->setObjectName("Fugenbreiten_eintragen");
    QPushButton* schliessen = knoepfe->addButton("Schließen", QDialogButtonBox::RejectRole);
    schliessen->setObjectName("Schliessen");
    // If the values do not pass, the handler returns and the dialog stays open.
    connect(schneiden_, &QPushButton::clicked, this, [this] {
        if (!Werte_lesen())
            return;
        wahl_ = Wahl::Schneiden;
        accept();
    });
    connect(simulieren_, &QPushButton::clicked, this, [this] {
        if (!Werte_lesen())
            return;
        wahl_ = Wahl::Simulieren;
        accept();
    });
    connect(g_code_, &QPushButton::clicked, this, [this] {
        // The pre-heat joins with the kerf file's other settings.
        if (Werte_lesen())
            Kalibrierschnitt_G_Code_Speichern(k_, werte_, k_.z.Konfig.Fuge.Vorheizen);
    });
    // The callback is captured by value and may be empty; then the button only checks the values.
    connect(fugenbreiten_, &QPushButton::clicked, this, [this, fugenbreiten] {
        if (Werte_lesen() && fugenbreiten)
            fugenbreiten();
    });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(form);
    haupt->addWidget(erklaerung);
    haupt->addWidget(skizze_, 1);
    haupt->addWidget(knoepfe);
}

// Checks run in this order: speeds, then depth, then spacing, then the combined check against the
// material. Only the first failure is reported, and werte_ stays untouched until all have passed.
bool Kalibrier_Dialog::Werte_lesen()
{
    std::vector<double> v;
    // Empty parts are skipped, so "40;;60" yields two speeds. An empty field yields no speeds,
    // which is left for Kalibrierschnitt_Fehler to judge.
    for (const QString& teil : geschwindigkeiten_->text().split(';', Qt::SkipEmptyParts)) {
        const auto wert = zahl::Komma_Streng(teil.toStdString());
        if (!wert) {
            k_.bed.Fehlerhinweis("Bitte die Geschwindigkeiten als Zahlen eingeben, mit ; getrennt (etwa 40; 60; 80).");
            geschwindigkeiten_->setFocus();
            return false;
        }
        v.push_back(*wert);
    }
    const auto tiefe = zahl::Komma_Streng(tiefe_->text().toStdString());
    const auto abstand = zahl::Komma_Streng(abstand_->text().toStdString());
    if (!tiefe || !abstand) {
        k_.bed.Fehlerhinweis(!tiefe ? "Bitte eine Zahl für die Schlitztiefe eingeben."
                                    : "Bitte eine Zahl für den Schlitzabstand eingeben.");
        (!tiefe ? tiefe_ : abstand_)->setFocus();
        return false;
    }
    const Kalibrierschnitt gelesen{v, *tiefe, *abstand};
    // The combined check sees the material too, for example the block's size, so values that each
    // parse can still be rejected here.
    if (const auto fehler = Kalibrierschnitt_Fehler(gelesen, k_.z.Konfig.Material)) {
        k_.bed.Fehlerhinweis(*fehler);
        return false;
    }
    werte_ = gelesen;
    return true;
}

bool Kalibrier_Dialog::eventFilter(QObject* objekt, QEvent* ereignis)
{
    return Zahlentaste(objekt, ereignis) || QDialog::eventFilter(objekt, ereignis);
}

Fugenbreiten_Dialog::Fugenbreiten_Dialog(Kontext& k, const std::vector<double>& geschwindigkeiten, QWidget* eigner)
    : QDialog(eigner), k_(k), geschwindigkeiten_(geschwindigkeiten)
{
    setWindowTitle("Fugenbreiten eintragen");
    setMinimumWidth(380);
    auto* erklaerung = new QLabel("Gemessene Breite jedes Schlitzes des Kalibrierschnitts in mm; ein leeres Feld "
                                  "zählt nicht. Mit \"Ok\" folgt die Schnittfuge der Geschwindigkeit.");
    erklaerung->setObjectName("Erklaerung");
    erklaerung->setWordWrap(true);
    auto* form = new QFormLayout;
    // One field per speed, named with its index, so the row order matches geschwindigkeiten_.
    for (size_t i = 0; i < geschwindigkeiten_.size(); ++i) {
        auto* feld = new QLineEdit;
        feld->setObjectName(QString("Fugenbreite(%1)").arg(i));
        Zahlenfeld_einrichten(feld, this);
        breiten_.push_back(feld);
        form->addRow(Q("Breite bei " + zahl::Dialogtext(geschwindigkeiten_[i]) + " mm/min (mm):"), feld);
    }
    auto* knoepfe = new QDialogButtonBox;
    ok_ = Ok_und_Abbrechen(this, knoepfe, "Ok");
    connect(ok_, &QPushButton::clicked, this, &Fugenbreiten_Dialog::Ok_klick);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(erklaerung);
    haupt->addLayout(form);
    haupt->addWidget(knoepfe);
}

// Blank fields are skipped. With speeds 40, 60 and 80 and only the first and last filled in, two
// measuring points are sent.
void Fugenbreiten_Dialog::Ok_klick()
{
    std::vector<Messpunkt> punkte;
    for (size_t i = 0; i < breiten_.size(); ++i) {
        const std::string text = breiten_[i]->text().trimmed().toStdString();
        if (text.empty())
            continue;
        const auto breite = zahl::Komma_Streng(text);
        // Zero is accepted and negative widths are refused, with focus put on the offending field.
        if (!breite || *breite < 0) {
            k_.bed.Fehlerhinweis("Bitte eine Fugenbreite ab 0 mm für " + zahl::Dialogtext(geschwindigkeiten_[i]) +
                                 " mm/min eingeben.");
            breiten_[i]->setFocus();
            return;
        }
        punkte.push_back({geschwindigkeiten_[i], *breite});
    }
    // The dialog closes only when the points were taken; otherwise it stays open with the user's
    // entries intact.
    if (Messpunkte_eintragen(k_, punkte))
        accept();
}

bool Fugenbreiten_Dialog::eventFilter(QObject* objekt, QEvent* ereignis)
{
    return Zahlentaste(objekt, ereignis) || QDialog::eventFilter(objekt, ereignis);
}
