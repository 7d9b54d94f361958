#include "base/ui/bildflaeche.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Groesste_seite_pixel = 16384;
// Point sizes are meant at 96 dpi, whatever screen the program runs on, so
// that a picture looks the same in the window, in a file and on every machine.
constexpr int Punkte_je_meter_96_dpi = 3780;
// Beyond this many pixels from the image, a line is cut to the image before
// it is handed on: Qt's rasteriser counts in fixed point and would overflow.
constexpr double Weit_draussen = 1 << 22;

QRgb Deckend(Farbe f) { return qRgb(f.r, f.g, f.b); }

QImage Neues_bild(int breite, int hoehe, QImage::Format format)
{
    QImage b(breite, hoehe, format);
    b.setDotsPerMeterX(Punkte_je_meter_96_dpi);
    b.setDotsPerMeterY(Punkte_je_meter_96_dpi);
    return b;
}

// A pixel index from a position in pixels, far values held at a bound that
// is still outside every image and converts without overflow.
int Index(double p) { return static_cast<int>(std::clamp(std::floor(p), -1.0e9, 1.0e9)); }

bool Endlich(std::initializer_list<double> werte)
{
    return std::all_of(werte.begin(), werte.end(), [](double v) { return std::isfinite(v); });
}

// Cuts the segment to the box (Liang-Barsky); false when nothing is left.
bool Abschneiden(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
                 double ymax)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

QPainter::CompositionMode Verknuepfung(Stiftmodus modus)
{
    switch (modus) {
    case Stiftmodus::Nicht_Xor: return QPainter::RasterOp_NotSourceXorDestination;
    case Stiftmodus::Invertieren: return QPainter::RasterOp_NotDestination;
    case Stiftmodus::Kopieren: break;
    }
    return QPainter::CompositionMode_SourceOver;
}

Qt::PenStyle Strichart(Linienart art)
{
    switch (art) {
    case Linienart::Gepunktet: return Qt::DotLine;
    case Linienart::Strich_Punkt_Punkt: return Qt::DashDotDotLine;
    case Linienart::Durchgezogen: break;
    }
    return Qt::SolidLine;
}

} // namespace

Bildflaeche::Bildflaeche(Farbe hintergrund)
    : hintergrund_(hintergrund), bild_(Neues_bild(1, 1, QImage::Format_RGB32)),
      overlay_(Neues_bild(1, 1, QImage::Format_ARGB32_Premultiplied)),
      raster_(Neues_bild(1, 1, QImage::Format_ARGB32))
{
    bild_.fill(Deckend(hintergrund_));
    overlay_.fill(0);
    raster_.fill(0);
}

Bildflaeche::~Bildflaeche() { Malen_beenden(); }

QPainter& Bildflaeche::Maler()
{
    if (maler_ == nullptr || maler_ziel_ != &Ziel()) {
        Malen_beenden();
        maler_ = std::make_unique<QPainter>(&Ziel());
        maler_ziel_ = &Ziel();
    }
    return *maler_;
}

void Bildflaeche::Malen_beenden() const
{
    if (maler_ != nullptr) {
        maler_->end();
        maler_.reset();
    }
}

void Bildflaeche::Loeschen()
{
    Malen_beenden();
    bild_.fill(Deckend(hintergrund_));
    Geaendert();
}

void Bildflaeche::Overlay_loeschen()
{
    Malen_beenden();
    overlay_.fill(0);
    raster_.fill(0);
    Geaendert();
}

void Bildflaeche::Abbildung_setzen(double einheiten_je_pixel, double links, double oben)
{
    if (!Endlich({einheiten_je_pixel, links, oben}) || einheiten_je_pixel <= 0.0)
        return;
    einheiten_je_pixel_ = einheiten_je_pixel;
    links_ = links;
    oben_ = oben;
}

void Bildflaeche::Ausschnitt_setzen(double links, double oben, double breite, double)
{
    if (bild_.width() > 0)
        Abbildung_setzen(breite / bild_.width(), links, oben);
}

