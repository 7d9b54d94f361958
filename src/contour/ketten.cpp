// From flattened pieces to the rows of a side: pieces that meet become
// chains, chains follow each other as the plot import's pen-up moves do.
#include "contour/kurven.h"

#include "base/zahlen.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace {

// Beyond this a drawing holds no part for any machine: a wrong unit or a
// scale gone astray. It also keeps every micrometre exact in a double.
constexpr double Groesste_Koordinate_mm = 1e6;
// Points flattened before giving up on counting them exactly.
constexpr long Zaehlgrenze = 1000000;

double Abstand(Punkt2 p, Punkt2 q) { return std::hypot(p.x - q.x, p.y - q.y); }

bool Fangen(Punkt2 p, Punkt2 q) { return Abstand(p, q) <= Fangabstand_mm * (1 + 1e-9); }

// The ends of every piece in cells of the snap distance, so that finding the
// piece that continues a chain looks at a few cells, not at every piece.
class Endenraster {
public:
    explicit Endenraster(const std::vector<std::vector<Punkt2>>& stuecke) : stuecke_(stuecke)
    {
        for (size_t i = 0; i < stuecke.size(); ++i) {
            zellen_[Schluessel(Zelle(stuecke[i].front().x), Zelle(stuecke[i].front().y))].push_back(2 * i);
            zellen_[Schluessel(Zelle(stuecke[i].back().x), Zelle(stuecke[i].back().y))].push_back(2 * i + 1);
        }
    }

    // The first unused piece in file order with an end at p: its number and
    // whether that end is its last point; a piece's first point wins.
    bool Suchen(Punkt2 p, const std::vector<bool>& benutzt, size_t& stueck, bool& am_ende) const
    {
        const int64_t zx = Zelle(p.x), zy = Zelle(p.y);
        size_t bestes = SIZE_MAX;
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = zellen_.find(Schluessel(zx + dx, zy + dy));
                if (it == zellen_.end())
                    continue;
                for (const size_t ende : it->second) {
                    const size_t i = ende / 2;
                    if (benutzt[i] || ende >= bestes)
                        continue;
                    const Punkt2 q = ende % 2 ? stuecke_[i].back() : stuecke_[i].front();
                    if (Fangen(p, q))
                        bestes = ende;
                }
            }
        if (bestes == SIZE_MAX)
            return false;
        stueck = bestes / 2;
        am_ende = bestes % 2 == 1;
        return true;
    }

private:
    static int64_t Zelle(double v) { return static_cast<int64_t>(std::floor(v / (2 * Fangabstand_mm))); }
    static uint64_t Schluessel(int64_t x, int64_t y)
    {
        return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
    }

    const std::vector<std::vector<Punkt2>>& stuecke_;
    std::unordered_map<uint64_t, std::vector<size_t>> zellen_;
};

struct Glied {
    size_t stueck;
    bool umgekehrt;
};

// The chain that starts with piece `erstes`: continued at its end as far as
// pieces meet it, then, when it did not close, extended before its start.
std::vector<Glied> Kette_bilden(size_t erstes, const std::vector<std::vector<Punkt2>>& stuecke,
                                const Endenraster& raster, std::vector<bool>& benutzt, bool& geschlossen)
{
    std::vector<Glied> vorne, hinten{{erstes, false}};
    benutzt[erstes] = true;
    const Punkt2 anfang = stuecke[erstes].front();
    Punkt2 ende = stuecke[erstes].back();
    geschlossen = Fangen(anfang, ende);
    size_t i = 0;
    bool am_ende = false;
    while (!geschlossen && raster.Suchen(ende, benutzt, i, am_ende)) {
        benutzt[i] = true;
        hinten.push_back({i, am_ende});
        ende = am_ende ? stuecke[i].front() : stuecke[i].back();
        geschlossen = Fangen(anfang, ende);
    }
    Punkt2 start = anfang;
    while (!geschlossen && raster.Suchen(start, benutzt, i, am_ende)) {
        benutzt[i] = true;
        // A piece ending at the chain's start runs as it is.
        vorne.push_back({i, !am_ende});
        start = am_ende ? stuecke[i].front() : stuecke[i].back();
        geschlossen = Fangen(start, ende);
    }
    std::vector<Glied> kette(vorne.rbegin(), vorne.rend());
    kette.insert(kette.end(), hinten.begin(), hinten.end());
    return kette;
}

double Mikrometer(double mm) { return zahl::Runden_gerade(mm * 1000) + 0.0; }

