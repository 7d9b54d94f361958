#pragma once
// The curves a drawing is made of (DXF and SVG alike), in millimetres, and
// how they become straight rows. Plain values: the readers build them, the
// side import turns them into micrometre rows.
#include "contour/dateitext.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct Punkt2 {
    double x = 0, y = 0;
};

// An affine map: x' = a x + c y + e, y' = b x + d y + f (the order of an SVG
// matrix). Every curve kind below stays of its kind under such a map, so
// block inserts, group transforms and unit scaling are applied to the curve,
// never to its points after flattening.
struct Abbildung {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Punkt2 operator()(Punkt2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The linear part alone, for directions and axis vectors.
    Punkt2 Richtung(Punkt2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This map applied after `innen`.
    Abbildung Nach(const Abbildung& innen) const;

    static Abbildung Verschiebung(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Abbildung Skalierung(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Abbildung Drehung(double grad);
};

struct Strecke {
    Punkt2 a, b;
};

// p(t) = mitte + u cos t + v sin t for t from t0 to t1 (either way): circles,
// arcs, ellipses and bulges, and what a skewed or unevenly scaled map makes
// of them.
struct Ellipsenbogen {
    Punkt2 mitte, u, v;
    double t0 = 0, t1 = 0;
};

// A rational B-spline over the knots' domain [knoten[grad], knoten[pole]];
// Bézier segments are the special case with one span. Without weights all
// weigh 1.
struct Nurbs {
    int grad = 1;
    std::vector<Punkt2> pole;
    std::vector<double> gewichte;
    std::vector<double> knoten;
};

using Kurve = std::variant<Strecke, Ellipsenbogen, Nurbs>;

Kurve Abgebildet(const Kurve& k, const Abbildung& m);
Nurbs Bezier(std::vector<Punkt2> pole);

// What is wrong with a spline's degree, knots and weights, or nothing.
std::optional<std::string> Nurbs_pruefen(const Nurbs& n);

// One piece drawn without lifting the pen: curves end to end in order.
struct Zug {
    std::vector<Kurve> teile;

    // A curve appended, built in place: a variant moved in from a temporary
    // makes GCC 12 warn falsely of uninitialised values under the sanitizers.
    template <class T>
    void Anhaengen(T k)
    {
        teile.emplace_back(std::in_place_type<T>, std::move(k));
    }
    template <class T>
    static Zug Aus(T k)
    {
        Zug z;
        z.Anhaengen(std::move(k));
        return z;
    }
};

// A drawing as a reader gives it: its pieces in file order, and the layers
// (DXF) or groups (SVG) that hold something, for the layer choice.
struct Zeichnung {
    std::vector<Zug> zuege;
    std::vector<std::string> ebenen;
};

using Zeichnungsfehler = Zeilenfehler;

struct Zeichnung_Ergebnis {
    Zeichnung zeichnung;
    std::optional<Zeichnungsfehler> fehler;
};

// The chord tolerance: a flattened curve stays this close to the true one.
inline constexpr double Toleranz_Vorgabe_mm = 0.02;
inline constexpr double Kleinste_Toleranz_mm = 0.001;
inline constexpr double Groesste_Toleranz_mm = 1;
// Ends this close are one point: pieces meeting there form one chain.
inline constexpr double Fangabstand_mm = 0.001;
// A side holds its offset and end rows besides the points.
inline constexpr int Zeichnung_Hoechste_Punktzahl = 32765;

// A German message when the tolerance is outside its range.
std::optional<std::string> Toleranz_pruefen(double toleranz_mm);

struct Zeichnungspunkte {
    // The rows in whole micrometres (halves to even), chains in file order,
    // not yet moved to the origin.
    std::vector<std::pair<double, double>> punkte;
    std::optional<std::string> fehler;
};

// Flattens every curve to straight segments within the tolerance (with as
// few points as that allows), joins the pieces into chains, and rounds to
// micrometres. Refused: a drawing with nothing to draw, one larger than a
// machine could ever hold, and one that needs more points than a side takes
// (the message names the count and the tolerance).
Zeichnungspunkte Zeichnung_in_Mikrometer(const Zeichnung& z, double toleranz_mm);

// The points of one piece flattened within the tolerance, its first point
// first. `budget` counts down the points still allowed; once it is spent the
// flattening stops early (the count then only says "more than that").
std::vector<Punkt2> Zug_flachlegen(const Zug& zug, double toleranz_mm, long& budget);

// The curve through the points in order, as CAD programs draw a spline given
// by fit points alone: the natural cubic spline (no bending at either end)
// over the chord lengths between the points, one Bézier segment per
// interval. Points too far apart for the arithmetic are joined straight.
Zug Durch_Punkte(const std::vector<Punkt2>& punkte);