void Bildflaeche::Groesse_setzen(double breite, double hoehe)
{
    if (!Endlich({breite, hoehe}))
        return;
    auto pixel = [this](double einheiten) {
        const double p = std::clamp(einheiten, 0.0, groesste_seite_) / 15.0;
        // A side that is a whole number of pixels but for rounding stays so.
        return static_cast<int>(std::clamp(std::ceil(p - 1e-9), 1.0, double(Groesste_seite_pixel)));
    };
    const int b = pixel(breite), h = pixel(hoehe);
    if (b != bild_.width() || h != bild_.height()) {
        auto uebertragen = [b, h](const QImage& alt, QImage& neu) {
            const int zeilen = std::min(h, alt.height());
            const size_t bytes = size_t(std::min(b, alt.width())) * 4;
            for (int y = 0; y < zeilen; ++y)
                std::memcpy(neu.scanLine(y), alt.constScanLine(y), bytes);
        };
        QImage bild = Neues_bild(b, h, QImage::Format_RGB32);
        QImage overlay = Neues_bild(b, h, QImage::Format_ARGB32_Premultiplied);
        // Two layers of 16384 pixels a side take two gigabytes: when memory
        // runs out, the picture keeps the size it has.
        if (bild.isNull() || overlay.isNull())
            return;
        bild.fill(Deckend(hintergrund_));
        uebertragen(bild_, bild);
        overlay.fill(0);
        uebertragen(overlay_, overlay);
        QImage raster = Neues_bild(b, h, QImage::Format_ARGB32);
        if (raster.isNull())
            return;
        raster.fill(0);
        uebertragen(raster_, raster);
        raster_ = std::move(raster);
        Malen_beenden();
        bild_ = std::move(bild);
        overlay_ = std::move(overlay);
    }
    Geaendert();
}

void Bildflaeche::Flaeche(int x1, int y1, int x2, int y2, Farbe farbe)
{
    QImage& ziel = Ziel();
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, ziel.width() - 1);
    y2 = std::min(y2, ziel.height() - 1);
    if (x1 > x2 || y1 > y2)
        return;
    // Both layers keep an opaque colour as the same word.
    const QRgb wert = Deckend(farbe);
    uchar* anfang = ziel.bits();
    const qsizetype schritt = ziel.bytesPerLine();
    for (int y = y1; y <= y2; ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(anfang + y * schritt);
        std::fill(zeile + x1, zeile + x2 + 1, wert);
    }
}

void Bildflaeche::Rechteck_fuellen(double x1, double y1, double x2, double y2, Farbe farbe)
{
    if (!Endlich({x1, y1, x2, y2}))
        return;
    Flaeche(Index(Px(x1)), Index(Py(y1)), Index(Px(x2)), Index(Py(y2)), farbe);
    Geaendert();
}

void Bildflaeche::Rechteck_rahmen(double x1, double y1, double x2, double y2, Farbe farbe)
{
    if (!Endlich({x1, y1, x2, y2}))
        return;
    int l = Index(Px(x1)), o = Index(Py(y1)), r = Index(Px(x2)), u = Index(Py(y2));
    if (l > r)
        std::swap(l, r);
    if (o > u)
        std::swap(o, u);
    Flaeche(l, o, r, o, farbe);
    Flaeche(l, u, r, u, farbe);
    Flaeche(l, o, l, u, farbe);
    Flaeche(r, o, r, u, farbe);
    Geaendert();
}

