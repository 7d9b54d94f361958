#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

// A key typed into a widget, as the keyboard delivers it.
inline void Tippen(QWidget* w, int taste, const QString& text = {})
{
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, text);
    QApplication::sendEvent(w, &los);
}

inline void Zeichen_tippen(QWidget* w, const QString& zeichen)
{
    for (QChar c : zeichen)
        Tippen(w, c.toUpper().unicode(), QString(c));
}

// A field emptied and typed into anew.
inline void Neu_tippen(QLineEdit* feld, const QString& text)
{
    feld->clear();
    Zeichen_tippen(feld, text);
}

// Every control lies inside its parent, shows its caption whole, and
// covers none of its siblings (`ausser`: a backdrop meant to lie under them).
inline void Nichts_verdeckt(QWidget* fenster, const std::set<QString>& ausser = {})
{
    const auto kinder = fenster->findChildren<QWidget*>();
    for (QWidget* w : kinder) {
        // A combo box's list lives in a popup window of its own.
        if (w->isWindow() || w->window() != fenster || w->isHidden() || ausser.count(w->objectName()))
            continue;
        const QString name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        }
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name.toStdString();
        for (QWidget* v : kinder) {
            if (v != w && v->parentWidget() == w->parentWidget() && !v->isHidden() && !v->isWindow() &&
                !ausser.count(v->objectName()) && w < v) {
                EXPECT_FALSE(w->geometry().intersects(v->geometry()))
                    << name.toStdString() << " / " << v->objectName().toStdString();
            }
        }
    }
}
