#include "contour/kurven.h"

#include "base/zahlen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Beyond this a spline costs more to evaluate than any drawing program
// writes; degrees in practice are 1 to 5, a few up to 11.
constexpr int Hoechster_Grad = 50;

Punkt2 Minus(Punkt2 p, Punkt2 q) { return {p.x - q.x, p.y - q.y}; }
double Laenge(Punkt2 v) { return std::hypot(v.x, v.y); }

// The square of the distance of q from the segment a-b (the flattening
// compares many of them, and the root only once).
double Abstandsquadrat(Punkt2 q, Punkt2 a, Punkt2 b)
{
    const Punkt2 s = Minus(b, a), w = Minus(q, a);
    const double ll = s.x * s.x + s.y * s.y;
    double t = ll > 0 ? (w.x * s.x + w.y * s.y) / ll : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = w.x - t * s.x, dy = w.y - t * s.y;
    return dx * dx + dy * dy;
}

// A smooth curve over [a, b] for the greedy flattening: the point at t, and
// the parameters (knots, quarter turns) where it may bend sharply, so that a
// chord's deviation is looked at on every smooth stretch it covers.
struct Glatte_Kurve {
    virtual ~Glatte_Kurve() = default;
    virtual Punkt2 Punkt(double t) const = 0;
    virtual void Bruchstellen(double a, double b, std::vector<double>& aus) const = 0;
};

struct Bogenkurve final : Glatte_Kurve {
    const Ellipsenbogen& e;
    explicit Bogenkurve(const Ellipsenbogen& b) : e(b) {}
    Punkt2 Punkt(double t) const override
    {
        const double c = std::cos(t), s = std::sin(t);
        return {e.mitte.x + e.u.x * c + e.v.x * s, e.mitte.y + e.u.y * c + e.v.y * s};
    }
    // Quarter turns: within one, a chord's sampled deviation is reliable.
    void Bruchstellen(double a, double b, std::vector<double>& aus) const override
    {
        const double lo = std::min(a, b), hi = std::max(a, b);
        for (double t = std::floor(lo / (Pi / 2) + 1) * (Pi / 2); t < hi; t += Pi / 2)
            aus.push_back(t);
    }
};

struct Splinekurve final : Glatte_Kurve {
    const Nurbs& n;
    mutable std::vector<double> wx, wy, ww;
    explicit Splinekurve(const Nurbs& k) : n(k), wx(static_cast<size_t>(k.grad) + 1), wy(wx), ww(wx)
    {
        // The cubic Bézier segment, the most common curve of all, directly.
        bezier3_ = k.grad == 3 && k.pole.size() == 4 && k.knoten.size() == 8 && k.gewichte.empty() &&
                   k.knoten[0] == k.knoten[3] && k.knoten[4] == k.knoten[7] && k.knoten[3] < k.knoten[4];
    }

    Punkt2 Kubisch(double t) const
    {
        const double u = (t - n.knoten[3]) / (n.knoten[4] - n.knoten[3]), v = 1 - u;
        const double a = v * v * v, b = 3 * v * v * u, c = 3 * v * u * u, d = u * u * u;
        const std::vector<Punkt2>& q = n.pole;
        return {a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x, a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y};
    }
    bool bezier3_ = false;