void Bildflaeche::Linie(double x1, double y1, double x2, double y2, Farbe farbe, Stiftmodus modus,
                        Linienart art)
{
    if (!Endlich({x1, y1, x2, y2}))
        return;
    QImage& ziel = Ziel();
    double ax = std::floor(Px(x1)), ay = std::floor(Py(y1));
    double bx = std::floor(Px(x2)), by = std::floor(Py(y2));
    if (std::max({std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by)}) > Weit_draussen) {
        // The cut moves the pattern's start; a line that long shows only a
        // piece of itself anyway.
        if (!Abschneiden(ax, ay, bx, by, -2.0, -2.0, ziel.width() + 1.0, ziel.height() + 1.0))
            return;
        ax = std::round(ax);
        ay = std::round(ay);
        bx = std::round(bx);
        by = std::round(by);
    }
    const QPoint a(static_cast<int>(ax), static_cast<int>(ay));
    const QPoint b(static_cast<int>(bx), static_cast<int>(by));
    if (ebene_ == Ebene::Overlay && modus != Stiftmodus::Kopieren) {
        Overlay_verknuepfen(a, b, farbe, modus);
        Geaendert();
        return;
    }

    QPainter& p = Maler();
    p.setCompositionMode(Verknuepfung(modus));
    QPen stift(QColor(farbe.r, farbe.g, farbe.b));
    stift.setWidth(1);
    stift.setCosmetic(true);
    stift.setStyle(Strichart(art));
    // Square ends cover both end points, as a line is meant to.
    stift.setCapStyle(Qt::SquareCap);
    p.setPen(stift);
    if (a == b)
        p.drawPoint(a);
    else
        p.drawLine(a, b);
    Geaendert();
}

void Bildflaeche::Overlay_verknuepfen(QPoint a, QPoint b, Farbe farbe, Stiftmodus modus)
{
    // Raster ops in the overlay are kept apart and applied to what lies
    // below them only when the picture is shown: drawing a line twice then
    // gives back exactly what is seen, also where a path was drawn over it
    // in between, and a transparent overlay pixel combines with the picture.
    // Each pixel keeps the exclusive-or of the pens and, in bit 24, whether
    // an odd number of lines passed it.
    Malen_beenden();
    const QRgb stift = modus == Stiftmodus::Nicht_Xor ? (Deckend(farbe) & 0xffffffu) : 0u;
    const QRgb wert = stift | 0x1000000u;
    const int breite = raster_.width(), hoehe = raster_.height();
    auto setzen = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < breite && y < hoehe)
            reinterpret_cast<QRgb*>(raster_.scanLine(y))[x] ^= wert;
    };
    // Bresenham over both end points, the same pixels whichever end comes
    // first; a line reaching far out is cut to the overlay first, the same way
    // each time, so drawing it again still meets the same pixels.
    if (b.x() < a.x() || (b.x() == a.x() && b.y() < a.y()))
        std::swap(a, b);
    double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    if (!Abschneiden(ax, ay, bx, by, -1.0, -1.0, breite, hoehe))
        return;
    a = QPoint(static_cast<int>(std::round(ax)), static_cast<int>(std::round(ay)));
    b = QPoint(static_cast<int>(std::round(bx)), static_cast<int>(std::round(by)));
    const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int fehler = dx + dy, x = a.x(), y = a.y();
    for (;;) {
        setzen(x, y);
        if (x == b.x() && y == b.y())
            break;
        const int f2 = 2 * fehler;
        if (f2 >= dy) {
            fehler += dy;
            x += sx;
        }
        if (f2 <= dx) {
            fehler += dx;
            y += sy;
        }
    }
}

