/*
 * Checks that the reference-run window disables its parent while shown, re-enables it on each of
 * three ways out (Beenden, close() and Escape), and then deletes itself.
 */
#include "motion/ui/form_referenzfahren.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(Form_Referenzfahren, SperrtHauptfensterBisZumSchliessen)
{
    QWidget haupt;
    haupt.show();
    for (int weg = 0; weg < 3; ++weg) {
        // The QPointer turns null once the form is deleted, which the check after flushing
        // DeferredDelete events relies on.
        QPointer<Form_Referenzfahren> form = new Form_Referenzfahren(&haupt);
        form->show();
        EXPECT_FALSE(haupt.isEnabled());
        const auto texte = form->findChildren<QLabel*>();
        ASSERT_EQ(texte.size(), 1);
        EXPECT_EQ(texte[0]->text(), "Noch nicht fertig, aber in Arbeit");
        EXPECT_TRUE(texte[0]->font().bold());
        EXPECT_EQ(form->Button_Beenden()->text(), "Beenden");
        if (weg == 0) {
            form->Button_Beenden()->click();
        } else if (weg == 1) {
            form->close();
        } else {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(form, &esc);
        }
        EXPECT_TRUE(haupt.isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
}