    Punkt2 Punkt(double t) const override
    {
        if (bezier3_)
            return Kubisch(t);
        const int p = n.grad;
        const int pole = static_cast<int>(n.pole.size());
        const std::vector<double>& u = n.knoten;
        // The span holding t, within the domain's spans.
        auto it = std::upper_bound(u.begin() + p, u.begin() + pole, t);
        int k = static_cast<int>(it - u.begin()) - 1;
        k = std::clamp(k, p, pole - 1);
        while (k > p && u[static_cast<size_t>(k)] == u[static_cast<size_t>(k) + 1])
            --k;
        for (int j = 0; j <= p; ++j) {
            const size_t i = static_cast<size_t>(k - p + j);
            const double w = n.gewichte.empty() ? 1.0 : n.gewichte[i];
            wx[static_cast<size_t>(j)] = n.pole[i].x * w;
            wy[static_cast<size_t>(j)] = n.pole[i].y * w;
            ww[static_cast<size_t>(j)] = w;
        }
        // de Boor in homogeneous coordinates.
        for (int r = 1; r <= p; ++r)
            for (int j = p; j >= r; --j) {
                const double links = u[static_cast<size_t>(j + k - p)];
                const double rechts = u[static_cast<size_t>(j + 1 + k - r)];
                const double nenner = rechts - links;
                const double al = nenner > 0 ? (t - links) / nenner : 0;
                const size_t J = static_cast<size_t>(j);
                wx[J] = (1 - al) * wx[J - 1] + al * wx[J];
                wy[J] = (1 - al) * wy[J - 1] + al * wy[J];
                ww[J] = (1 - al) * ww[J - 1] + al * ww[J];
            }
        const size_t P = static_cast<size_t>(p);
        return {wx[P] / ww[P], wy[P] / ww[P]};
    }
    void Bruchstellen(double a, double b, std::vector<double>& aus) const override
    {
        const auto von = std::upper_bound(n.knoten.begin(), n.knoten.end(), a);
        for (auto it = von; it != n.knoten.end() && *it < b; ++it)
            if (aus.empty() || aus.back() != *it)
                aus.push_back(*it);
    }
};

// Samples per smooth stretch of a chord; the deviation of a smooth curve from
// its chord peaks gently, so the largest sample misses the peak by at most
// about 0.4 % of it (a peak halfway between two samples).
constexpr int Proben = 16;
// What the sampled deviation may reach, as a share of the tolerance, so that
// the true one stays within it even at the coarsest tolerance.
constexpr double Probenreserve = 0.995;
// A chord covering more smooth stretches than this is taken as too long.
constexpr size_t Hoechste_Stuecke = 64;

class Flachleger {
public:
    Flachleger(const Glatte_Kurve& k, double tol) : k_(k), tol_(tol * Probenreserve) {}

    // Appends the points after p(a) up to p(b), each chord as long as the
    // tolerance allows, taken from the start.
    void Anhaengen(double a, double b, std::vector<Punkt2>& aus, long& budget)
    {
        const double richtung = b >= a ? 1 : -1;
        const double spanne = std::fabs(b - a);
        double t = 0; // distance travelled from a
        double h = spanne;
        Punkt2 p0 = k_.Punkt(a);
        while (spanne - t > spanne * 1e-12 && budget > 0) {
            const double rest = spanne - t;
            const double schritt = Schritt(a + richtung * t, richtung, std::min(h, rest), rest, p0);
            t = schritt >= rest ? spanne : t + schritt;
            p0 = k_.Punkt(t >= spanne ? b : a + richtung * t);
            aus.push_back(p0);
            --budget;
            h = schritt;
        }
    }

private:
    // The largest deviation of the curve from the chord p(t0)-p(t1).
    double Abweichung(double t0, double t1, Punkt2 p0)
    {
        const Punkt2 p1 = k_.Punkt(t1);
        stellen_.clear();
        stellen_.push_back(std::min(t0, t1));
        k_.Bruchstellen(std::min(t0, t1), std::max(t0, t1), stellen_);
        stellen_.push_back(std::max(t0, t1));
        if (stellen_.size() - 1 > Hoechste_Stuecke)
            return HUGE_VAL;
        double m = 0;
        for (size_t s = 0; s + 1 < stellen_.size(); ++s) {
            const double lo = stellen_[s], hi = stellen_[s + 1];
            for (int i = s == 0 ? 1 : 0; i < Proben; ++i)
                m = std::max(m, Abstandsquadrat(k_.Punkt(lo + (hi - lo) * i / Proben), p0, p1));
        }
        return std::sqrt(m);
    }

