#include "config/ui/form_maschinen_material.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/material_dialog.h"
#include "config/ui/fugenmodell_dialog.h"
#include "config/ui/maschinenskizze.h"
#include "config/ui/zahlenfeld.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The layout is given in twips; at the usual 96 dots per inch a pixel is 15.
constexpr int Px(int twips) { return twips / 15; }

// Where Text1(0) .. Text1(4) stand over the sketch, in twips.
constexpr int Feldplatz[5][2] = {{1560, 4620}, {3360, 4620}, {6000, 4320}, {2240, 1680}, {5060, 120}};

// The kerf sits in the open space below the wire, above the block's back
// edge and left of the right carriage's lettering, clear of every dimension
// of the sketch. Fields to
// the left, so a caption that grows with the desktop's font grows away from them.
constexpr int Fuge_x = 4500, Fuge_y = 1380, Fuge_zeile = 360;

// A caption that shows whole, whatever the desktop's font.
QLabel* Beschriftung(const char* text, int x, int y, QWidget* eltern)
{
    auto* l = new QLabel(QString::fromUtf8(text), eltern);
    l->setGeometry(Px(x), Px(y), Px(1500), Px(285));
    l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
    return l;
}

} // namespace

Form_Maschinen_Material::Form_Maschinen_Material(Kontext& k, QWidget* eigner)
    : QDialog(eigner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), k_(k), eigner_(eigner)
{
    setObjectName("Form_Maschinen_Material");
    setWindowTitle("Material und Maschinen Daten");
    // The size is that of the inside: the sketch and the buttons reach
    // down to 5535 twips.
    setFixedSize(Px(10470), Px(5700));

    auto* skizze = new Maschinenskizze(this);
    skizze->setGeometry(Px(120), Px(120), Px(10095), Px(5535));

    auto* hinweis = new QLabel("Alle Maße in mm !", this);
    hinweis->setObjectName("Label1");
    QFont fett = hinweis->font();
    fett.setPointSizeF(9.75);
    fett.setBold(true);
    hinweis->setFont(fett);
    hinweis->setGeometry(Px(4440), Px(720), Px(1935), Px(255));
    // The caption shows whole, whatever the desktop's font.
    hinweis->resize(std::max(hinweis->width(), hinweis->sizeHint().width()), hinweis->height());

    const Materialfelder texte = Material_Dialog_laden(k_.z);
    for (int i = 0; i < 5; ++i) {
        QLineEdit* f = new QLineEdit(QString::fromStdString(texte[i]), this);
        f->setObjectName(QString("Text1(%1)").arg(i));
        f->setGeometry(Px(Feldplatz[i][0]), Px(Feldplatz[i][1]), Px(735), Px(285));
        // The sketch has no labels; the tool tip names what the field holds.
        f->setToolTip(QString::fromUtf8(Materialfeld_Name(i)) + " in mm");
        Zahlenfeld_einrichten(f, this);
        text1_[i] = f;
    }
    // Tab goes round the fields as they stand on the sketch, left to right.
    setTabOrder(text1_[4], text1_[3]);
    setTabOrder(text1_[3], text1_[0]);
    setTabOrder(text1_[0], text1_[1]);
    setTabOrder(text1_[1], text1_[2]);

    const Fugenfelder fuge = Fuge_Dialog_laden(k_.z);
    for (int s = 0; s < 2; ++s) {
        const int y = Fuge_y + s * Fuge_zeile;
        QLineEdit* f = new QLineEdit(QString::fromStdString(fuge.Breite[static_cast<size_t>(s)]), this);
        f->setObjectName(s == 0 ? "Fuge_links" : "Fuge_rechts");
        f->setGeometry(Px(Fuge_x), Px(y), Px(735), Px(285));
        f->setToolTip(QString::fromUtf8(Materialfeld_Name(Fugenfeld_links + s)) +
                      " in mm: die Breite, die der Draht an dieser Blockseite wegschmilzt; 0 = aus");
        Zahlenfeld_einrichten(f, this);
        fuge_[s] = f;
        Beschriftung(Materialfeld_Name(Fugenfeld_links + s), Fuge_x + 795, y, this)
            ->setObjectName(s == 0 ? "Fuge_links_Text" : "Fuge_rechts_Text");
    }
    Beschriftung("Offene Kontur:", Fuge_x, Fuge_y + 2 * Fuge_zeile, this)->setObjectName("Offen_Text");
    offen_ = new QComboBox(this);
    offen_->setObjectName("Offene_Kontur");
    offen_->addItem("links der Schneiderichtung");
    offen_->addItem("rechts der Schneiderichtung");
    offen_->setCurrentIndex(fuge.Offene_Kontur == Fugenseite::Rechts ? 1 : 0);
    offen_->setToolTip("Auf welche Seite der Draht bei einer nicht geschlossenen Kontur um die halbe "
                       "Schnittfuge ausweicht");
    offen_->setGeometry(Px(Fuge_x), Px(Fuge_y + 2 * Fuge_zeile + 300), Px(2850), Px(330));
    offen_->resize(std::max(offen_->width(), offen_->sizeHint().width()), offen_->height());
    // The kerf model and the feed rule have a dialog of their own: a table
    // and a plot need more room than the sketch leaves.
    modellfelder_ = fuge;
    modell_ = new QPushButton("Fugenmodell und Vorschub ...", this);
    modell_->setObjectName("Fugenmodell_Knopf");
    modell_->setGeometry(Px(Fuge_x), Px(Fuge_y + 3 * Fuge_zeile + 360), Px(2850), Px(375));
    modell_->resize(std::max(modell_->width(), modell_->sizeHint().width()), modell_->height());
    connect(modell_, &QPushButton::clicked, this, [this] {
        Fugenmodell_Dialog d(modellfelder_, this);
        if (d.exec() == QDialog::Accepted)
            modellfelder_ = d.Felder();
    });
    setTabOrder(text1_[2], fuge_[0]);
    setTabOrder(fuge_[0], fuge_[1]);
    setTabOrder(fuge_[1], offen_);

    ok_ = new QPushButton("Ok", this);
    ok_->setObjectName("Command2");
    ok_->setGeometry(Px(7560), Px(5040), Px(1215), Px(495));
    abbrechen_ = new QPushButton("Abbrechen", this);
    abbrechen_->setObjectName("Command1");
    abbrechen_->setGeometry(Px(9000), Px(5040), Px(1215), Px(495));
    setTabOrder(offen_, modell_);
    setTabOrder(modell_, ok_);
    setTabOrder(ok_, abbrechen_);
    connect(ok_, &QPushButton::clicked, this, &Form_Maschinen_Material::Ok_klick);
    connect(abbrechen_, &QPushButton::clicked, this, &Form_Maschinen_Material::reject);

    if (eigner_ != nullptr) {
        eigner_->setEnabled(false);
        // Disabling the owner disables its child windows too.
        setEnabled(true);
    }
}

