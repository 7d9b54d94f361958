#pragma once
#include "base/ui/bildflaeche.h"

#include <QWidget>

#include <functional>
#include <string>

struct Kontext;

// The picture area of the main window ("Picture1"): shows the persistent
// image with the cross-hair on top and hands the mouse to the point
// procedures in drawing units.
class Konturansicht final : public QWidget {
    Q_OBJECT
public:
    explicit Konturansicht(QWidget* eltern);
    void Verbinden(Kontext& k) { k_ = &k; }
    Bildflaeche& Flaeche() { return bild_; }

    // Drawing units of a position in the widget, through the view window.
    double Einheit_X(double px) const;
    double Einheit_Y(double py) const;

    // Called after each mouse event has been handled.
    std::function<void()> nach_maus;
    // Called with a plot, airfoil or drawing file dropped onto the view.
    std::function<void(const std::string& pfad)> bei_ablage;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void wheelEvent(QWheelEvent* ereignis) override;
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;

private:
    int rad_rest_ = 0;  // wheel turn short of a notch (fine-grained wheels, touch pads)
    Kontext* k_ = nullptr;
    Bildflaeche bild_;
};
