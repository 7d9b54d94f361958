#include "config/ui/maschinenskizze.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

// The block: its front face towards the viewer, its long side running away
// (the cutting direction) up and to the right.
constexpr QPointF Block_vorn_links{190, 470};
constexpr double Block_laenge = 250;  // along the wire
constexpr double Block_hoehe = 85;
constexpr QPointF Tiefe{120, -130};   // front to back

// The carriages: a rail on the floor running into the depth, a carriage on
// it, a post up to the wire.
constexpr double Draht_y = 110;
constexpr QPointF Schiene_links_vorn{40, 420}, Schiene_rechts_vorn{740, 420};
constexpr QPointF Schiene{130, -140};
constexpr double Pfosten_links_x = 105, Pfosten_rechts_x = 805;

const QColor Linienfarbe(40, 40, 40);
const QColor Massfarbe(0, 0, 160);

void Pfeilspitze(QPainter& p, QPointF spitze, QPointF von)
{
    const QPointF d = spitze - von;
    const double l = std::hypot(d.x(), d.y());
    if (l == 0)
        return;
    const QPointF e = d / l, n(-e.y(), e.x());
    const QPolygonF spitzen{spitze, spitze - 14 * e + 5 * n, spitze - 14 * e - 5 * n};
    p.setBrush(p.pen().color());
    p.drawPolygon(spitzen);
}

// A dimension line with arrow heads at both ends.
void Masspfeil(QPainter& p, QPointF a, QPointF b)
{
    p.setPen(QPen(Massfarbe, 2));
    p.drawLine(a, b);
    Pfeilspitze(p, a, b);
    Pfeilspitze(p, b, a);
}

// A thin extension line from the body to its dimension line.
void Hilfslinie(QPainter& p, QPointF a, QPointF b)
{
    p.setPen(QPen(Massfarbe, 1, Qt::DashLine));
    p.drawLine(a, b);
}

void Flaeche(QPainter& p, const QPolygonF& ecken, QColor farbe)
{
    p.setPen(QPen(Linienfarbe, 2));
    p.setBrush(farbe);
    p.drawPolygon(ecken);
}

// Rail, carriage and post of one side, lettered in the side's colour.
void Schlitten(QPainter& p, QPointF schiene_vorn, double pfosten_x, const QString& name, QColor farbe,
               QPointF schrift)
{
    const QPointF dicke(0, 12);
    const QPointF hinten = schiene_vorn + Schiene;
    Flaeche(p, QPolygonF{schiene_vorn, hinten, hinten + dicke, schiene_vorn + dicke}, QColor(170, 170, 170));
    // The carriage sits halfway along its rail, the post rises from it.
    const QPointF mitte = schiene_vorn + Schiene / 2;
    const double fuss = mitte.y() - 4;
    const QPointF mitte_pfosten(pfosten_x, fuss);
    Flaeche(p, QPolygonF{mitte_pfosten + QPointF(-30, 0), mitte_pfosten + QPointF(30, 0),
                         mitte_pfosten + QPointF(38, -18), mitte_pfosten + QPointF(-22, -18)},
            farbe.lighter(150));
    p.setPen(QPen(Linienfarbe, 2));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(pfosten_x - 6, Draht_y, 12, fuss - 18 - Draht_y));
    QFont f = p.font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(farbe);
    p.drawText(schrift, name);
}

} // namespace

Maschinenskizze::Maschinenskizze(QWidget* eltern) : QWidget(eltern)
{
    setObjectName("Image1");
}

void Maschinenskizze::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.scale(double(width()) / Breite, double(height()) / Hoehe);

    Schlitten(p, Schiene_links_vorn, Pfosten_links_x, "links", QColor(0, 150, 0), QPointF(20, 470));
    Schlitten(p, Schiene_rechts_vorn, Pfosten_rechts_x, "rechts", QColor(220, 0, 0), QPointF(770, 265));

    // The foam block: front face, top and right side.
    const QPointF vl = Block_vorn_links, vr = vl + QPointF(Block_laenge, 0);
    const QPointF hoch(0, -Block_hoehe);
    const QColor schaum(255, 240, 170);
    Flaeche(p, QPolygonF{vl, vr, vr + hoch, vl + hoch}, schaum);
    Flaeche(p, QPolygonF{vl + hoch, vr + hoch, vr + hoch + Tiefe, vl + hoch + Tiefe}, schaum.lighter(108));
    Flaeche(p, QPolygonF{vr, vr + Tiefe, vr + Tiefe + hoch, vr + hoch}, schaum.darker(112));

    // The wire between the tops of the posts.
    p.setPen(QPen(QColor(140, 0, 0), 3));
    p.drawLine(QPointF(Pfosten_links_x, Draht_y), QPointF(Pfosten_rechts_x, Draht_y));

    // Across the top: the distance between the carriages.
    Hilfslinie(p, QPointF(Pfosten_links_x, Draht_y - 4), QPointF(Pfosten_links_x, 4));
    Hilfslinie(p, QPointF(Pfosten_rechts_x, Draht_y - 4), QPointF(Pfosten_rechts_x, 4));
    Masspfeil(p, QPointF(Pfosten_links_x, 13), QPointF(Pfosten_rechts_x, 13));

    // Upper left: from the left carriage to the block's left face.
    const QPointF links_hinten_oben = vl + hoch + Tiefe;
    Hilfslinie(p, links_hinten_oben, QPointF(links_hinten_oben.x(), 145));
    Masspfeil(p, QPointF(Pfosten_links_x + 6, 155), QPointF(links_hinten_oben.x(), 155));

    // Along the front edge: the block's extent along the wire.
    Masspfeil(p, QPointF(vl.x(), 423), QPointF(vr.x(), 423));

    // At the front left: its height.
    Hilfslinie(p, vl + hoch, vl + hoch + QPointF(-40, 0));
    Hilfslinie(p, vl, vl + QPointF(-40, 0));
    Masspfeil(p, QPointF(165, vl.y() - Block_hoehe), QPointF(165, vl.y()));

    // Along the right side: its extent away from the viewer.
    const QPointF versatz(38, 0);
    Hilfslinie(p, vr, vr + versatz + QPointF(6, 0));
    Hilfslinie(p, vr + Tiefe, vr + Tiefe + versatz + QPointF(6, 0));
    Masspfeil(p, vr + versatz, vr + Tiefe + versatz);
}