    // The longest step from t (towards `richtung`) whose chord stays within
    // the tolerance: the deviation grows with the square of the step, which
    // predicts the next try; a few tries come within a percent of the best.
    double Schritt(double t, double richtung, double h, double rest, Punkt2 p0)
    {
        double gut = 0, schlecht = HUGE_VAL;
        for (int versuch = 0; versuch < 12; ++versuch) {
            const double d = Abweichung(t, t + richtung * h, p0);
            double neu;
            if (d <= tol_) {
                gut = h;
                if (h >= rest)
                    break;
                neu = d > 0 ? h * std::min(4.0, 0.99 * std::sqrt(tol_ / d)) : h * 4;
            } else {
                schlecht = h;
                neu = h * std::clamp(0.99 * std::sqrt(tol_ / d), 0.1, 0.9);
            }
            if (neu >= schlecht)
                neu = (gut + schlecht) / 2;
            neu = std::min(neu, rest);
            if (gut > 0 && (neu <= gut * 1.005 || schlecht - gut < gut * 0.01))
                break;
            h = neu;
        }
        // Only a step that was seen to hold is taken; a curve that bends too
        // sharply for every try gets ever shorter chords.
        while (gut == 0) {
            h /= 2;
            if (h <= rest * 1e-9 || Abweichung(t, t + richtung * h, p0) <= tol_)
                gut = h;
        }
        return gut;
    }

    const Glatte_Kurve& k_;
    double tol_;
    std::vector<double> stellen_;
};

// A circle's arc in equal steps: the chord of angle w stands r (1 - cos w/2)
// off the arc, so this is the fewest points the tolerance allows.
void Kreisbogen_anhaengen(const Ellipsenbogen& e, double r, double tol, std::vector<Punkt2>& aus, long& budget)
{
    const double winkel = std::fabs(e.t1 - e.t0);
    // At least a triangle for a full circle, however small.
    double w = tol >= 2 * r ? 2 * Pi / 3 : 2 * std::acos(1 - tol / r);
    w = std::min(w, 2 * Pi / 3);
    const double n = std::max(1.0, std::ceil(winkel / w - 1e-9));
    if (n > static_cast<double>(budget)) {
        budget = 0;
        return;
    }
    const Bogenkurve k(e);
    const long schritte = static_cast<long>(n);
    for (long i = 1; i <= schritte; ++i)
        aus.push_back(k.Punkt(i == schritte ? e.t1 : e.t0 + (e.t1 - e.t0) * static_cast<double>(i) / n));
    budget -= schritte;
}

bool Ist_Kreis(const Ellipsenbogen& e)
{
    const double ru = Laenge(e.u), rv = Laenge(e.v);
    return std::fabs(ru - rv) <= 1e-12 * ru && std::fabs(e.u.x * e.v.x + e.u.y * e.v.y) <= 1e-12 * ru * rv;
}

Punkt2 Anfang(const Kurve& k)
{
    if (const auto* s = std::get_if<Strecke>(&k))
        return s->a;
    if (const auto* e = std::get_if<Ellipsenbogen>(&k))
        return Bogenkurve(*e).Punkt(e->t0);
    const Nurbs& n = std::get<Nurbs>(k);
    return Splinekurve(n).Punkt(n.knoten[static_cast<size_t>(n.grad)]);
}

} // namespace

Abbildung Abbildung::Nach(const Abbildung& i) const
{
    return {a * i.a + c * i.b, b * i.a + d * i.b, a * i.c + c * i.d, b * i.c + d * i.d, a * i.e + c * i.f + e,
            b * i.e + d * i.f + f};
}

Abbildung Abbildung::Drehung(double grad)
{
    const double w = grad * Pi / 180;
    const double c = std::cos(w), s = std::sin(w);
    return {c, s, -s, c, 0, 0};
}

