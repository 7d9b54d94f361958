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
// its chord peaks gently, so the largest sample misses the peak by well under
// a percent of it.
constexpr int Proben = 16;
// A chord covering more smooth stretches than this is taken as too long.
constexpr size_t Hoechste_Stuecke = 64;

class Flachleger {
public:
    Flachleger(const Glatte_Kurve& k, double tol) : k_(k), tol_(tol) {}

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

namespace {

// The p + 1 basis functions that are not zero at u in span k.
void Basis(const std::vector<double>& knoten, int k, double u, int p, std::vector<double>& n)
{
    std::vector<double> links(static_cast<size_t>(p) + 1), rechts(static_cast<size_t>(p) + 1);
    n.assign(static_cast<size_t>(p) + 1, 0.0);
    n[0] = 1;
    for (int j = 1; j <= p; ++j) {
        links[static_cast<size_t>(j)] = u - knoten[static_cast<size_t>(k + 1 - j)];
        rechts[static_cast<size_t>(j)] = knoten[static_cast<size_t>(k + j)] - u;
        double rest = 0;
        for (int r = 0; r < j; ++r) {
            const double nenner = rechts[static_cast<size_t>(r) + 1] + links[static_cast<size_t>(j - r)];
            const double t = nenner != 0 ? n[static_cast<size_t>(r)] / nenner : 0;
            n[static_cast<size_t>(r)] = rest + rechts[static_cast<size_t>(r) + 1] * t;
            rest = links[static_cast<size_t>(j - r)] * t;
        }
        n[static_cast<size_t>(j)] = rest;
    }
}

} // namespace

namespace {

// The straight polyline through the points as a spline of degree 1.
Nurbs Polylinie_durch(const std::vector<Punkt2>& q)
{
    Nurbs s;
    s.grad = 1;
    s.pole = q;
    s.knoten.push_back(0);
    for (size_t i = 0; i < q.size(); ++i)
        s.knoten.push_back(static_cast<double>(i));
    s.knoten.push_back(static_cast<double>(q.size()) - 1);
    return s;
}

Nurbs Interpoliert(const std::vector<Punkt2>& q, int grad);

} // namespace

Nurbs Durch_Punkte(const std::vector<Punkt2>& punkte, int grad)
{
    // A point repeated adds no shape, only a singular system.
    std::vector<Punkt2> q;
    for (const Punkt2& p : punkte)
        if (q.empty() || p.x != q.back().x || p.y != q.back().y)
            q.push_back(p);
    if (q.size() < 2)
        return Bezier({q.empty() ? Punkt2{} : q[0], q.empty() ? Punkt2{} : q[0]});
    Nurbs s = Interpoliert(q, grad);
    bool endlich = true;
    for (const Punkt2& p : s.pole)
        endlich = endlich && std::isfinite(p.x) && std::isfinite(p.y);
    // Points too close for the arithmetic: the straight line through them.
    return endlich && !Nurbs_pruefen(s) ? s : Polylinie_durch(q);
}

namespace {

Nurbs Interpoliert(const std::vector<Punkt2>& q, int grad)
{
    const int n = static_cast<int>(q.size());
    const int p = std::clamp(grad, 1, std::max(1, n - 1));
    // Parameters by chord length; equal points would make two equal ones.
    std::vector<double> par(static_cast<size_t>(n), 0.0);
    double gesamt = 0;
    for (int i = 1; i < n; ++i)
        gesamt += Laenge(Minus(q[static_cast<size_t>(i)], q[static_cast<size_t>(i) - 1]));
    for (int i = 1; i < n; ++i) {
        const double d = Laenge(Minus(q[static_cast<size_t>(i)], q[static_cast<size_t>(i) - 1]));
        par[static_cast<size_t>(i)] =
            gesamt > 0 ? par[static_cast<size_t>(i) - 1] + d / gesamt : static_cast<double>(i) / (n - 1);
    }
    par.back() = 1;
    // Knots by averaging the parameters, so every span holds a parameter.
    Nurbs s;
    s.grad = p;
    s.knoten.assign(static_cast<size_t>(p) + 1, 0.0);
    for (int j = 1; j <= n - p - 1; ++j) {
        double summe = 0;
        for (int i = j; i < j + p; ++i)
            summe += par[static_cast<size_t>(i)];
        s.knoten.push_back(summe / p);
    }
    s.knoten.insert(s.knoten.end(), static_cast<size_t>(p) + 1, 1.0);
    // The banded system N P = Q, solved without pivoting (the collocation
    // matrix of B-splines is totally positive).
    const int breite = 2 * p + 1;
    std::vector<double> a(static_cast<size_t>(n) * static_cast<size_t>(breite), 0.0);
    auto A = [&](int r, int c) -> double& { return a[static_cast<size_t>(r) * breite + static_cast<size_t>(c - r + p)]; };
    std::vector<Punkt2> rhs = q;
    std::vector<double> b;
    for (int r = 0; r < n; ++r) {
        const double u = par[static_cast<size_t>(r)];
        auto it = std::upper_bound(s.knoten.begin() + p, s.knoten.begin() + n, u);
        const int k = std::clamp(static_cast<int>(it - s.knoten.begin()) - 1, p, n - 1);
        Basis(s.knoten, k, u, p, b);
        for (int j = 0; j <= p; ++j) {
            const int c = k - p + j;
            if (c - r >= -p && c - r <= p)
                A(r, c) = b[static_cast<size_t>(j)];
        }
    }
    for (int c = 0; c < n; ++c) {
        const double piv = A(c, c);
        if (piv == 0)
            continue;
        for (int r = c + 1; r <= std::min(n - 1, c + p); ++r) {
            const double f = A(r, c) / piv;
            if (f == 0)
                continue;
            for (int j = c; j <= std::min(n - 1, c + p); ++j)
                A(r, j) -= f * A(c, j);
            rhs[static_cast<size_t>(r)].x -= f * rhs[static_cast<size_t>(c)].x;
            rhs[static_cast<size_t>(r)].y -= f * rhs[static_cast<size_t>(c)].y;
        }
    }
    s.pole.assign(static_cast<size_t>(n), Punkt2{});
    for (int r = n - 1; r >= 0; --r) {
        Punkt2 v = rhs[static_cast<size_t>(r)];
        for (int j = r + 1; j <= std::min(n - 1, r + p); ++j) {
            v.x -= A(r, j) * s.pole[static_cast<size_t>(j)].x;
            v.y -= A(r, j) * s.pole[static_cast<size_t>(j)].y;
        }
        const double piv = A(r, r);
        s.pole[static_cast<size_t>(r)] = piv != 0 ? Punkt2{v.x / piv, v.y / piv} : q[static_cast<size_t>(r)];
    }
    return s;
}

} // namespace
