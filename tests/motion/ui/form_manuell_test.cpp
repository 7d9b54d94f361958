/*
 * Tests the jog window opened from the main window's menu, driving it through the shared
 * Pruefstand so that clicks, typed keys and timer ticks show up in the step counters, the wire
 * flag and port register 890. The fixture connects the main window to the bench before showing it
 * and triggers the "manuell_schneiden" action, so each test starts with one visible window. The
 * tests check captions and starting options, that the right side is enabled only in "einzeln
 * fahren", wire switching and each way of closing, and which focused controls pass the jog keys on
 * to the window.
 */
#include "motion/ui/form_manuell.h"

#include "mainwindow/ui/hauptprog.h"
#include "motion/manuell.h"
#include "support/pruefstand.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The main window with the jog window opened from its menu.
struct Manuellfenster : ::testing::Test {
    Hauptprog fenster;
    // The bench gets the main window and its drawing; SetUp connects the window to p.k before the
    // menu action, so the jog window works on p.z and p.port.
    Pruefstand p{&fenster, &fenster.Zeichnung()};
    // Set in SetUp; the ASSERT there stops a test before it dereferences a null window.
    Form_manuell* form = nullptr;

    void SetUp() override
    {
        fenster.Verbinden(p.k);
        fenster.show();
        fenster.Aktion("manuell_schneiden")->trigger();
        form = fenster.Manuellfenster();
        ASSERT_NE(form, nullptr);
    }

    // A key typed where `ziel` has the focus; the window sees it only when
    // the control leaves it alone.
    static void Tippen(QWidget* ziel, QChar zeichen, int taste)
    {
        ziel->setFocus();
        // Sent straight to the target, so that widget gets the key first; Qt passes an ignored key
        // event on to the parent, which is how the window's jog keys are reached.
        QKeyEvent e(QEvent::KeyPress, taste, Qt::NoModifier, QString(zeichen));
        QApplication::sendEvent(ziel, &e);
    }
    // Letter key codes are consecutive in Qt, so 's' gives Qt::Key_A + 18, which is Qt::Key_S.
    static void Tippen(QWidget* ziel, char buchstabe) { Tippen(ziel, QChar(buchstabe), Qt::Key_A + (buchstabe - 'a')); }

    // Step counter of XL; one 's' jog in these tests adds 160 to it.
    double XL() const { return p.z.Bewegung.Schrittzaehler[Achse::XL]; }
};

} // namespace