Kurve Abgebildet(const Kurve& k, const Abbildung& m)
{
    if (const auto* s = std::get_if<Strecke>(&k))
        return Strecke{m(s->a), m(s->b)};
    if (const auto* e = std::get_if<Ellipsenbogen>(&k))
        return Ellipsenbogen{m(e->mitte), m.Richtung(e->u), m.Richtung(e->v), e->t0, e->t1};
    Nurbs n = std::get<Nurbs>(k);
    for (Punkt2& p : n.pole)
        p = m(p);
    return n;
}

Nurbs Bezier(std::vector<Punkt2> pole)
{
    Nurbs n;
    n.grad = static_cast<int>(pole.size()) - 1;
    n.knoten.assign(pole.size(), 0.0);
    n.knoten.insert(n.knoten.end(), pole.size(), 1.0);
    n.pole = std::move(pole);
    return n;
}

std::optional<std::string> Nurbs_pruefen(const Nurbs& n)
{
    const size_t pole = n.pole.size();
    if (n.grad < 1 || n.grad > Hoechster_Grad)
        return "der Grad " + zahl::Ganzzahl_Text(n.grad) + " liegt außerhalb von 1 bis 50.";
    if (pole < static_cast<size_t>(n.grad) + 1)
        return "ein Spline vom Grad " + zahl::Ganzzahl_Text(n.grad) + " braucht mindestens " +
               zahl::Ganzzahl_Text(n.grad + 1) + " Kontrollpunkte, hier sind es " +
               zahl::Ganzzahl_Text(static_cast<long long>(pole)) + ".";
    if (n.knoten.size() != pole + static_cast<size_t>(n.grad) + 1)
        return "die Knoten passen nicht zu den Kontrollpunkten (" +
               zahl::Ganzzahl_Text(static_cast<long long>(n.knoten.size())) + " Knoten, " +
               zahl::Ganzzahl_Text(static_cast<long long>(pole + static_cast<size_t>(n.grad) + 1)) + " erwartet).";
    for (size_t i = 0; i < n.knoten.size(); ++i)
        if (!std::isfinite(n.knoten[i]) || (i > 0 && n.knoten[i] < n.knoten[i - 1]))
            return std::string("die Knoten nehmen nicht stetig zu.");
    if (!(n.knoten[static_cast<size_t>(n.grad)] < n.knoten[pole]))
        return std::string("die Knoten lassen keinen Bereich für die Kurve.");
    if (!n.gewichte.empty()) {
        if (n.gewichte.size() != pole)
            return "die Gewichte passen nicht zu den Kontrollpunkten (" +
                   zahl::Ganzzahl_Text(static_cast<long long>(n.gewichte.size())) + " Gewichte, " +
                   zahl::Ganzzahl_Text(static_cast<long long>(pole)) + " Kontrollpunkte).";
        for (double w : n.gewichte)
            if (!(w > 0 && std::isfinite(w)))
                return std::string("ein Gewicht ist nicht größer als 0.");
    }
    return std::nullopt;
}

std::optional<std::string> Toleranz_pruefen(double toleranz_mm)
{
    if (!(toleranz_mm >= Kleinste_Toleranz_mm && toleranz_mm <= Groesste_Toleranz_mm))
        return std::string("Die Sehnentoleranz muss zwischen 0,001 und 1 mm liegen.");
    return std::nullopt;
}