void Bildflaeche::Text(double x, double y, double punkte, Farbe farbe, std::string_view text)
{
    if (!Endlich({x, y, punkte}) || punkte <= 0.0 || text.empty())
        return;
    // Without a QGuiApplication there are no fonts.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    const double px = Px(x), py = Py(y);
    if (std::abs(px) > Weit_draussen || std::abs(py) > Weit_draussen)
        return;
    // A font keeps its point size at every zoom, as the marks' texts of a
    // zoomed view must stay readable; only where they stand follows the scale.
    const double groesse = std::min(punkte, 4000.0);
    // A full view labels tens of thousands of points with a few short texts:
    // each is set once and then copied, which costs a fraction of setting it.
    textschluessel_.assign(text);
    textschluessel_ += '\x01';
    textschluessel_.append(reinterpret_cast<const char*>(&groesse), sizeof groesse);
    auto gesetzt = textbilder_.find(textschluessel_);
    if (gesetzt == textbilder_.end()) {
        if (textbilder_.size() > 4096)
            textbilder_.clear();
        QFont schrift = QGuiApplication::font();
        schrift.setPointSizeF(groesse);
        // Plain pixels in exactly the colour given, as the rest of the picture.
        schrift.setStyleStrategy(QFont::NoAntialias);
        const QString q = QString::fromUtf8(text.data(), qsizetype(text.size()));
        const QFontMetrics m(schrift);
        QImage satz(std::max(1, m.horizontalAdvance(q) + 2), std::max(1, m.height()),
                    QImage::Format_ARGB32_Premultiplied);
        satz.setDotsPerMeterX(bild_.dotsPerMeterX());
        satz.setDotsPerMeterY(bild_.dotsPerMeterY());
        satz.fill(0);
        QPainter s(&satz);
        s.setFont(schrift);
        s.setPen(QColor(0, 0, 0));
        s.drawText(QPoint(0, m.ascent()), q);
        s.end();
        // Without antialiasing a pixel is set or not: keep the set ones.
        std::vector<std::pair<int, int>> punkte;
        for (int y = 0; y < satz.height(); ++y)
            for (int x = 0; x < satz.width(); ++x)
                if (qAlpha(satz.pixel(x, y)) > 127)
                    punkte.emplace_back(x, y);
        gesetzt = textbilder_.emplace(textschluessel_, std::move(punkte)).first;
    }
    QImage& ziel = Ziel();
    const QRgb wert = Deckend(farbe);
    const int x0 = Index(px), y0 = Index(py);
    uchar* anfang = ziel.bits();
    const qsizetype schritt = ziel.bytesPerLine();
    for (const auto& [dx, dy] : gesetzt->second) {
        const int x = x0 + dx, y = y0 + dy;
        if (x >= 0 && y >= 0 && x < ziel.width() && y < ziel.height())
            reinterpret_cast<QRgb*>(anfang + y * schritt)[x] = wert;
    }
    Geaendert();
}

QImage Bildflaeche::Zusammengesetzt() const
{
    Malen_beenden();
    QImage z = bild_.copy();
    QPainter p(&z);
    p.drawImage(0, 0, overlay_);
    p.end();
    // The overlay's raster ops over everything below them: an odd number of
    // not-xor lines gives the complement of (pens xor below), an even one
    // (pens xor below); none leaves the pixel alone.
    for (int y = 0; y < z.height(); ++y) {
        const QRgb* r = reinterpret_cast<const QRgb*>(raster_.constScanLine(y));
        QRgb* ziel = reinterpret_cast<QRgb*>(z.scanLine(y));
        for (int x = 0; x < z.width(); ++x) {
            const QRgb w = r[x];
            if (w == 0)
                continue;
            const QRgb gemischt = (w ^ ziel[x]) & 0xffffffu;
            ziel[x] = 0xff000000u | ((w & 0x1000000u) != 0 ? ~gemischt & 0xffffffu : gemischt);
        }
    }
    return z;
}

std::optional<Dateifehler> Als_PNG_speichern(const Bildflaeche& b, const std::string& pfad)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!b.Zusammengesetzt().save(&puffer, "PNG"))
        return Dateifehler{dateifehler::Pfad_Datei, "Das Bild lässt sich nicht als PNG schreiben"};
    puffer.close();
    return Dateiinhalt_schreiben(pfad, std::string_view(bytes.constData(), size_t(bytes.size())));
}

bool Grafik_bereitstellen()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return true;
    if (QCoreApplication::instance() != nullptr)
        return false;
    // Arguments of our own: Qt would take its options out of the program's
    // (and keeps a reference to the count for the application's lifetime).
    static char name[] = "kelvaro";
    static char schalter[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argumente[] = {name, nullptr, nullptr, nullptr};
    static int anzahl = 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        argumente[1] = schalter;
        argumente[2] = offscreen;
        anzahl = 3;
    }
    // Needed by every drawing of text until the process ends, and taken down
    // with the program's other statics then, so that the font libraries let
    // go of what they hold.
    static const std::unique_ptr<QGuiApplication> anwendung =
        std::make_unique<QGuiApplication>(anzahl, argumente);
    return anwendung != nullptr;
}
