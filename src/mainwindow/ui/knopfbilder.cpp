#include "mainwindow/ui/knopfbilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

// Every picture is drawn on a grid of 37 by 37 units, one unit a pixel at the
// button's size; larger pictures scale the same drawing.
constexpr double Raster = 37.0;

// The colours of the contour view: green for the left side, red for the
// right one and for a contour's start point, blue for the marks, cyan for the
// current point; black outlines, the block face white. Blue arrows show what
// a command does.
const QColor Schwarz(25, 25, 25);
const QColor Grau(150, 150, 150);
const QColor Hellgrau(215, 215, 215);
const QColor Gruen(0, 160, 0);
const QColor Rot(215, 20, 20);
const QColor Blau(0, 80, 215);
const QColor Cyan(0, 200, 225);
const QColor Glas(220, 238, 255);

QPen Stift(const QColor& farbe, double breite, Qt::PenStyle art = Qt::SolidLine)
{
    QPen stift(farbe, breite, art, Qt::RoundCap, Qt::RoundJoin);
    return stift;
}

// A wing profile filling the rectangle, nose to the left (or to the right
// when `gespiegelt`). The path starts at the trailing edge and runs over the
// upper side to the nose, as a contour imported from a plot file usually does.
QPainterPath Profil(const QRectF& r, bool gespiegelt = false)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath pfad;
    pfad.moveTo(x + w, y + 0.85 * h);
    pfad.cubicTo(x + 0.7 * w, y + 0.3 * h, x + 0.5 * w, y, x + 0.28 * w, y);
    pfad.cubicTo(x + 0.1 * w, y, x, y + 0.25 * h, x, y + 0.6 * h);
    pfad.cubicTo(x, y + 0.9 * h, x + 0.08 * w, y + h, x + 0.25 * w, y + h);
    pfad.cubicTo(x + 0.5 * w, y + h, x + 0.8 * w, y + 0.95 * h, x + w, y + 0.85 * h);
    pfad.closeSubpath();
    if (!gespiegelt)
        return pfad;
    QTransform spiegel;
    spiegel.translate(2 * x + w, 0);
    spiegel.scale(-1, 1);
    return spiegel.map(pfad);
}

// A filled arrow head with its tip at `spitze`, pointing away from `von`.
void Pfeilspitze(QPainter& p, QPointF spitze, QPointF von, const QColor& farbe, double laenge = 6.5,
                 double breite = 7.0)
{
    const QPointF d = spitze - von;
    const double l = std::hypot(d.x(), d.y());
    if (l <= 0)
        return;
    const QPointF e = d / l;
    const QPointF n(-e.y(), e.x());
    const QPointF basis = spitze - e * laenge;
    const QPointF ecken[3] = {spitze, basis + n * (breite / 2), basis - n * (breite / 2)};
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawPolygon(ecken, 3);
    p.restore();
}

// A straight arrow from `a` to `b`; the line stops where the head begins.
void Pfeil(QPainter& p, QPointF a, QPointF b, const QColor& farbe, double breite = 2.5)
{
    const QPointF d = b - a;
    const double l = std::hypot(d.x(), d.y());
    p.save();
    p.setPen(Stift(farbe, breite, Qt::SolidLine));
    p.drawLine(a, b - d / l * 4.0);
    p.restore();
    Pfeilspitze(p, b, a, farbe);
}

// A square point mark as the contour view draws it, with a dark rim so that
// it also stands out on white.
void Punktmarke(QPainter& p, QPointF mitte, const QColor& farbe, double kante = 5.0)
{
    p.save();
    p.setPen(Stift(Schwarz, 1.0));
    p.setBrush(farbe);
    p.drawRect(QRectF(mitte.x() - kante / 2, mitte.y() - kante / 2, kante, kante));
    p.restore();
}

// The magnifier of the three zoom pictures: lens, rim and handle.
void Lupe(QPainter& p, QPointF mitte, double radius, const QColor& glas)
{
    const double s = std::numbers::sqrt2 / 2;
    p.save();
    p.setPen(Stift(Schwarz, 5.0));
    p.drawLine(mitte + QPointF(radius * s + 1.5, radius * s + 1.5), mitte + QPointF(radius + 7.5, radius + 7.5));
    p.setPen(Stift(Schwarz, 2.5));
    p.setBrush(glas);
    p.drawEllipse(mitte, radius, radius);
    p.restore();
}

