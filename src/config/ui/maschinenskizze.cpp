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

// The carriages: a rail on the floor running into the depth, a carriage
// halfway along it, a post from the carriage up to the wire.
constexpr double Draht_y = 110;
constexpr QPointF Schiene_links_vorn{40, 420}, Schiene_rechts_vorn{720, 420};
constexpr QPointF Schiene{130, -140};
constexpr double Pfosten_links_x = Schiene_links_vorn.x() + Schiene.x() / 2;
constexpr double Pfosten_rechts_x = Schiene_rechts_vorn.x() + Schiene.x() / 2;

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

// A box seen from the front: its top face (a parallelogram along `laenge`)
// and its front face `dicke` high.
void Quader(QPainter& p, QPointF vorn_links, QPointF quer, QPointF laenge, double dicke, QColor farbe)
{
    const QPointF runter(0, dicke);
    Flaeche(p, QPolygonF{vorn_links, vorn_links + quer, vorn_links + quer + runter, vorn_links + runter},
            farbe.darker(125));
    Flaeche(p, QPolygonF{vorn_links, vorn_links + quer, vorn_links + quer + laenge, vorn_links + laenge}, farbe);
    Flaeche(p, QPolygonF{vorn_links + quer, vorn_links + quer + laenge, vorn_links + quer + laenge + runter,
                         vorn_links + quer + runter},
            farbe.darker(140));
}

// Rail, carriage and post of one side, lettered in the side's colour.
void Schlitten(QPainter& p, QPointF schiene_vorn, const QString& name, QColor farbe, QPointF schrift)
{
    Quader(p, schiene_vorn - QPointF(8, 0), QPointF(16, 0), Schiene, 10, QColor(175, 175, 175));
    const QPointF mitte = schiene_vorn + Schiene / 2;
    const QPointF schlitten_laenge = Schiene * 0.3;
    const QPointF schlitten_vorn = mitte - schlitten_laenge / 2 - QPointF(24, 14);
    Quader(p, schlitten_vorn, QPointF(48, 0), schlitten_laenge, 14, farbe);
    // The post rises from the middle of the carriage.
    const double fuss = mitte.y() - 14;
    p.setPen(QPen(Linienfarbe, 2));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(mitte.x() - 6, Draht_y, 12, fuss - Draht_y));
    QFont f = p.font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(farbe.darker(110));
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

    Schlitten(p, Schiene_links_vorn, "links", QColor(0, 170, 0), QPointF(20, 472));
    Schlitten(p, Schiene_rechts_vorn, "rechts", QColor(230, 0, 0), QPointF(686, 222));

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
