/*
 * Shows a small notice window that is a top-level window of its own and deletes itself when it
 * closes. The constructor disables the given main window and closeEvent enables it again, and that
 * runs whether the window closes through Beenden, Escape or the title bar. A null main window is
 * accepted; then nothing is disabled or enabled.
 */
#include "motion/ui/form_referenzfahren.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Form_Referenzfahren::Form_Referenzfahren(QWidget* hauptfenster)
    : QWidget(nullptr, Qt::Window), hauptfenster_(hauptfenster)
{
    setObjectName("Form_Referenzfahren");
    setWindowTitle("Referenzfahren");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* text = new QLabel("Noch nicht fertig, aber in Arbeit", this);
    QFont schrift = text->font();
    schrift.setPointSizeF(13.5);
    schrift.setBold(true);
    text->setFont(schrift);
    beenden_ = new QPushButton("Beenden", this);
    beenden_->setObjectName("Button_Beenden");
    connect(beenden_, &QPushButton::clicked, this, &QWidget::close);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(text);
    anordnung->addWidget(beenden_, 0, Qt::AlignRight);
    if (hauptfenster_ != nullptr)
        hauptfenster_->setEnabled(false);
}

void Form_Referenzfahren::keyPressEvent(QKeyEvent* ereignis)
{
    // Escape does what "Beenden" does.
    if (ereignis->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

void Form_Referenzfahren::closeEvent(QCloseEvent* ereignis)
{
    if (hauptfenster_ != nullptr)
        hauptfenster_->setEnabled(true);
    ereignis->accept();
}
