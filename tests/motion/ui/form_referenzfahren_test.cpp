#include "motion/ui/form_referenzfahren.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(Form_Referenzfahren, SperrtHauptfensterBisZumSchliessen)
{
    QWidget haupt;
    haupt.show();
    for (bool per_knopf : {true, false}) {
        QPointer<Form_Referenzfahren> form = new Form_Referenzfahren(&haupt);
        form->show();
        EXPECT_FALSE(haupt.isEnabled());
        const auto texte = form->findChildren<QLabel*>();
        ASSERT_EQ(texte.size(), 1);
        EXPECT_EQ(texte[0]->text(), "Noch nicht fertig, aber in Arbeit");
        EXPECT_TRUE(texte[0]->font().bold());
        EXPECT_EQ(form->Button_Beenden()->text(), "Beenden");
        if (per_knopf)
            form->Button_Beenden()->click();
        else
            form->close();
        EXPECT_TRUE(haupt.isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
}
