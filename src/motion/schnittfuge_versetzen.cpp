#include "motion/schnittfuge_versetzen.h"

#include <cmath>
#include <vector>

// A per-point offset, not a polygon clipping: every row keeps its place in
// the table and its mark, which the pairing of the two faces depends on. A
// contour that crosses itself after the offset (a concave notch narrower than
// the kerf) is cut as it comes; it could not be cut any better by a wire of
// that width.

namespace {

struct Vektor {
    double x = 0, y = 0;
};

Vektor Einheit(double dx, double dy)
{
    const double l = std::sqrt(dx * dx + dy * dy);
    return {dx / l, dy / l};
}

// Normal on the left of a direction of travel, in the drawing's coordinates
// (y up).
Vektor Linksnormale(Vektor d) { return {-d.y, d.x}; }

} // namespace

void Schnittfuge_versetzen(Konturtabelle& t, double abstand, Fugenseite offen)
{
    const int n = t.Zeilen();
    if (!(abstand > 0) || n < 4)
        return;
    const int erste = 1;
    const int letzte = n - 2;
    // Runs of equal consecutive rows count as one point: a segment of length
    // zero has no direction.
    std::vector<int> lauf;
    lauf.reserve(static_cast<size_t>(n));
    for (int r = erste; r <= letzte; ++r)
        if (r == erste || t.X[r] != t.X[r - 1] || t.Y[r] != t.Y[r - 1])
            lauf.push_back(r);
    const int m = static_cast<int>(lauf.size());
    if (m < 2)
        return;
    const auto px = [&](int j) { return t.X[lauf[static_cast<size_t>(j)]]; };
    const auto py = [&](int j) { return t.Y[lauf[static_cast<size_t>(j)]]; };

    // Closed when the last point returns to the first and encloses an area;
    // the last run is then the first point again and moves with it.
    const bool zurueck = t.X[erste] == t.X[letzte] && t.Y[erste] == t.Y[letzte];
    const bool geschlossen = zurueck && m - 1 >= 3;
    const int ring = geschlossen ? m - 1 : m;

    double seite = offen == Fugenseite::Links ? 1 : -1;  // +1: the left normal
    if (geschlossen) {
        // Twice the signed area, taken relative to the first point so that
        // large coordinates do not swallow it. Counter-clockwise (positive)
        // has the part on the left, so the outside is on the right.
        double flaeche = 0;
        const double x0 = px(0), y0 = py(0);
        for (int j = 0; j < ring; ++j) {
            const int k = j + 1 == ring ? 0 : j + 1;
            flaeche += (px(j) - x0) * (py(k) - y0) - (px(k) - x0) * (py(j) - y0);
        }
        if (flaeche > 0)
            seite = -1;
        else if (flaeche < 0)
            seite = 1;
    }

    std::vector<Vektor> versatz(static_cast<size_t>(m));
    const double grenze = Gehrungsgrenze * abstand;
    for (int j = 0; j < ring; ++j) {
        const int vor = geschlossen ? (j == 0 ? ring - 1 : j - 1) : j - 1;
        const int nach = geschlossen ? (j + 1 == ring ? 0 : j + 1) : j + 1;
        const bool hat_vor = vor >= 0;
        const bool hat_nach = nach < m;
        Vektor v;
        if (hat_vor && hat_nach) {
            const Vektor rein = Einheit(px(j) - px(vor), py(j) - py(vor));
            const Vektor raus = Einheit(px(nach) - px(j), py(nach) - py(j));
            const Vektor n1 = Linksnormale(rein), n2 = Linksnormale(raus);
            const double bx = n1.x + n2.x, by = n1.y + n2.y;
            const double b = std::sqrt(bx * bx + by * by);
            if (b < 1e-12) {
                // The path turns straight back: the point moves on beyond
                // the tip, where the wire has to pass round it.
                v = {rein.x * abstand, rein.y * abstand};
            } else {
                // The miter: along the bisector, far enough that both
                // neighbouring edges stay at `abstand`.
                double laenge = 2 * abstand / b;
                if (laenge > grenze)
                    laenge = grenze;
                v = {seite * bx / b * laenge, seite * by / b * laenge};
            }
        } else {
            // An end of an open contour: square to its only segment.
            const Vektor d = hat_nach ? Einheit(px(nach) - px(j), py(nach) - py(j))
                                      : Einheit(px(j) - px(vor), py(j) - py(vor));
            const Vektor nl = Linksnormale(d);
            v = {seite * nl.x * abstand, seite * nl.y * abstand};
        }
        versatz[static_cast<size_t>(j)] = v;
    }
    if (geschlossen)
        versatz[static_cast<size_t>(m - 1)] = versatz[0];

    for (int j = 0; j < m; ++j) {
        const int bis = j + 1 < m ? lauf[static_cast<size_t>(j + 1)] : letzte + 1;
        const Vektor v = versatz[static_cast<size_t>(j)];
        for (int r = lauf[static_cast<size_t>(j)]; r < bis; ++r) {
            t.X[static_cast<size_t>(r)] += v.x;
            t.Y[static_cast<size_t>(r)] += v.y;
        }
    }
}