TEST_F(Manuellfenster, CaptionsUndAnfangszustand)
{
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->windowTitle(), "Manuell Verfahren");
    EXPECT_TRUE(form->property("kelvaro_form").toBool());
    EXPECT_EQ(fenster.Aktion("manuell_schneiden")->text(), "Manuell schneiden");

    // Object names paired with their exact captions, including the double space in Command4's
    // text.
    const std::pair<const char*, const char*> knoepfe[] = {
        {"Command1", "-X rechts (J)"},  {"Command2", "+X rechts (K)"}, {"Command3", "-Y rechts (M)"},
        {"Command4", "+Y rechts  (I)"}, {"Command5", "-X links (A)"},  {"Command6", "+X links (S)"},
        {"Command7", "+Y links (W)"},   {"Command8", "-Y links (Y)"},  {"Command9", "Schneidedraht Ein"},
        {"Command10", "&Beenden"},      {"Command11", "Verfahren"},    {"Command12", "Nullpunkt setzen"},
    };
    for (const auto& [name, text] : knoepfe) {
        ASSERT_NE(form->Knopf(name), nullptr) << name;
        EXPECT_EQ(form->Knopf(name)->text(), text);
    }
    const char* optionen[] = {"parallel fahren", "einzeln fahren", "Positionieren", "Schneiden"};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(form->Option(n)->text(), optionen[n - 1]);
    EXPECT_EQ(form->Rahmen("Positionen")->title(), "Positionen");
    EXPECT_EQ(form->Rahmen("linke_Seite")->title(), "linke Seite");
    EXPECT_EQ(form->Rahmen("rechte_Seite")->title(), "rechte Seite");
    EXPECT_EQ(form->Zeitgeber().interval(), 500);

    // Both carriages together at the positioning feed: the right side is
    // disabled until "einzeln fahren".
    EXPECT_TRUE(form->Option(1)->isChecked());
    EXPECT_TRUE(form->Option(3)->isChecked());
    // Checks the frame, both right fields and two right buttons together, so enabling only part of
    // the right side fails.
    auto rechts_aktiv = [this] {
        return form->Rahmen("rechte_Seite")->isEnabled() && form->Feld(2)->isEnabled() &&
               form->Feld(3)->isEnabled() && form->Knopf("Command1")->isEnabled() && form->Knopf("Command4")->isEnabled();
    };
    EXPECT_FALSE(form->Rahmen("rechte_Seite")->isEnabled());
    EXPECT_FALSE(form->Feld(2)->isEnabled());
    EXPECT_FALSE(form->Knopf("Command3")->isEnabled());
    // Option 2 is "einzeln fahren"; option 1 switches back and disables the right side again.
    form->Option(2)->click();
    EXPECT_TRUE(rechts_aktiv());
    form->Option(1)->click();
    EXPECT_FALSE(form->Rahmen("rechte_Seite")->isEnabled());
    EXPECT_FALSE(form->Feld(3)->isEnabled());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->Feld(i)->text(), "0");

    // The timer runs once the window is active, and fills the positions.
    Manuell_aktiviert(p.k);
    // Spiegeln is called after each state change and before any widget is read.
    form->Spiegeln();
    EXPECT_TRUE(form->Zeitgeber().isActive());
    // Command6 is "+X links (S)"; in "parallel fahren" XR moves with XL, so after one timer tick
    // both positions read 1.
    form->Knopf("Command6")->click();
    Manuell_Zeitgeber(p.k);
    form->Spiegeln();
    EXPECT_EQ(form->Position(Achse::XL)->text(), "1");
    EXPECT_EQ(form->Position(Achse::XR)->text(), "1");
    EXPECT_EQ(form->Position(Achse::YL)->text(), "0");
    EXPECT_EQ(form->findChild<QLabel*>("Label19"), form->Position(Achse::XL));

    // One window at a time: the menu again brings the same one forward
    // without loading it afresh.
    form->Option(2)->click();
    fenster.Aktion("manuell_schneiden")->trigger();
    EXPECT_EQ(fenster.Manuellfenster(), form);
    EXPECT_FALSE(p.z.Bewegung.Parallel_fahren);
    EXPECT_EQ(fenster.findChildren<Form_manuell*>().size(), 1);
    EXPECT_EQ(fenster.Aktion("manuell_schneiden")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
}

TEST_F(Manuellfenster, DrahtknopfUndSchliessen)
{
    QPushButton* draht = form->Knopf("Command9");
    EXPECT_TRUE(draht->styleSheet().contains("#00ff00"));
    draht->click();  // "Positionieren": the wire stays off
    EXPECT_EQ(draht->text(), "Schneidedrat Ein");
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    // Option 4 is "Schneiden"; only there does the click switch the wire on, shown by register 890
    // reading 1.
    form->Option(4)->click();
    draht->click();
    EXPECT_EQ(draht->text(), "Schneidedrat Aus");
    // White bold on deep red: readable, unlike black on bright red.
    EXPECT_TRUE(draht->styleSheet().contains("background-color: #c00000; color: white"));
    EXPECT_EQ(p.port.Register(890), 1);

    // Beenden hides the window, switches the wire off both in the state and in register 890, and
    // stops the timer.
    form->Knopf("Command10")->click();  // "&Beenden"
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(p.z.Port.Draht_an, 0);
    EXPECT_EQ(p.port.Register(890), 0);
    EXPECT_FALSE(form->Zeitgeber().isActive());

    // Opened again: loaded afresh. Closing the main window closes it, and
    // the wire it switched on goes off.
    fenster.Aktion("manuell_schneiden")->trigger();
    EXPECT_TRUE(form->isVisible());
    // Options and wire caption back at their starting values show that reopening after Beenden
    // loads the window afresh.
    EXPECT_TRUE(form->Option(3)->isChecked());
    EXPECT_EQ(draht->text(), "Schneidedraht Ein");
    form->Option(4)->click();
    draht->click();
    EXPECT_EQ(p.port.Register(890), 1);
    // Escape is "&Beenden", wherever the focus is.
    form->Feld(0)->setFocus();
    // Escape goes to a line edit, yet still closes the window and switches the wire off.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form->Feld(0), &esc);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(p.port.Register(890), 0);
    fenster.Aktion("manuell_schneiden")->trigger();
    form->Option(4)->click();
    draht->click();
    EXPECT_EQ(p.port.Register(890), 1);
    fenster.close();
    // Lets the close of the main window reach the jog window before the checks.
    QCoreApplication::processEvents();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(p.port.Register(890), 0);
}