// The chain's points in micrometres; a joint is taken from the piece that
// arrives there, and a point equal to the one before adds no row.
void Kette_ausgeben(const std::vector<Glied>& kette, const std::vector<std::vector<Punkt2>>& stuecke, bool geschlossen,
                    std::vector<std::pair<double, double>>& aus)
{
    const size_t beginn = aus.size();
    for (size_t g = 0; g < kette.size(); ++g) {
        const std::vector<Punkt2>& s = stuecke[kette[g].stueck];
        const size_t n = s.size();
        for (size_t j = g == 0 ? 0 : 1; j < n; ++j) {
            const Punkt2 p = s[kette[g].umgekehrt ? n - 1 - j : j];
            const std::pair<double, double> um{Mikrometer(p.x), Mikrometer(p.y)};
            if (aus.size() > beginn && aus.back() == um)
                continue;
            aus.push_back(um);
        }
    }
    // Closed stays closed: the wire returns to exactly where it began.
    if (geschlossen && aus.size() - beginn > 1)
        aus.back() = aus[beginn];
}

bool Weit(Punkt2 p, double r = 0)
{
    return !(std::fabs(p.x) + r <= Groesste_Koordinate_mm && std::fabs(p.y) + r <= Groesste_Koordinate_mm);
}

// A defining point beyond the largest drawing (or not finite), if any.
std::optional<Punkt2> Ausserhalb(const Kurve& k)
{
    if (const auto* s = std::get_if<Strecke>(&k)) {
        if (Weit(s->a))
            return s->a;
        if (Weit(s->b))
            return s->b;
        return std::nullopt;
    }
    if (const auto* b = std::get_if<Ellipsenbogen>(&k)) {
        if (Weit(b->mitte, std::hypot(b->u.x, b->u.y) + std::hypot(b->v.x, b->v.y)) || !std::isfinite(b->t0) ||
            !std::isfinite(b->t1) || std::fabs(b->t1 - b->t0) > 1000)
            return b->mitte;
        return std::nullopt;
    }
    for (const Punkt2& p : std::get<Nurbs>(k).pole)
        if (Weit(p))
            return p;
    return std::nullopt;
}

std::string Punkte_Text(long n) { return zahl::Ganzzahl_Text(n); }

} // namespace

Zeichnungspunkte Zeichnung_in_Mikrometer(const Zeichnung& z, double toleranz_mm)
{
    Zeichnungspunkte e;
    if (auto falsch = Toleranz_pruefen(toleranz_mm)) {
        e.fehler = std::move(falsch);
        return e;
    }
    std::vector<std::vector<Punkt2>> stuecke;
    long budget = Zaehlgrenze;
    for (const Zug& zug : z.zuege) {
        // Checked on the curves' defining points, which hold the curve
        // between them, before any time goes into flattening a runaway.
        for (const Kurve& k : zug.teile)
            if (const auto weit = Ausserhalb(k)) {
                e.fehler = "Die Zeichnung reicht über 1000 m hinaus (ein Punkt liegt bei " + zahl::Text(weit->x) +
                           " / " + zahl::Text(weit->y) + " mm); bitte Einheit und Maßstab prüfen.";
                return e;
            }
        std::vector<Punkt2> s = Zug_flachlegen(zug, toleranz_mm, budget);
        // A piece that never leaves its first point draws nothing.
        bool ausgedehnt = false;
        for (const Punkt2& p : s)
            ausgedehnt = ausgedehnt || !Fangen(p, s.front());
        if (ausgedehnt)
            stuecke.push_back(std::move(s));
        if (budget <= 0)
            break;
    }
    const std::string toleranz = zahl::Dialogtext(toleranz_mm);
    if (budget <= 0) {
        e.fehler = "Die Zeichnung braucht bei der Sehnentoleranz " + toleranz + " mm mehr als " +
                   Punkte_Text(Zaehlgrenze) + " Punkte; eine Seite nimmt höchstens " +
                   Punkte_Text(Zeichnung_Hoechste_Punktzahl) + " auf.";
        return e;
    }
    if (stuecke.empty()) {
        e.fehler = std::string("Die Zeichnung enthält nichts, was sich schneiden ließe (keine Linie, kein Bogen, "
                               "keine Kurve mit Ausdehnung).");
        return e;
    }
    const Endenraster raster(stuecke);
    std::vector<bool> benutzt(stuecke.size(), false);
    for (size_t i = 0; i < stuecke.size(); ++i) {
        if (benutzt[i])
            continue;
        bool geschlossen = false;
        const std::vector<Glied> kette = Kette_bilden(i, stuecke, raster, benutzt, geschlossen);
        Kette_ausgeben(kette, stuecke, geschlossen, e.punkte);
    }
    if (e.punkte.size() > static_cast<size_t>(Zeichnung_Hoechste_Punktzahl)) {
        e.fehler = "Die Zeichnung braucht bei der Sehnentoleranz " + toleranz + " mm " +
                   Punkte_Text(static_cast<long>(e.punkte.size())) + " Punkte; eine Seite nimmt höchstens " +
                   Punkte_Text(Zeichnung_Hoechste_Punktzahl) + " auf. Eine größere Toleranz ergibt weniger Punkte.";
        e.punkte.clear();
    }
    return e;
}
