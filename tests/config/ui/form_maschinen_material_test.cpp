/*
 * Tests the material and machine dialog as a window over an owner widget: its fixed layout, its
 * key filter, each way of leaving it, and how a refused field takes the focus. Each test gets a
 * test bench, a shown owner and a new dialog, and counts the dialog's closings through its
 * nach_schliessen callback. Answers to the dialog's question are queued in p.bed.antworten before
 * Ok is clicked, and every message shown lands in p.bed.meldungen. The dialog is held by a
 * QPointer, so a test can see whether closing really discarded it.
 */
#include "config/ui/form_maschinen_material.h"

#include "config/maschinendaten.h"
#include "support/pruefstand.h"
#include "dialogpruefung.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

using Antwort = Bedienung::Antwort;

// The dialog over an owner window, with the count of its closings.
struct Materialfenster : ::testing::Test {
    QWidget eigner;
    Pruefstand p;
    // QPointer goes null once the dialog is destroyed, so TearDown's delete does nothing for a
    // dialog that has already been discarded.
    QPointer<Form_Maschinen_Material> d;
    int geschlossen = 0;

    void SetUp() override
    {
        eigner.resize(1000, 800);
        eigner.show();
        d = new Form_Maschinen_Material(p.k, &eigner);
        d->nach_schliessen = [this] { ++geschlossen; };
        d->show();
    }
    void TearDown() override { delete d; }

    // Runs the pending deferred deletions first, so a dialog scheduled for deletion is really gone
    // before the pointer is checked.
    bool Fort()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return d.isNull();
    }
};

} // namespace

TEST_F(Materialfenster, AufbauWieVorgesehen)
{
    EXPECT_EQ(d->windowTitle(), "Material und Maschinen Daten");
    EXPECT_EQ(d->size(), QSize(698, 380));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_FALSE(d->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    const QLabel* hinweis = d->findChild<QLabel*>("Label1");
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->text(), "Alle Maße in mm !");
    EXPECT_TRUE(hinweis->font().bold());
    EXPECT_EQ(hinweis->font().pointSizeF(), 9.75);
    EXPECT_EQ(d->findChild<QWidget*>("Image1")->geometry(), QRect(8, 8, 673, 369));
    // Text1(0) .. Text1(4) at their places over the sketch, in pixels of 15 twips.
    const QRect plaetze[] = {{104, 308, 49, 19}, {224, 308, 49, 19}, {400, 288, 49, 19}, {149, 112, 49, 19},
                             {337, 8, 49, 19}};
    const char* texte[] = {"50", "500", "1000", "50", "600"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d->Feld(i)->geometry(), plaetze[i]) << i;
        EXPECT_EQ(d->Feld(i)->text(), texte[i]) << i;
        EXPECT_EQ(d->Feld(i)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter) << i;
    }
    EXPECT_EQ(d->Ok()->text(), "Ok");
    EXPECT_EQ(d->Ok()->geometry(), QRect(504, 336, 81, 33));
    EXPECT_EQ(d->Abbrechen()->text(), "Abbrechen");
    EXPECT_EQ(d->Abbrechen()->geometry(), QRect(600, 336, 81, 33));
    EXPECT_EQ(d->focusWidget(), d->Ok());
    // While the dialog is open its owner stays disabled; the exit test checks that every way out
    // enables the owner again.
    EXPECT_FALSE(eigner.isEnabled());
    EXPECT_TRUE(d->isEnabled());
    // Image1 is the backdrop sketch and is meant to lie under the fields, so it is left out of the
    // overlap check.
    Nichts_verdeckt(d, {"Image1"});
}

// Entering a field selects its text; keys pass the filter, Enter does
// nothing (no question, the dialog stays).
TEST_F(Materialfenster, TastenfilterUndMarkieren)
{
    QLineEdit* f = d->Feld(0);
    QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f, &hinein);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->selectedText(), "50");
    // Traced: the typed 1 replaces the selected "50", the point becomes a comma, the a is dropped
    // and the 5 is kept, giving "1,5". Return adds nothing, then x is dropped while the minus and
    // the comma pass, giving "1,5-,".
    Zeichen_tippen(f, "1.a5");
    Tippen(f, Qt::Key_Return);
    Zeichen_tippen(f, "x-,");
    EXPECT_EQ(f->text(), "1,5-,");
    EXPECT_TRUE(p.bed.meldungen.empty());
    EXPECT_TRUE(d->isVisible());
}