std::vector<Punkt2> Zug_flachlegen(const Zug& zug, double toleranz_mm, long& budget)
{
    std::vector<Punkt2> aus;
    if (zug.teile.empty() || budget <= 0)
        return aus;
    aus.push_back(Anfang(zug.teile.front()));
    --budget;
    for (const Kurve& k : zug.teile) {
        if (budget <= 0)
            break;
        if (const auto* s = std::get_if<Strecke>(&k)) {
            aus.push_back(s->b);
            --budget;
        } else if (const auto* e = std::get_if<Ellipsenbogen>(&k)) {
            if (Ist_Kreis(*e)) {
                Kreisbogen_anhaengen(*e, Laenge(e->u), toleranz_mm, aus, budget);
            } else {
                const Bogenkurve b(*e);
                Flachleger(b, toleranz_mm).Anhaengen(e->t0, e->t1, aus, budget);
            }
        } else {
            const Nurbs& n = std::get<Nurbs>(k);
            const Splinekurve s(n);
            Flachleger(s, toleranz_mm)
                .Anhaengen(n.knoten[static_cast<size_t>(n.grad)], n.knoten[n.pole.size()], aus, budget);
        }
    }
    return aus;
}

Zug Durch_Punkte(const std::vector<Punkt2>& punkte)
{
    // A point repeated adds no shape, only a zero-length interval.
    std::vector<Punkt2> q;
    for (const Punkt2& p : punkte)
        if (q.empty() || p.x != q.back().x || p.y != q.back().y)
            q.push_back(p);
    Zug zug;
    const size_t n = q.size();
    if (n < 2)
        return zug;
    // Parameters by chord length; the curvatures M at the points from the
    // tridiagonal system of a natural cubic spline (M = 0 at both ends).
    std::vector<double> h(n - 1);
    bool endlich = true;
    for (size_t i = 0; i + 1 < n; ++i) {
        h[i] = Laenge(Minus(q[i + 1], q[i]));
        endlich = endlich && std::isfinite(h[i]) && h[i] > 0;
    }
    std::vector<Punkt2> m(n, Punkt2{});
    if (endlich && n > 2) {
        std::vector<double> diag(n), oben(n);
        std::vector<Punkt2> rechts(n);
        for (size_t i = 1; i + 1 < n; ++i) {
            diag[i] = 2 * (h[i - 1] + h[i]);
            oben[i] = h[i];
            const Punkt2 s1 = Minus(q[i + 1], q[i]), s0 = Minus(q[i], q[i - 1]);
            rechts[i] = {6 * (s1.x / h[i] - s0.x / h[i - 1]), 6 * (s1.y / h[i] - s0.y / h[i - 1])};
        }
        // Forward elimination (diagonally dominant), then back substitution.
        for (size_t i = 2; i + 1 < n; ++i) {
            const double f = h[i - 1] / diag[i - 1];
            diag[i] -= f * oben[i - 1];
            rechts[i].x -= f * rechts[i - 1].x;
            rechts[i].y -= f * rechts[i - 1].y;
        }
        for (size_t i = n - 2; i >= 1; --i) {
            const Punkt2 weiter = m[i + 1];
            m[i] = {(rechts[i].x - oben[i] * weiter.x) / diag[i], (rechts[i].y - oben[i] * weiter.y) / diag[i]};
        }
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        if (!endlich) {
            zug.Anhaengen(Strecke{q[i], q[i + 1]});
            continue;
        }
        // The cubic of the interval as a Bézier segment: the end slopes of
        // the spline, a third of the interval along them.
        const double hi = h[i];
        const Punkt2 s = Minus(q[i + 1], q[i]);
        const Punkt2 d0{s.x / hi - hi * (2 * m[i].x + m[i + 1].x) / 6, s.y / hi - hi * (2 * m[i].y + m[i + 1].y) / 6};
        const Punkt2 d1{s.x / hi + hi * (m[i].x + 2 * m[i + 1].x) / 6, s.y / hi + hi * (m[i].y + 2 * m[i + 1].y) / 6};
        zug.Anhaengen(Bezier({q[i],
                                    {q[i].x + hi / 3 * d0.x, q[i].y + hi / 3 * d0.y},
                                    {q[i + 1].x - hi / 3 * d1.x, q[i + 1].y - hi / 3 * d1.y},
                                    q[i + 1]}));
    }
    return zug;
}
