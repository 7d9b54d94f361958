#include "motion/schnittfuge_versetzen.h"

#include <algorithm>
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

// The contour as its distinct points: runs of equal consecutive rows count
// as one point, since a segment of length zero has no direction.
struct Punktfolge {
    const Konturtabelle& t;
    std::vector<int> lauf;  // the first row of each run
    int m = 0;              // number of runs
    int ring = 0;           // points that take part: m, or m - 1 when closed
    bool geschlossen = false;
    double seite = 1;  // +1: the left normal

    double px(int j) const { return t.X[static_cast<size_t>(lauf[static_cast<size_t>(j)])]; }
    double py(int j) const { return t.Y[static_cast<size_t>(lauf[static_cast<size_t>(j)])]; }
    int vor(int j) const { return geschlossen ? (j == 0 ? ring - 1 : j - 1) : j - 1; }
    int nach(int j) const { return geschlossen ? (j + 1 == ring ? 0 : j + 1) : j + 1; }
};

Punktfolge Punkte_sammeln(const Konturtabelle& t, Fugenseite offen)
{
    Punktfolge f{t, {}, 0, 0, false, 1};
    const int n = t.Zeilen();
    const int erste = 1;
    const int letzte = n - 2;
    f.lauf.reserve(static_cast<size_t>(n));
    for (int r = erste; r <= letzte; ++r)
        if (r == erste || t.X[r] != t.X[r - 1] || t.Y[r] != t.Y[r - 1])
            f.lauf.push_back(r);
    f.m = static_cast<int>(f.lauf.size());
    if (f.m < 2)
        return f;

    // Closed when the last point returns to the first and encloses an area;
    // the last run is then the first point again and moves with it.
    const bool zurueck = t.X[erste] == t.X[letzte] && t.Y[erste] == t.Y[letzte];
    f.geschlossen = zurueck && f.m - 1 >= 3;
    f.ring = f.geschlossen ? f.m - 1 : f.m;

    f.seite = offen == Fugenseite::Links ? 1 : -1;
    if (f.geschlossen) {
        // Twice the signed area, taken relative to the first point so that
        // large coordinates do not swallow it. Counter-clockwise (positive)
        // has the part on the left, so the outside is on the right.
        double flaeche = 0;
        const double x0 = f.px(0), y0 = f.py(0);
        for (int j = 0; j < f.ring; ++j) {
            const int k = j + 1 == f.ring ? 0 : j + 1;
            flaeche += (f.px(j) - x0) * (f.py(k) - y0) - (f.px(k) - x0) * (f.py(j) - y0);
        }
        if (flaeche > 0)
            f.seite = -1;
        else if (flaeche < 0)
            f.seite = 1;
    }
    return f;
}

// Every row of a run moves with its point.
void Versatz_anwenden(Konturtabelle& t, const Punktfolge& f, std::vector<Vektor>& versatz)
{
    if (f.geschlossen)
        versatz[static_cast<size_t>(f.m - 1)] = versatz[0];
    const int letzte = t.Zeilen() - 2;
    for (int j = 0; j < f.m; ++j) {
        const int bis = j + 1 < f.m ? f.lauf[static_cast<size_t>(j + 1)] : letzte + 1;
        const Vektor v = versatz[static_cast<size_t>(j)];
        for (int r = f.lauf[static_cast<size_t>(j)]; r < bis; ++r) {
            t.X[static_cast<size_t>(r)] += v.x;
            t.Y[static_cast<size_t>(r)] += v.y;
        }
    }
}

// An end of an open contour: square to its only segment.
Vektor Endversatz(const Punktfolge& f, int j, double abstand)
{
    const int vor = f.vor(j), nach = f.nach(j);
    const Vektor d = nach < f.m ? Einheit(f.px(nach) - f.px(j), f.py(nach) - f.py(j))
                                : Einheit(f.px(j) - f.px(vor), f.py(j) - f.py(vor));
    const Vektor nl = Linksnormale(d);
    return {f.seite * nl.x * abstand, f.seite * nl.y * abstand};
}

} // namespace

