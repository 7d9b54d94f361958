/*
 * Turns Qt events on the contour view into calls on the shared context. Mouse presses, moves and
 * releases are converted from widget pixels into drawing units and passed to Maus_gedrueckt,
 * Maus_bewegt and Maus_losgelassen, and wheel notches become zoom steps about the pointer.
 * Painting copies the composed image, then draws the cross-hair and, when shown, the rotation
 * cross from the view state. Until Verbinden sets the context, the view only paints its image and
 * converts at 15 units per pixel. Dropped files go to bei_ablage, and nach_maus runs after each
 * handled press, move or release and after a wheel turn that zoomed.
 */
#include "mainwindow/ui/konturansicht.h"

#include "base/kontext.h"
#include "mainwindow/ansichtsfenster.h"
#include "contour/abgelegte_datei.h"
#include "mainwindow/punktwahl.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QUrl>

namespace {

// The button that changed: right gives 2, left 1, any other button 0.
int Taste(Qt::MouseButton b) { return b == Qt::RightButton ? 2 : b == Qt::LeftButton ? 1 : 0; }

// The buttons held, as a sum of left 1 and right 2, so both together give 3; middle and extra
// buttons count for nothing.
int Tasten(Qt::MouseButtons b) { return (b & Qt::LeftButton ? 1 : 0) + (b & Qt::RightButton ? 2 : 0); }

} // namespace

Konturansicht::Konturansicht(QWidget* eltern) : QWidget(eltern)
{
    setObjectName("Picture1");
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAcceptDrops(true);
    // Any change to the image schedules a repaint of the widget.
    bild_.bei_aenderung = [this] { update(); };
}

namespace {

// The first local file of the drag that the view takes, or an empty text.
std::string Ablegbar(const QMimeData* daten)
{
    // Null mime data or a drag without URLs yields the empty text, which the callers read as
    // "nothing to take".
    if (daten == nullptr || !daten->hasUrls())
        return {};
    for (const QUrl& url : daten->urls()) {
        const std::string pfad = url.toLocalFile().toStdString();
        // Remote URLs and files that Ablegbare_Datei refuses are skipped, so a later acceptable
        // file in the same drag is still found.
        if (url.isLocalFile() && Ablegbare_Datei(pfad))
            return pfad;
    }
    return {};
}

} // namespace

void Konturansicht::dragEnterEvent(QDragEnterEvent* ereignis)
{
    // Only an accepted enter lets Qt deliver the drop.
    if (!Ablegbar(ereignis->mimeData()).empty())
        ereignis->acceptProposedAction();
}

void Konturansicht::dropEvent(QDropEvent* ereignis)
{
    const std::string pfad = Ablegbar(ereignis->mimeData());
    if (pfad.empty())
        return;
    ereignis->acceptProposedAction();
    if (bei_ablage)
        bei_ablage(pfad);
}

double Konturansicht::Einheit_X(double px) const
{
    // Unconnected, a pixel is 15 units, so px 10 gives 150.
    if (k_ == nullptr)
        return px * 15;
    const Ansichtzustand::Fenster f = Sichtbares_Fenster(k_->z.Ansicht);
    // With the window's left edge at 1000 and 2 units per pixel, px 50 gives 1100.
    return f.links + px * bild_.Einheiten_je_pixel();
}

double Konturansicht::Einheit_Y(double py) const
{
    if (k_ == nullptr)
        return py * 15;
    const Ansichtzustand::Fenster f = Sichtbares_Fenster(k_->z.Ansicht);
    return f.oben + py * bild_.Einheiten_je_pixel();
}

void Konturansicht::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, bild_.Zusammengesetzt());
    if (k_ == nullptr)
        return;
    // The cross-hair lies over the picture and never touches the image, so
    // following the mouse costs no redraw.
    const Ansichtzustand& a = k_->z.Ansicht;
    const Ansichtzustand::Fenster f = Sichtbares_Fenster(a);
    const double s = bild_.Einheiten_je_pixel();
    // The inverse of Einheit_X and Einheit_Y, truncated to whole pixels.
    const int x = static_cast<int>((a.Fadenkreuz_X - f.links) / s);
    const int y = static_cast<int>((a.Fadenkreuz_Y - f.oben) / s);
    p.setPen(QColor(0, 0, 0));
    p.drawLine(x, 0, x, height());
    p.drawLine(0, y, width(), y);
    if (a.Drehkreuz_sichtbar) {
        // The rotation centre: two lines of 240 units crossing at it.
        const double mx = (a.Drehkreuz_X - f.links) / s, my = (a.Drehkreuz_Y - f.oben) / s, h = 120 / s;
        p.drawLine(QPointF(mx - h, my), QPointF(mx + h, my));
        p.drawLine(QPointF(mx, my - h), QPointF(mx, my + h));
    }
}

void Konturansicht::mousePressEvent(QMouseEvent* e)
{
    // While unconnected or locked, the click is dropped and nach_maus is not called.
    if (k_ == nullptr || k_->z.Ansicht.Ansicht_gesperrt)
        return;
    Maus_gedrueckt(*k_, Taste(e->button()), static_cast<float>(Einheit_X(e->position().x())),
                   static_cast<float>(Einheit_Y(e->position().y())));
    if (nach_maus)
        nach_maus();
}

void Konturansicht::mouseMoveEvent(QMouseEvent* e)
{
    if (k_ == nullptr || k_->z.Ansicht.Ansicht_gesperrt)
        return;
    Maus_bewegt(*k_, Tasten(e->buttons()), static_cast<float>(Einheit_X(e->position().x())),
                static_cast<float>(Einheit_Y(e->position().y())));
    // Repaints so that the cross-hair is drawn from the state after the move.
    update();
    if (nach_maus)
        nach_maus();
}

void Konturansicht::mouseReleaseEvent(QMouseEvent* e)
{
    if (k_ == nullptr || k_->z.Ansicht.Ansicht_gesperrt)
        return;
    Maus_losgelassen(*k_, Taste(e->button()), static_cast<float>(Einheit_X(e->position().x())),
                     static_cast<float>(Einheit_Y(e->position().y())));
    if (nach_maus)
        nach_maus();
}

// One notch of the wheel is one zoom step about the pointer: forward in,
// backward out. The view does not move while a job runs, as the zoom
// commands do not.
void Konturansicht::wheelEvent(QWheelEvent* e)
{
    // Accepted even when ignored, so the wheel does not go on to the parent widget.
    e->accept();
    if (k_ == nullptr || k_->z.Ansicht.Ansicht_gesperrt || Maschine_beschaeftigt(k_->z))
        return;
    // One notch is 120 in angleDelta; fine-grained wheels send less. Three steps of 50 sum to 150:
    // one zoom in, 30 carried over.
    rad_rest_ += e->angleDelta().y();
    const double x = Einheit_X(e->position().x()), y = Einheit_Y(e->position().y());
    bool gezoomt = false;
    for (; rad_rest_ >= 120; rad_rest_ -= 120, gezoomt = true)
        Zoom_plus_bei(*k_, x, y);
    for (; rad_rest_ <= -120; rad_rest_ += 120, gezoomt = true)
        Zoom_minus_bei(*k_, x, y);
    // Turns short of a notch only add to the remainder and call nothing.
    if (gezoomt && nach_maus)
        nach_maus();
}