// However the dialog is left, it closes once: the owner enabled again, the
// contour view redrawn, the dialog discarded. Cancel leaves it open.
TEST_F(Materialfenster, JederWegHinausEinmal)
{
    const std::pair<const char*, std::function<void(Materialfenster&)>> wege[] = {
        {"Abbrechen", [](Materialfenster& t) { t.d->Abbrechen()->click(); }},
        {"Escape", [](Materialfenster& t) { Tippen(t.d, Qt::Key_Escape); }},
        {"Fenster geschlossen", [](Materialfenster& t) { t.d->close(); }},
        {"Ok, Nein", [](Materialfenster& t) {
             t.p.bed.antworten = {Antwort::Nein};
             t.d->Ok()->click();
         }},
        {"Ok, Ja", [](Materialfenster& t) {
             t.p.bed.antworten = {Antwort::Ja};
             t.d->Ok()->click();
         }},
    };
    bool erster = true;
    for (const auto& [name, weg] : wege) {
        SCOPED_TRACE(name);
        // The first pass uses the fixture's own dialog. Every later pass needs a fresh one,
        // because the previous pass discarded it.
        if (!erster)
            SetUp();
        erster = false;
        geschlossen = 0;
        p.anz.bilder = 0;
        // Before the exit under test, Cancel at the question must leave everything as it was: the
        // dialog visible, the owner disabled and nothing redrawn.
        p.bed.antworten = {Antwort::Abbrechen};
        d->Ok()->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(eigner.isEnabled());
        EXPECT_EQ(p.anz.bilder, 0);

        weg(*this);
        EXPECT_TRUE(eigner.isEnabled());
        EXPECT_EQ(geschlossen, 1);
        EXPECT_EQ(p.anz.bilder, 1);
        // True only once the dialog object has been deleted, not merely hidden.
        EXPECT_TRUE(Fort());
    }
}

// A refused field keeps the dialog open and gets the focus.
TEST_F(Materialfenster, AbgelehntesFeldBekommtDenFokus)
{
    // 40000 is over the upper limit of 10000. The first message is the question and the second is
    // the refusal, and the stored value stays at its default of 600.
    d->Feld(4)->setText("40000");
    p.bed.antworten = {Antwort::Ja};
    d->Ok()->click();
    ASSERT_EQ(p.bed.meldungen.size(), 2u);
    EXPECT_EQ(p.bed.meldungen[1].text, "Schlittenabstand: bitte eine ganze Zahl von 1 bis 10000 eingeben.");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->focusWidget(), d->Feld(4));
    EXPECT_EQ(d->Feld(4)->selectedText(), "40000");
    EXPECT_EQ(geschlossen, 0);
    EXPECT_EQ(p.z.Konfig.Material.Schlittenabstand, 600);
}

// The kerf: its fields filter keys as the others do, Yes takes them and the
// side of open contours over; a negative width is refused and gets the focus.
TEST_F(Materialfenster, SchnittfugeEingebenUndUebernehmen)
{
    EXPECT_EQ(d->Fugenfeld(0)->text(), "0");
    EXPECT_EQ(d->Fugenfeld(1)->text(), "0");
    EXPECT_EQ(d->Offene_Kontur()->currentText(), "links der Schneiderichtung");

    // A negative width is refused at the question's Yes, before anything is stored.
    d->Fugenfeld(0)->setText("-1");
    p.bed.antworten = {Antwort::Ja};
    d->Ok()->click();
    ASSERT_EQ(p.bed.meldungen.size(), 2u);
    EXPECT_EQ(p.bed.meldungen[1].text, "Schnittfuge links: bitte eine Zahl von 0 bis 1000 eingeben.");
    EXPECT_EQ(d->focusWidget(), d->Fugenfeld(0));

    d->Fugenfeld(0)->clear();
    Zeichen_tippen(d->Fugenfeld(0), "0.8");
    d->Fugenfeld(1)->clear();
    // The x is filtered out, so the field reads "1,2".
    Zeichen_tippen(d->Fugenfeld(1), "1,2x");
    EXPECT_EQ(d->Fugenfeld(0)->text(), "0,8");
    EXPECT_EQ(d->Fugenfeld(1)->text(), "1,2");
    // Index 1 is the right side, which is stored as Fugenseite::Rechts.
    d->Offene_Kontur()->setCurrentIndex(1);
    p.bed.antworten = {Antwort::Ja};
    d->Ok()->click();
    EXPECT_TRUE(Fort());
    EXPECT_EQ(p.z.Konfig.Fuge, (Schnittfuge{{0.8, 1.2}, Fugenseite::Rechts}));
}