void Form_Maschinen_Material::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    ok_->setFocus();
}

bool Form_Maschinen_Material::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (feld == nullptr)
        return QDialog::eventFilter(objekt, ereignis);
    if (ereignis->type() == QEvent::FocusIn) {
        QMetaObject::invokeMethod(feld, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (ereignis->type() == QEvent::KeyPress) {
        // Enter does nothing here: the filter swallows it.
        const int code = Tastencode(*static_cast<QKeyEvent*>(ereignis));
        if (code >= 0)
            return Gefilterte_Taste_einsetzen(feld, code, zahl::Zifferntaste_filtern(code));
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Form_Maschinen_Material::Ok_klick()
{
    Materialfelder texte;
    for (int i = 0; i < 5; ++i)
        texte[i] = text1_[i]->text().toStdString();
    Fugenfelder fuge = modellfelder_;
    for (int s = 0; s < 2; ++s)
        fuge.Breite[static_cast<size_t>(s)] = fuge_[s]->text().toStdString();
    fuge.Offene_Kontur = offen_->currentIndex() == 1 ? Fugenseite::Rechts : Fugenseite::Links;
    const Dialogausgang aus = Material_Ok(k_, texte, fuge);
    if (aus.Schliessen) {
        close();
    } else if (aus.Feld >= 0) {
        // The kerf model's own fields: its button.
        if (aus.Feld >= Fugenfeld_Messpunkte) {
            modell_->setFocus();
            return;
        }
        QLineEdit* feld = aus.Feld < Materialfeldzahl ? text1_[aus.Feld] : fuge_[aus.Feld - Fugenfeld_links];
        feld->setFocus();
        feld->selectAll();
    }
}

void Form_Maschinen_Material::reject()
{
    close();
}

void Form_Maschinen_Material::closeEvent(QCloseEvent* ereignis)
{
    Material_Dialog_schliessen();
    ereignis->accept();
}

void Form_Maschinen_Material::Material_Dialog_schliessen()
{
    if (geschlossen_)
        return;
    geschlossen_ = true;
    if (eigner_ != nullptr)
        eigner_->setEnabled(true);
    ::Material_Dialog_schliessen(k_);
    hide();
    deleteLater();
    if (nach_schliessen)
        nach_schliessen();
}