TEST_F(Manuellfenster, TastenNurWoSieWirken)
{
    struct Fall {
        QWidget* ziel;
        bool faehrt;
    };
    // Buttons and options pass 's' on, so XL moves by 160; the line edits, Command5 and Command10
    // keep it, so XL stays.
    const Fall faelle[] = {
        {form->Knopf("Command11"), true}, {form->Knopf("Command12"), true}, {form->Knopf("Command9"), true},
        {form->Option(1), true},          {form->Option(2), true},          {form->Option(3), true},
        {form->Option(4), true},          {form->Feld(0), false},           {form->Feld(1), false},
        {form->Knopf("Command5"), false}, {form->Knopf("Command10"), false},
    };
    for (const Fall& f : faelle) {
        const double vorher = XL();
        Tippen(f.ziel, 's');
        EXPECT_EQ(XL() - vorher, f.faehrt ? 160 : 0) << f.ziel->objectName().toStdString();
        EXPECT_TRUE(form->isVisible());
    }
    // The 's' typed into the fields was dropped by the key filter rather than entered as text.
    EXPECT_EQ(form->Feld(0)->text(), "0");
    EXPECT_EQ(form->Feld(1)->text(), "0");

    // Typed into a field: the key filter, Enter on to "Verfahren", Enter
    // there moves; the focus goes to the window, where the jog keys act.
    form->Option(1)->click();
    QLineEdit* x = form->Feld(0);
    x->setFocus();
    x->selectAll();
    // Typed over the selection: the period becomes a comma and the letter is dropped, leaving
    // "1,5".
    for (QChar c : QString("1.5a")) {
        const int taste = c == '.' ? Qt::Key_Period : c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A;
        Tippen(x, c, taste);
    }
    EXPECT_EQ(x->text(), "1,5");
    // Editing keys are no characters: Delete deletes.
    x->setCursorPosition(0);
    // Delete carries text (127) but is let through as an editing key; at position 0 it removes the
    // "1".
    Tippen(x, QChar(127), Qt::Key_Delete);
    EXPECT_EQ(x->text(), ",5");
    Tippen(x, QChar('1'), Qt::Key_1);
    EXPECT_EQ(x->text(), "1,5");
    const double vorher = XL();
    // Return in the field only moves the focus on to Verfahren; nothing moves yet.
    Tippen(x, QChar('\r'), Qt::Key_Return);
    EXPECT_EQ(XL(), vorher);
    QWidget* verfahren = form->Knopf("Command11");
    EXPECT_EQ(form->focusWidget(), verfahren);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(verfahren, &enter);
    // 1,5 read as the distance gives 240 = 1.5 × 160 steps, and in parallel mode XR reaches the
    // same count.
    EXPECT_EQ(XL() - vorher, 240);
    EXPECT_EQ(p.z.Bewegung.Schrittzaehler[Achse::XR], XL());
    EXPECT_EQ(x->text(), "0");
    // After moving, the field is reset to "0" and the focus is on the window itself, so the next
    // 's' jogs.
    EXPECT_EQ(form->focusWidget(), form);
    const double nach_verfahren = XL();
    QKeyEvent s(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
    QApplication::sendEvent(form->focusWidget(), &s);
    EXPECT_EQ(XL() - nach_verfahren, 160);
    EXPECT_EQ(x->text(), "0");
}
