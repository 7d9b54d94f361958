#pragma once
#include <QWidget>

// "Image1" of the material dialog: the machine in perspective, the five
// dimensions the dialog's fields edit marked with arrows where the fields
// stand over it. Drawn on an 870 x 505 artwork and stretched to the widget.
class Maschinenskizze final : public QWidget {
public:
    explicit Maschinenskizze(QWidget* eltern);

    static constexpr int Breite = 870, Hoehe = 505;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
};
