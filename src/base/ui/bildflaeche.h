#pragma once
#include "base/dateien.h"
#include "base/zeichenflaeche.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The drawing surface as pixels: the picture in a persistent image, the
// overlay in a second, transparent image of the same size on top of it. It
// needs no widget, so the batch tool renders with it as the window does.
//
// Drawing units become pixels through the mapping
//     pixel = floor((unit - links) / einheiten_je_pixel),
// by default 15 units a pixel with the origin in the top left corner (the
// unzoomed picture at 96 dpi). Lines, outlines and fills include both end
// points or corners.
class Bildflaeche final : public Zeichenflaeche {
public:
    // The layer the primitives draw into.
    using Ebene = Zeichenebene;

    explicit Bildflaeche(Farbe hintergrund = {192, 192, 192});
    ~Bildflaeche() override;

    void Loeschen() override;
    void Overlay_loeschen() override;
    void Linie(double x1, double y1, double x2, double y2, Farbe farbe, Stiftmodus modus,
               Linienart art) override;
    void Rechteck_fuellen(double x1, double y1, double x2, double y2, Farbe farbe) override;
    void Rechteck_rahmen(double x1, double y1, double x2, double y2, Farbe farbe) override;
    void Text(double x, double y, double punkte, Farbe farbe, std::string_view text) override;
    // The picture area in screen pixels: 15 units a pixel whatever part is
    // shown; kept within the largest side (32767 units unless set), at least
    // one pixel. What was drawn stays in the top left; new area is background.
    void Groesse_setzen(double breite, double hoehe) override;
    // The contour view's coordinates end at 32767; a picture as wide as a
    // large screen needs more.
    void Groesste_seite_setzen(double einheiten) { groesste_seite_ = einheiten; }
    // Maps the window's width onto the picture's width; the height follows
    // at the same scale.
    void Ausschnitt_setzen(double links, double oben, double breite, double hoehe) override;

    // The part and scale of the picture shown; takes effect for what is drawn
    // and sized from now on. Values that are not finite, or a scale that is
    // not positive, are ignored.
    void Abbildung_setzen(double einheiten_je_pixel, double links, double oben);
    double Einheiten_je_pixel() const { return einheiten_je_pixel_; }

    // Takes effect at the next Loeschen.
    void Hintergrund_setzen(Farbe farbe) { hintergrund_ = farbe; }
    Farbe Hintergrund() const { return hintergrund_; }

    void Ebene_waehlen(Ebene e) override { ebene_ = e; }
    Ebene Gewaehlte_ebene() const { return ebene_; }

    // The picture alone (RGB32) and the overlay alone (premultiplied ARGB32),
    // without the overlay's raster-op lines.
    const QImage& Bild() const
    {
        Malen_beenden();
        return bild_;
    }
    const QImage& Overlay() const
    {
        Malen_beenden();
        return overlay_;
    }
    // The picture with the overlay on top, as the window shows it.
    QImage Zusammengesetzt() const;

    // Called after every primitive, resize and clear, so that a widget can
    // schedule a repaint.
    std::function<void()> bei_aenderung;

private:
    QImage& Ziel() { return ebene_ == Ebene::Bild ? bild_ : overlay_; }
    // One painter serves one primitive after another, as beginning a painter
    // costs more than a short line; it ends before anyone looks at a layer
    // or a layer is replaced.
    QPainter& Maler();
    void Malen_beenden() const;
    double Px(double x) const { return (x - links_) / einheiten_je_pixel_; }
    double Py(double y) const { return (y - oben_) / einheiten_je_pixel_; }
    void Flaeche(int x1, int y1, int x2, int y2, Farbe farbe);
    // A raster-op line in the overlay, against what is seen at each pixel.
    void Overlay_verknuepfen(QPoint a, QPoint b, Farbe farbe, Stiftmodus modus);
    void Geaendert() const
    {
        if (bei_aenderung)
            bei_aenderung();
    }

    Farbe hintergrund_;
    Ebene ebene_ = Ebene::Bild;
    double einheiten_je_pixel_ = 15.0;
    double groesste_seite_ = 32767.0;
    double links_ = 0.0;
    double oben_ = 0.0;
    QImage bild_;
    QImage overlay_;
    QImage raster_;  // the overlay's not-xor and invert lines (see Overlay_verknuepfen)
    // The pixels of texts already set, by text and size.
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> textbilder_;
    std::string textschluessel_;
    mutable std::unique_ptr<QPainter> maler_;
    const QImage* maler_ziel_ = nullptr;
};

// Writes the composed picture as a PNG file, under the rules for every
// document the program writes (replaced whole, links followed, devices and
// pipes refused).
std::optional<Dateifehler> Als_PNG_speichern(const Bildflaeche& b, const std::string& pfad);

// Text needs a QGuiApplication. Creates one, once, for a program that has no
// windows (the batch tool), on the "offscreen" platform unless
// QT_QPA_PLATFORM names another, so that no display is needed. The program's
// own arguments are left alone. It lives until the process ends (it is taken
// down with the program's statics). Returns false when another kind of
// application object exists already; text is then not drawn. Call from the
// main thread before drawing.
bool Grafik_bereitstellen();