void Plus(QPainter& p, QPointF mitte, double halb, const QColor& farbe, double breite = 2.8)
{
    p.save();
    p.setPen(QPen(farbe, breite, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(mitte - QPointF(halb, 0), mitte + QPointF(halb, 0));
    p.drawLine(mitte - QPointF(0, halb), mitte + QPointF(0, halb));
    p.restore();
}

void Minus(QPainter& p, QPointF mitte, double halb, const QColor& farbe, double breite = 2.8)
{
    p.save();
    p.setPen(QPen(farbe, breite, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(mitte - QPointF(halb, 0), mitte + QPointF(halb, 0));
    p.restore();
}

// The usual mouse pointer, small, tip at `spitze`.
void Mauszeiger(QPainter& p, QPointF spitze, double g)
{
    const QPointF form[] = {{0, 0}, {0, 10}, {2.4, 7.8}, {4.2, 11.6}, {5.9, 10.8}, {4.2, 7.1}, {7.4, 7.1}};
    QPolygonF zeiger;
    for (const QPointF& e : form)
        zeiger << spitze + e * g;
    p.save();
    p.setPen(Stift(Schwarz, 1.0));
    p.setBrush(Qt::white);
    p.drawPolygon(zeiger);
    p.restore();
}

// BTN(0) "Material Ein / Aus": the foam block, its face white as in the view,
// with a wing profile on it.
void Bild_Material(QPainter& p)
{
    const QPointF oben[] = {{3, 14}, {12, 5}, {34, 5}, {25, 14}};
    const QPointF seite[] = {{25, 14}, {34, 5}, {34, 24}, {25, 33}};
    p.setPen(QPen(Schwarz, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(QColor(238, 238, 238));
    p.drawPolygon(oben, 4);
    p.setBrush(QColor(190, 190, 190));
    p.drawPolygon(seite, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 14, 22, 19));
    p.setPen(Stift(Gruen, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Profil(QRectF(6, 19.5, 16, 8)));
}

// BTN(9) "Stützstellen Ein / Aus": a contour with the blue box around each of
// its points, as the view draws them.
void Bild_Stuetzstellen(QPainter& p)
{
    const QPointF punkte[] = {{5, 29}, {12, 14}, {23, 9}, {32, 22}};
    p.setPen(Stift(Gruen, 2.0));
    p.drawPolyline(punkte, 4);
    for (const QPointF& q : punkte) {
        p.setPen(QPen(Blau, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(q.x() - 4.5, q.y() - 4.5, 9, 9));
        p.fillRect(QRectF(q.x() - 1.25, q.y() - 1.25, 2.5, 2.5), Schwarz);
    }
}

// BTN(1) "Objekt drehen": a profile, turned, inside a turning arrow.
void Bild_Drehen(QPainter& p)
{
    const QPointF mitte(18.5, 18.5);
    p.save();
    p.translate(mitte);
    p.rotate(-28);
    p.setPen(Stift(Schwarz, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(Profil(QRectF(-10, -4.5, 20, 9)));
    p.restore();

    // Positive angles turn counter-clockwise, so the arrow does too.
    const double radius = 15.0, anfang = 205, ende = 205 + 265;
    p.setPen(Stift(Blau, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius), int(anfang * 16),
              int((ende - anfang - 14) * 16));
    const double w = ende * std::numbers::pi / 180;
    const QPointF spitze = mitte + QPointF(std::cos(w), -std::sin(w)) * radius;
    const QPointF richtung(-std::sin(w), -std::cos(w));
    Pfeilspitze(p, spitze, spitze - richtung, Blau, 7.0, 8.0);
}

// BTN(2) "Objekt spiegeln": a profile and its mirror image across a dashed
// axis, with a double arrow across it.
void Bild_Spiegeln(QPainter& p)
{
    p.setPen(QPen(Blau, 1.5, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(18.5, 3), QPointF(18.5, 35));
    p.setPen(Stift(Schwarz, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(Profil(QRectF(1.5, 17, 14.5, 10)));
    p.setBrush(Hellgrau);
    p.drawPath(Profil(QRectF(21, 17, 14.5, 10), true));
    Pfeil(p, {10.5, 8.5}, {3, 8.5}, Blau, 2.2);
    Pfeil(p, {26.5, 8.5}, {34, 8.5}, Blau, 2.2);
    p.setPen(QPen(Blau, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(9, 8.5), QPointF(28, 8.5));
}

// BTN(3) "Objekt skalieren": a small outline, the larger one it grows to, and
// the arrow between their corners.
void Bild_Skalieren(QPainter& p)
{
    p.setPen(QPen(Schwarz, 1.5, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 4.5, 28, 28));
    p.setPen(QPen(Schwarz, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 20.5, 12, 12));
    Pfeil(p, {12.5, 24.5}, {30, 7}, Blau, 2.5);
}

// BTN(4) "Objekt schneiderichtung ändern": a contour with its start (red) and
// direction (blue) marks, under a pair of opposite arrows.
void Bild_Richtung(QPainter& p)
{
    const QPainterPath profil = Profil(QRectF(3, 18, 30, 14));
    p.setPen(Stift(Schwarz, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(profil);
    Punktmarke(p, profil.pointAtPercent(0.0), Rot);
    Punktmarke(p, profil.pointAtPercent(0.14), Blau);
    Pfeil(p, {5, 5}, {32, 5}, Blau, 2.2);
    Pfeil(p, {32, 12}, {5, 12}, Blau, 2.2);
}

// BTN(5) "Objekt anfang verlegen": the start mark moves along the closed
// contour to another point.
void Bild_Anfang(QPainter& p)
{
    const QPainterPath profil = Profil(QRectF(3, 15, 30, 17));
    p.setPen(Stift(Schwarz, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(profil);
    const QPointF alt = profil.pointAtPercent(0.0);
    const QPointF neu = profil.pointAtPercent(0.3);
    p.setPen(Stift(Rot, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(alt.x() - 2.5, alt.y() - 2.5, 5, 5));
    Punktmarke(p, neu, Rot, 6.0);
    QPainterPath bogen;
    bogen.moveTo(alt + QPointF(-1, -5));
    bogen.cubicTo(alt + QPointF(-3, -17), neu + QPointF(8, -16), neu + QPointF(1.5, -8));
    p.setPen(Stift(Blau, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bogen);
    Pfeilspitze(p, neu + QPointF(0.5, -3.5), neu + QPointF(2.5, -10), Blau);
}

// BTN(6) "Punkt entfernene": a contour whose point is struck out in red.
void Bild_Punkt_loeschen(QPainter& p)
{
    const QPointF punkte[] = {{4, 28}, {13, 11}, {23, 25}, {33, 9}};
    p.setPen(Stift(Schwarz, 1.5));
    p.drawPolyline(punkte, 4);
    for (const QPointF& q : punkte)
        Punktmarke(p, q, q == punkte[2] ? Hellgrau : Schwarz, 4.0);
    const QPointF x = punkte[2];
    p.setPen(Stift(Rot, 3.0));
    p.drawLine(x + QPointF(-5.5, -5.5), x + QPointF(5.5, 5.5));
    p.drawLine(x + QPointF(-5.5, 5.5), x + QPointF(5.5, -5.5));
}

// BTN(7) "Punkt einfügen": a new point in the middle of a segment.
void Bild_Punkt_einfuegen(QPainter& p)
{
    const QPointF punkte[] = {{4, 30}, {13, 14}, {33, 26}};
    p.setPen(Stift(Schwarz, 1.5));
    p.drawPolyline(punkte, 3);
    for (const QPointF& q : punkte)
        Punktmarke(p, q, Schwarz, 4.0);
    Punktmarke(p, (punkte[1] + punkte[2]) / 2, Cyan, 6.5);
    Plus(p, {28.5, 8.5}, 5.5, Blau, 3.0);
}

// BTN(8) "Punkt verschieben": a point dragged to a new place, the lines to its
// neighbours following as rubber bands.
void Bild_Punkt_verschieben(QPainter& p)
{
    const QPointF a(4, 31), alt(18.5, 25), b(33, 31), neu(18.5, 7);
    p.setPen(Stift(Grau, 1.5));
    p.drawLine(a, alt);
    p.drawLine(alt, b);
    p.setPen(QPen(Schwarz, 1.3, Qt::DashDotDotLine, Qt::FlatCap));
    p.drawLine(a, neu);
    p.drawLine(neu, b);
    Punktmarke(p, a, Schwarz, 4.0);
    Punktmarke(p, b, Schwarz, 4.0);
    Punktmarke(p, alt, Hellgrau, 4.0);
    Pfeil(p, alt - QPointF(0, 4), neu + QPointF(0, 5), Blau, 2.5);
    Punktmarke(p, neu, Cyan, 6.5);
}

// BTN(10) "Zoom + mit Hilfe der Maus": magnifier with "+" and the mouse that
// marks the frame. Pressed, the lens is filled: the mode is on.
void Bild_Zoom_Maus(QPainter& p, bool gedrueckt)
{
    const QPointF mitte(16, 14);
    Lupe(p, mitte, 10.5, gedrueckt ? Blau : Glas);
    Plus(p, mitte, 5.5, gedrueckt ? Qt::white : Schwarz);
    Mauszeiger(p, {2.5, 22.5}, 1.15);
}

void Bild_Zoom_Maus_frei(QPainter& p) { Bild_Zoom_Maus(p, false); }
void Bild_Zoom_Maus_gedrueckt(QPainter& p) { Bild_Zoom_Maus(p, true); }

// BTN(11) "Zomm - (Entf)": magnifier with "-".
void Bild_Zoom_Minus(QPainter& p)
{
    const QPointF mitte(15, 15);
    Lupe(p, mitte, 10.5, Glas);
    Minus(p, mitte, 5.5, Schwarz);
}

// BTN(12) "Objekt Ansicht": a profile framed by the corners it is zoomed to.
void Bild_Objekt_Ansicht(QPainter& p)
{
    p.setPen(Stift(Schwarz, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(Profil(QRectF(7, 13, 23, 11)));
    const QRectF rahmen(3, 6, 31, 25);
    const double l = 6.5;
    p.setPen(QPen(Blau, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF ecken[4] = {rahmen.topLeft(), rahmen.topRight(), rahmen.bottomRight(), rahmen.bottomLeft()};
    for (const QPointF& e : ecken) {
        const double sx = e.x() < rahmen.center().x() ? 1 : -1, sy = e.y() < rahmen.center().y() ? 1 : -1;
        const QPointF winkel[3] = {e + QPointF(0, sy * l), e, e + QPointF(sx * l, 0)};
        p.drawPolyline(winkel, 3);
    }
}

// BTN(13) "Seiten Ansicht": the whole work area with both contours, left in
// green and right in red.
void Bild_Seiten_Ansicht(QPainter& p)
{
    p.setPen(QPen(Schwarz, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 4.5, 30, 28));
    p.setPen(QPen(Grau, 1.0, Qt::DotLine, Qt::FlatCap));
    for (double y : {11.5, 18.5, 25.5})
        p.drawLine(QPointF(4.5, y), QPointF(32.5, y));
    p.setBrush(Qt::NoBrush);
    p.setPen(Stift(Gruen, 2.0));
    p.drawPath(Profil(QRectF(6.5, 9, 20, 9)));
    p.setPen(Stift(Rot, 2.0));
    p.drawPath(Profil(QRectF(10.5, 19, 20, 9)));
}

using Zeichner = void (*)(QPainter&);

QPixmap Malen(Zeichner zeichner, int kante)
{
    QPixmap bild(kante, kante);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kante / Raster, kante / Raster);
    zeichner(p);
    return bild;
}

// The button's size and twice that, for screens with more pixels per inch
// and for buttons that show the picture larger.
QIcon Bildsatz(Zeichner zeichner, Zeichner gedrueckt = nullptr)
{
    QIcon bild;
    for (int kante : {Knopfbild_Kante, 2 * Knopfbild_Kante}) {
        bild.addPixmap(Malen(zeichner, kante));
        if (gedrueckt != nullptr)
            bild.addPixmap(Malen(gedrueckt, kante), QIcon::Normal, QIcon::On);
    }
    return bild;
}

// The window icon: the foam block between the green left and the red right
// carriage, the hot wire glowing through it along the wing's profile. Small
// sizes leave out the glow and draw thicker, or the wire would vanish.
void Bild_Fenster(QPainter& p)
{
    const bool klein = p.worldTransform().m11() * Raster < 40;
    const double rand = klein ? 1.6 : 1.2;
    // Block
    const QPointF oben[] = {{8, 16}, {13, 11}, {30, 11}, {25, 16}};
    const QPointF seite[] = {{25, 16}, {30, 11}, {30, 27}, {25, 32}};
    p.setPen(QPen(Schwarz, rand, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(QColor(240, 244, 250));
    p.drawPolygon(oben, 4);
    p.setBrush(QColor(196, 206, 222));
    p.drawPolygon(seite, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 16, 17, 16));
    // The profile cut into the face.
    const QPainterPath profil = Profil(QRectF(10, 19.5, 13.5, 8));
    p.setBrush(QColor(255, 232, 190));
    if (!klein) {
        p.setPen(Stift(QColor(255, 160, 40, 140), 2.4));
        p.drawPath(profil);
    }
    p.setPen(Stift(QColor(200, 40, 0), klein ? 1.8 : 1.1));
    p.drawPath(profil);
    // Carriages: posts on rails, left green, right red.
    p.setPen(QPen(Schwarz, rand, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Gruen);
    p.drawRect(QRectF(1.5, 12, 4, 21));
    p.setBrush(Rot);
    p.drawRect(QRectF(31.5, 9, 4, 21));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(0.5, 32.5, 7, 3));
    p.drawRect(QRectF(29.5, 29.5, 8, 3));
    // The wire from post to post, through the profile.
    const QPointF links(5.5, 25), rechts(31.5, 23);
    if (!klein) {
        p.setPen(Stift(QColor(255, 190, 60, 140), 2.8));
        p.drawLine(links, rechts);
    }
    p.setPen(Stift(QColor(220, 30, 0), klein ? 2.0 : 1.1));
    p.drawLine(links, rechts);
}

// The zoom pointer, 32 by 32 pixels as pointers are: white rims keep it
// visible on the white block and on dark contours alike.
constexpr int Zeiger_Kante = 32;
constexpr int Zeiger_Mitte = 12;

QPixmap Zeigerbild()
{
    QPixmap bild(Zeiger_Kante, Zeiger_Kante);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF mitte(Zeiger_Mitte + 0.5, Zeiger_Mitte + 0.5);
    const double radius = 8.0;
    const QPointF griff_a = mitte + QPointF(6.2, 6.2), griff_b = mitte + QPointF(16, 16);
    p.setPen(Stift(Qt::white, 7.0));
    p.drawLine(griff_a, griff_b);
    p.setPen(Stift(Qt::white, 4.5));
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(mitte, radius, radius);
    p.setPen(Stift(Schwarz, 4.0));
    p.drawLine(griff_a, griff_b);
    p.setPen(Stift(Schwarz, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mitte, radius, radius);
    p.setPen(QPen(Schwarz, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(mitte - QPointF(4.5, 0), mitte + QPointF(4.5, 0));
    p.drawLine(mitte - QPointF(0, 4.5), mitte + QPointF(0, 4.5));
    return bild;
}

} // namespace

QIcon Knopfbild(int nummer)
{
    static const Zeichner zeichner[14] = {
        Bild_Material,       Bild_Drehen,          Bild_Spiegeln,        Bild_Skalieren,
        Bild_Richtung,       Bild_Anfang,          Bild_Punkt_loeschen,  Bild_Punkt_einfuegen,
        Bild_Punkt_verschieben, Bild_Stuetzstellen, Bild_Zoom_Maus_frei, Bild_Zoom_Minus,
        Bild_Objekt_Ansicht, Bild_Seiten_Ansicht,
    };
    if (nummer < 0 || nummer >= 14)
        return {};
    // A checkable button shows the pressed picture by itself while checked.
    if (nummer == 10)
        return Bildsatz(zeichner[nummer], Bild_Zoom_Maus_gedrueckt);
    return Bildsatz(zeichner[nummer]);
}

QIcon Knopfbild_gedrueckt(int nummer)
{
    if (nummer != 10)
        return {};
    return Bildsatz(Bild_Zoom_Maus_gedrueckt);
}

QIcon Fensterbild()
{
    QIcon bild;
    for (int kante : {16, 24, 32, 48, 64, 128, 256})
        bild.addPixmap(Malen(Bild_Fenster, kante));
    return bild;
}

QCursor Zoomzeiger()
{
    return QCursor(Zeigerbild(), Zeiger_Mitte, Zeiger_Mitte);
}