void Schnittfuge_versetzen(Konturtabelle& t, double abstand, Fugenseite offen)
{
    const int n = t.Zeilen();
    if (!(abstand > 0) || n < 4)
        return;
    const Punktfolge f = Punkte_sammeln(t, offen);
    if (f.m < 2)
        return;

    std::vector<Vektor> versatz(static_cast<size_t>(f.m));
    const double grenze = Gehrungsgrenze * abstand;
    for (int j = 0; j < f.ring; ++j) {
        const int vor = f.vor(j);
        const int nach = f.nach(j);
        Vektor v;
        if (vor >= 0 && nach < f.m) {
            const Vektor rein = Einheit(f.px(j) - f.px(vor), f.py(j) - f.py(vor));
            const Vektor raus = Einheit(f.px(nach) - f.px(j), f.py(nach) - f.py(j));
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
                v = {f.seite * bx / b * laenge, f.seite * by / b * laenge};
            }
        } else {
            v = Endversatz(f, j, abstand);
        }
        versatz[static_cast<size_t>(j)] = v;
    }
    Versatz_anwenden(t, f, versatz);
}

void Schnittfuge_je_Strecke_versetzen(Konturtabelle& t, const std::vector<double>& abstand, Fugenseite offen)
{
    const int n = t.Zeilen();
    if (n < 4 || abstand.size() < static_cast<size_t>(n))
        return;
    const Punktfolge f = Punkte_sammeln(t, offen);
    if (f.m < 2)
        return;
    // The half-kerf of the segment from point j to the next: that of the row
    // the segment ends on.
    const auto strecke = [&](int j) { return abstand[static_cast<size_t>(f.lauf[static_cast<size_t>(j + 1)])]; };
    // Two segments that turn by less than this are taken as one straight
    // line: their offset lines would meet far away, or nowhere.
    const double fast_gerade = std::sin(1.0 * 3.14159265358979323846 / 180);

    std::vector<Vektor> versatz(static_cast<size_t>(f.m));
    for (int j = 0; j < f.ring; ++j) {
        const int vor = f.vor(j);
        const int nach = f.nach(j);
        Vektor v;
        if (vor >= 0 && nach < f.m) {
            const double h1 = strecke(vor), h2 = strecke(j);
            const double mitte = (h1 + h2) / 2;
            const Vektor rein = Einheit(f.px(j) - f.px(vor), f.py(j) - f.py(vor));
            const Vektor raus = Einheit(f.px(nach) - f.px(j), f.py(nach) - f.py(j));
            const Vektor n1 = Linksnormale(rein), n2 = Linksnormale(raus);
            const double bx = n1.x + n2.x, by = n1.y + n2.y;
            const double b = std::sqrt(bx * bx + by * by);
            const double kreuz = rein.x * raus.y - rein.y * raus.x;
            const double gleich = rein.x * raus.x + rein.y * raus.y;
            if (b < 1e-12) {
                // The path turns straight back: the point moves on beyond
                // the tip, where the wire has to pass round it.
                v = {rein.x * mitte, rein.y * mitte};
            } else if (gleich > 0 && std::fabs(kreuz) < fast_gerade) {
                // Nearly straight: along the mean of the two normals by the
                // mean of the two half-kerfs.
                v = {f.seite * bx / b * mitte, f.seite * by / b * mitte};
            } else {
                // Where the two offset lines meet: v.n1 = seite h1 and
                // v.n2 = seite h2.
                const double det = n1.x * n2.y - n1.y * n2.x;
                const double r1 = f.seite * h1, r2 = f.seite * h2;
                v = {(r1 * n2.y - n1.y * r2) / det, (n1.x * r2 - r1 * n2.x) / det};
                const double grenze = Gehrungsgrenze * std::max(h1, h2);
                const double laenge = std::sqrt(v.x * v.x + v.y * v.y);
                if (!(laenge <= grenze))
                    v = {f.seite * bx / b * grenze, f.seite * by / b * grenze};
            }
        } else {
            v = Endversatz(f, j, strecke(nach < f.m ? j : vor));
        }
        versatz[static_cast<size_t>(j)] = v;
    }
    Versatz_anwenden(t, f, versatz);
}
