/*
 * Reads an ASCII DXF text into a Zeichnung of outlines. Gruppen_lesen splits the text into
 * code/value groups. Leser::Gliedern sorts their entities into model space and named blocks and
 * reads the unit. Lesen then draws each model entity through a mapping that converts units,
 * recursing through INSERTs into blocks. Every refusal throws Abbruch from deep inside, and
 * DXF_lesen turns it into an error naming its line, discarding what was drawn so far.
 */
#include "contour/dxf_lesen.h"

#include "base/zahlen.h"
#include "contour/dateitext.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace {

constexpr double Pi = std::numbers::pi;

// Entities drawn, counting every copy a block insert makes: more is no part
// for a foam cutter, and nested inserts could otherwise multiply without end.
constexpr long Hoechste_Elementzahl = 2000000;

// Blocks inside blocks: drawings nest a few levels; far more only exhausts
// the stack.
constexpr size_t Hoechste_Schachtelung = 100;

// One group: its code, its value, and the line of the value.
struct Gruppe {
    // Always a whole number from 0 to 1071; Gruppen_lesen refuses any other.
    int code;
    // The value line as written, with only a trailing carriage return removed; Wort trims it
    // further.
    std::string_view wert;
    int zeile;
};

// An entity: its type and the groups after the one that names it.
struct Element {
    std::string_view typ;
    // Indices into gruppen_ covering every group up to the next code 0.
    size_t von, bis; // groups [von, bis)
    int zeile;
};

struct Block {
    // The block's base point, moved to the origin before an insert places the block.
    Punkt2 basis;
    std::vector<Element> elemente;
    int zeile = 0;
};

struct Abbruch {
    // Carries a refusal by exception up to DXF_lesen.
    Zeichnungsfehler fehler;
};

[[noreturn]] void Ablehnen(int zeile, std::string text) { throw Abbruch{{zeile, std::move(text)}}; }

// Lines alternate between code and value. A blank line where a code is expected is passed over,
// while a blank value line is kept as an empty value.
std::vector<Gruppe> Gruppen_lesen(std::string_view text)
{
    std::vector<Gruppe> gruppen;
    size_t a = 0;
    int zeile = 0;
    std::string_view code_text;
    int code_zeile = 0;
    bool code_gelesen = false;
    while (a < text.size()) {
        size_t b = text.find('\n', a);
        if (b == std::string_view::npos)
            b = text.size();
        std::string_view z = text.substr(a, b - a);
        if (!z.empty() && z.back() == '\r')
            z.remove_suffix(1);
        // Every line counts, blank ones included, so a message points at the line an editor shows.
        ++zeile;
        a = b + 1;
        if (!code_gelesen) {
            code_text = Ohne_Rand(z);
            code_zeile = zeile;
            code_gelesen = true;
            // Blank lines between groups (some writers end with one).
            if (code_text.empty())
                code_gelesen = false;
            continue;
        }
        const auto code = zahl::Streng(code_text);
        // "10.5" and "-1" are refused as codes; comparing with floor before the cast keeps the int
        // conversion defined.
        if (!code || *code != std::floor(*code) || *code < 0 || *code > 1071)
            Ablehnen(code_zeile, "\"" + Gekuerzt(code_text) + "\" ist kein Gruppencode (eine ganze Zahl von 0 bis 1071).");
        gruppen.push_back({static_cast<int>(*code), z, zeile});
        code_gelesen = false;
    }
    if (code_gelesen)
        Ablehnen(code_zeile, "die Datei endet nach einem Gruppencode ohne Wert.");
    return gruppen;
}

double Zahl(const Gruppe& g)
{
    // Special values are parsed so that NaN and infinity get their own message rather than "keine
    // Zahl".
    const auto v = zahl::Streng_mit_Sonderwerten(g.wert);
    if (!v)
        Ablehnen(g.zeile, "\"" + Gekuerzt(Ohne_Rand(g.wert)) + "\" ist keine Zahl.");
    if (!std::isfinite(*v))
        Ablehnen(g.zeile, "die Zahl ist nicht endlich (NaN oder unendlich).");
    return *v;
}

// A whole-number group (flags, counts, units); a value no flag or count
// could have is clamped where it can do no harm.
long Ganz(const Gruppe& g) { return static_cast<long>(std::clamp(Zahl(g), -1e9, 1e9)); }

std::string_view Wort(const Gruppe& g) { return Ohne_Rand(g.wert); }

// Millimetres per drawing unit for each $INSUNITS value; unitless and
// unknown values count as millimetres.
double Einheit_mm(int einheit)
{
    // For example, with $INSUNITS 1 every coordinate is multiplied by 25.4, so 2 drawing units
    // become 50.8 mm.
    switch (einheit) {
    case 1: return 25.4;
    case 2: return 304.8;
    case 3: return 1609344;
    case 5: return 10;
    case 6: return 1000;
    case 7: return 1000000;
    case 8: return 25.4e-6;
    case 9: return 0.0254;
    case 10: return 914.4;
    case 11: return 1e-7;
    case 12: return 1e-6;
    case 13: return 1e-3;
    case 14: return 100;
    case 15: return 10000;
    case 16: return 100000;
    default: return 1;
    }
}

class Leser {
public:
    // ebene_ refers to the caller's filter string, which must outlive the Leser. The constructor
    // already splits the groups, so a bad group code throws from here.
    Leser(std::string_view text, const std::string& ebene) : ebene_(ebene), gruppen_(Gruppen_lesen(text)) {}

    Zeichnung Lesen()
    {
        Gliedern();
        // Zeichnen returns the index after everything it consumed, so a POLYLINE and its VERTEX
        // entities advance i together.
        for (size_t i = 0; i < modell_.size();)
            i = Zeichnen(modell_, i, Abbildung::Skalierung(einheit_, einheit_), "");
        return std::move(z_);
    }

private:
    // Sections, blocks and the entities of each.
    void Gliedern()
    {
        // A file without any SECTION is read as a bare entity list; once a section has been seen,
        // only ENTITIES counts as model space.
        bool abschnitte = false;
        std::string_view abschnitt;
        Block* block = nullptr;
        for (size_t i = 0; i < gruppen_.size(); ++i) {
            const Gruppe& g = gruppen_[i];
            // The unit is the code-70 group right after the $INSUNITS name; without that group the
            // unit stays 1 mm.
            if (g.code == 9 && abschnitt == "HEADER" && Wort(g) == "$INSUNITS") {
                if (i + 1 < gruppen_.size() && gruppen_[i + 1].code == 70)
                    einheit_ = Einheit_mm(static_cast<int>(Ganz(gruppen_[i + 1])));
                continue;
            }
            if (g.code != 0)
                continue;
            const std::string_view typ = Wort(g);
            if (typ == "SECTION") {
                abschnitte = true;
                // The section name comes from the following code-2 group; a section without one
                // gets an empty name, and its entities are dropped.
                abschnitt = i + 1 < gruppen_.size() && gruppen_[i + 1].code == 2 ? Wort(gruppen_[i + 1]) : "";
                continue;
            }
            if (typ == "ENDSEC") {
                abschnitt = {};
                block = nullptr;
                continue;
            }
            if (typ == "EOF")
                break;
            // bis stops at the next code-0 group, so the entity owns every group in between.
            size_t bis = i + 1;
            while (bis < gruppen_.size() && gruppen_[bis].code != 0)
                ++bis;
            const Element e{typ, i + 1, bis, g.zeile};
            if (abschnitt == "BLOCKS") {
                if (typ == "BLOCK") {
                    std::string name;
                    Block b;
                    b.zeile = g.zeile;
                    for (size_t j = e.von; j < e.bis; ++j) {
                        const Gruppe& h = gruppen_[j];
                        if (h.code == 2)
                            name = std::string(Wort(h));
                        else if (h.code == 10)
                            b.basis.x = Zahl(h);
                        else if (h.code == 20)
                            b.basis.y = Zahl(h);
                    }
                    // If a block name repeats, the later definition replaces the earlier one.
                    block = &bloecke_[name];
                    *block = std::move(b);
                } else if (typ == "ENDBLK") {
                    block = nullptr;
                } else if (block != nullptr) {
                    block->elemente.push_back(e);
                }
            } else if (abschnitt == "ENTITIES" || !abschnitte) {
                modell_.push_back(e);
            }
            // Jumps to just before the next code-0 group, which the loop's ++i then reaches.
            i = bis - 1;
        }
    }

    // The entity at `i` of the list drawn through m; returns the index of the
    // next entity (a POLYLINE takes its vertices with it).
    size_t Zeichnen(const std::vector<Element>& liste, size_t i, const Abbildung& m, const std::string& einfuege_ebene)
    {
        const Element& e = liste[i];
        // Counted on every call, so each copy made by a block insert counts as well.
        if (++elemente_ > Hoechste_Elementzahl)
            Ablehnen(e.zeile, "die Zeichnung enthält mit allen Blockkopien mehr als 2000000 Elemente.");
        std::string ebene = "0";
        bool papier = false;
        Punkt2 normale_z{0, 1}; // only its sign matters: y holds the z of the extrusion
        for (size_t j = e.von; j < e.bis; ++j) {
            const Gruppe& g = gruppen_[j];
            if (g.code == 8)
                ebene = std::string(Wort(g));
            else if (g.code == 67)
                papier = Zahl(g) != 0;
            else if (g.code == 230)
                normale_z.y = Zahl(g);
        }
        // Inside a block, layer 0 means "the layer of the insert".
        if (ebene == "0" && !einfuege_ebene.empty())
            ebene = einfuege_ebene;
        size_t weiter = i + 1;
        if (e.typ == "POLYLINE")
            while (weiter < liste.size() && liste[weiter].typ == "VERTEX")
                ++weiter;
        // The SEQEND closing a POLYLINE is consumed with it; a SEQEND anywhere else counts as its
        // own entity and draws nothing.
        if (weiter < liste.size() && liste[weiter].typ == "SEQEND" && e.typ == "POLYLINE")
            ++weiter;
        if (papier)
            return weiter;
        // Entities in their object coordinates seen from below (extrusion
        // 0,0,-1, as mirrored parts come) have x turned.
        const Abbildung ocs = normale_z.y < 0 ? m.Nach(Abbildung::Skalierung(-1, 1)) : m;
        if (e.typ == "INSERT") {
            // The insert passes its layer and its object-coordinate mapping down to the block's
            // entities.
            Einfuegen(e, ocs, ebene);
            return weiter;
        }
        Zug zug;
        if (e.typ == "LINE")
            zug = Linie(e);
        else if (e.typ == "CIRCLE" || e.typ == "ARC")
            zug = Bogen(e);
        else if (e.typ == "ELLIPSE")
            zug = Ellipse(e, normale_z.y < 0);
        else if (e.typ == "LWPOLYLINE")
            zug = Leichte_Polylinie(e);
        else if (e.typ == "POLYLINE")
            zug = Polylinie(e, liste, i + 1, weiter);
        else if (e.typ == "SPLINE")
            zug = Spline(e);
        else
            return weiter;
        // An outline with no parts, such as a zero radius or a polyline of coincident points, is
        // not kept, and its layer is not listed.
        if (zug.teile.empty())
            return weiter;
        // The layer is listed before the filter is applied, so ebenen names every layer that has
        // an outline, not only the chosen one.
        Ebene_merken(ebene);
        // An empty filter keeps every layer.
        if (!ebene_.empty() && ebene != ebene_)
            return weiter;
        // LINE, ELLIPSE and SPLINE are in world coordinates already.
        const bool welt = e.typ == "LINE" || e.typ == "ELLIPSE" || e.typ == "SPLINE";
        const Abbildung& abb = welt ? m : ocs;
        for (Kurve& k : zug.teile)
            k = Abgebildet(k, abb);
        z_.zuege.push_back(std::move(zug));
        return weiter;
    }

    void Ebene_merken(const std::string& ebene)
    {
        // insert reports true only the first time a name is seen, so ebenen keeps first-seen order
        // without duplicates.
        if (bekannte_ebenen_.insert(ebene).second)
            z_.ebenen.push_back(ebene);
    }

    Zug Linie(const Element& e)
    {
        Strecke s;
        for (size_t j = e.von; j < e.bis; ++j) {
            const Gruppe& g = gruppen_[j];
            switch (g.code) {
            case 10: s.a.x = Zahl(g); break;
            case 20: s.a.y = Zahl(g); break;
            case 11: s.b.x = Zahl(g); break;
            case 21: s.b.y = Zahl(g); break;
            default: break;
            }
        }
        return Zug::Aus(s);
    }

    Zug Bogen(const Element& e)
    {
        Punkt2 c;
        double r = 0, von = 0, bis = 360;
        for (size_t j = e.von; j < e.bis; ++j) {
            const Gruppe& g = gruppen_[j];
            switch (g.code) {
            case 10: c.x = Zahl(g); break;
            case 20: c.y = Zahl(g); break;
            case 40: r = Zahl(g); break;
            case 50: von = Zahl(g); break;
            case 51: bis = Zahl(g); break;
            default: break;
            }
        }
        // A CIRCLE ignores any angle groups it carries.
        if (e.typ == "CIRCLE") {
            von = 0;
            bis = 360;
        }
        // Counterclockwise from the start angle to the end angle.
        von = std::fmod(von, 360.0);
        // For example, 350 to 10 becomes 350 to 370, an arc of 20 degrees; a circle's 0 to 360
        // becomes 0 to 0 and then 0 to 360.
        bis = std::fmod(bis, 360.0);
        while (bis <= von)
            bis += 360;
        // A radius of zero or below gives no outline.
        if (!(r > 0))
            return {};
        // Equal axes of length r make the elliptic arc a circular one; the angles are converted to
        // radians.
        return Zug::Aus(Ellipsenbogen{c, {r, 0}, {0, r}, von * Pi / 180, bis * Pi / 180});
    }

    Zug Ellipse(const Element& e, bool von_unten)
    {
        Punkt2 c, achse;
        double verhaeltnis = 1, von = 0, bis = 2 * Pi;
        for (size_t j = e.von; j < e.bis; ++j) {
            const Gruppe& g = gruppen_[j];
            switch (g.code) {
            case 10: c.x = Zahl(g); break;
            case 20: c.y = Zahl(g); break;
            case 11: achse.x = Zahl(g); break;
            case 21: achse.y = Zahl(g); break;
            case 40: verhaeltnis = Zahl(g); break;
            case 41: von = Zahl(g); break;
            case 42: bis = Zahl(g); break;
            default: break;
            }
        }
        // The bound keeps the loop below short: at most about 320 additions of 2π take bis past
        // von.
        if (std::fabs(von) > 1000 || std::fabs(bis) > 1000)
            Ablehnen(e.zeile, "ELLIPSE: der Parameterbereich liegt außerhalb von -1000 bis 1000.");
        while (bis <= von)
            bis += 2 * Pi;
        // The minor axis: the extrusion turned by a quarter from the major one.
        const Punkt2 neben = von_unten ? Punkt2{achse.y * verhaeltnis, -achse.x * verhaeltnis}
                                       : Punkt2{-achse.y * verhaeltnis, achse.x * verhaeltnis};
        return Zug::Aus(Ellipsenbogen{c, achse, neben, von, bis});
    }

    struct Ecke {
        Punkt2 p;
        double woelbung = 0;
    };

    // Straight or arc segments between the vertices; a bulge is the tangent
    // of a quarter of the arc's angle, positive counterclockwise.
    static Zug Ecken_verbinden(const std::vector<Ecke>& ecken, bool geschlossen)
    {
        Zug zug;
        const size_t n = ecken.size();
        // Closed, n vertices give n segments, the last back to the first; open, they give n−1. A
        // single closed vertex gives one zero-length segment, which is skipped.
        const size_t strecken = geschlossen ? n : (n == 0 ? 0 : n - 1);
        for (size_t i = 0; i < strecken; ++i) {
            const Ecke& a = ecken[i];
            const Punkt2 b = ecken[(i + 1) % n].p;
            const double dx = b.x - a.p.x, dy = b.y - a.p.y;
            const double d = std::hypot(dx, dy);
            // Repeated vertices give no segment, which also keeps the division by d below from
            // seeing zero.
            if (d == 0)
                continue;
            if (a.woelbung == 0 || !std::isfinite(a.woelbung)) {
                zug.Anhaengen(Strecke{a.p, b});
                continue;
            }
            // The clamp keeps w*w and the offset finite for absurd bulges.
            const double w = std::clamp(a.woelbung, -1e6, 1e6);
            // For example, bulge 1 gives an angle of π, a half circle, and an offset of d(1−1)/4 =
            // 0, so the centre is the chord's middle and the radius is d/2. A negative bulge turns
            // clockwise, with the centre on the other side.
            const double winkel = 4 * std::atan(w);
            // The centre lies off the chord's middle along its left normal.
            const double versatz = d * (1 - w * w) / (4 * w);
            const Punkt2 c{(a.p.x + b.x) / 2 - dy / d * versatz, (a.p.y + b.y) / 2 + dx / d * versatz};
            const double r = std::hypot(a.p.x - c.x, a.p.y - c.y);
            // The arc starts at the vertex a and sweeps through winkel.
            const double t0 = std::atan2(a.p.y - c.y, a.p.x - c.x);
            zug.Anhaengen(Ellipsenbogen{c, {r, 0}, {0, r}, t0, t0 + winkel});
        }
        return zug;
    }

    Zug Leichte_Polylinie(const Element& e)
    {
        std::vector<Ecke> ecken;
        bool geschlossen = false;
        for (size_t j = e.von; j < e.bis; ++j) {
            const Gruppe& g = gruppen_[j];
            if (g.code == 70)
                geschlossen = (Ganz(g) & 1) != 0;
            else if (g.code == 10)
                ecken.push_back({{Zahl(g), 0}, 0});
            else if (g.code == 20 && !ecken.empty())
                ecken.back().p.y = Zahl(g);
            else if (g.code == 42 && !ecken.empty())
                ecken.back().woelbung = Zahl(g);
        }
        return Ecken_verbinden(ecken, geschlossen);
    }

    Zug Polylinie(const Element& e, const std::vector<Element>& liste, size_t von, size_t bis)
    {
        long flags = 0;
        for (size_t j = e.von; j < e.bis; ++j)
            if (gruppen_[j].code == 70)
                flags = Ganz(gruppen_[j]);
        // Meshes and polyface meshes are surfaces, no outline.
        if (flags & (16 | 64))
            return {};
        std::vector<Ecke> ecken;
        // The range may end with the SEQEND, which the type test passes over.
        for (size_t v = von; v < bis; ++v) {
            if (liste[v].typ != "VERTEX")
                continue;
            Ecke ecke;
            long vflags = 0;
            for (size_t j = liste[v].von; j < liste[v].bis; ++j) {
                const Gruppe& g = gruppen_[j];
                switch (g.code) {
                case 10: ecke.p.x = Zahl(g); break;
                case 20: ecke.p.y = Zahl(g); break;
                case 42: ecke.woelbung = Zahl(g); break;
                case 70: vflags = Ganz(g); break;
                default: break;
                }
            }
            // The frame of a spline-fitted polyline is not part of it.
            if (vflags & 16)
                continue;
            ecken.push_back(ecke);
        }
        return Ecken_verbinden(ecken, (flags & 1) != 0);
    }

    Zug Spline(const Element& e)
    {
        Nurbs n;
        std::vector<Punkt2> stuetz;
        // -1 means the count was not given; only counts that were given are checked.
        double knotenzahl = -1, polzahl = -1;
        for (size_t j = e.von; j < e.bis; ++j) {
            const Gruppe& g = gruppen_[j];
            switch (g.code) {
            // Clamped before the cast, so a huge degree cannot make the int conversion undefined;
            // Nurbs_pruefen judges the rest.
            case 71: n.grad = static_cast<int>(std::clamp(Zahl(g), -1.0, 1000.0)); break;
            case 72: knotenzahl = Zahl(g); break;
            case 73: polzahl = Zahl(g); break;
            case 40: n.knoten.push_back(Zahl(g)); break;
            case 41: n.gewichte.push_back(Zahl(g)); break;
            case 10: n.pole.push_back({Zahl(g), 0}); break;
            case 20:
                if (!n.pole.empty())
                    n.pole.back().y = Zahl(g);
                break;
            case 11: stuetz.push_back({Zahl(g), 0}); break;
            case 21:
                if (!stuetz.empty())
                    stuetz.back().y = Zahl(g);
                break;
            default: break;
            }
        }
        // Without control points the fit points are interpolated; fewer than two give nothing.
        if (n.pole.empty()) {
            if (stuetz.size() < 2)
                return {};
            return Durch_Punkte(stuetz);
        }
        if (knotenzahl >= 0 && knotenzahl != static_cast<double>(n.knoten.size()))
            Ablehnen(e.zeile, "SPLINE: " + zahl::Text(knotenzahl) + " Knoten angekündigt, " +
                                  zahl::Ganzzahl_Text(static_cast<long long>(n.knoten.size())) + " gefunden.");
        if (polzahl >= 0 && polzahl != static_cast<double>(n.pole.size()))
            Ablehnen(e.zeile, "SPLINE: " + zahl::Text(polzahl) + " Kontrollpunkte angekündigt, " +
                                  zahl::Ganzzahl_Text(static_cast<long long>(n.pole.size())) + " gefunden.");
        // Weights all 1 are often written out; they change nothing.
        bool alle_eins = true;
        // Without weights the loop never runs, and clear changes nothing.
        for (double w : n.gewichte)
            alle_eins = alle_eins && w == 1;
        if (alle_eins)
            n.gewichte.clear();
        // A returned text names the reason for the refusal.
        if (const auto falsch = Nurbs_pruefen(n))
            Ablehnen(e.zeile, "SPLINE: " + *falsch);
        return Zug::Aus(std::move(n));
    }

    void Einfuegen(const Element& e, const Abbildung& m, const std::string& ebene)
    {
        std::string name;
        Punkt2 p;
        // With no groups given, the insert has scale 1, no rotation and a single copy.
        double sx = 1, sy = 1, winkel = 0, abstand_s = 0, abstand_z = 0;
        double spalten = 1, zeilen = 1;
        for (size_t j = e.von; j < e.bis; ++j) {
            const Gruppe& g = gruppen_[j];
            switch (g.code) {
            case 2: name = std::string(Wort(g)); break;
            case 10: p.x = Zahl(g); break;
            case 20: p.y = Zahl(g); break;
            case 41: sx = Zahl(g); break;
            case 42: sy = Zahl(g); break;
            case 50: winkel = Zahl(g); break;
            case 70: spalten = Zahl(g); break;
            case 71: zeilen = Zahl(g); break;
            case 44: abstand_s = Zahl(g); break;
            case 45: abstand_z = Zahl(g); break;
            default: break;
            }
        }
        const auto it = bloecke_.find(name);
        if (it == bloecke_.end())
            Ablehnen(e.zeile, "INSERT: der Block \"" + Gekuerzt(name) + "\" fehlt in der Datei.");
        // stapel_ holds the blocks on the current insert chain; inserting one of them again would
        // recurse without end.
        if (stapel_.count(name) != 0)
            Ablehnen(e.zeile, "INSERT: der Block \"" + Gekuerzt(name) + "\" enthält sich selbst (Rekursion).");
        if (stapel_.size() >= Hoechste_Schachtelung)
            Ablehnen(e.zeile, "INSERT: Blöcke sind tiefer als 100 Stufen ineinander eingefügt.");
        // Counts below 1 read as one copy; fractional counts are cut off by the loop casts, so 2.5
        // columns give 2.
        spalten = std::max(1.0, spalten);
        zeilen = std::max(1.0, zeilen);
        // Checked before any copy is drawn, so a huge grid is refused at once; elemente_ limits
        // everything else.
        if (spalten * zeilen > static_cast<double>(Hoechste_Elementzahl))
            Ablehnen(e.zeile, "INSERT: zu viele Kopien (" + zahl::Text(spalten * zeilen) + ").");
        const Block& b = it->second;
        stapel_.insert(name);
        for (long s = 0; s < static_cast<long>(spalten); ++s)
            for (long r = 0; r < static_cast<long>(zeilen); ++r) {
                // The block is moved so its base point is the origin, then scaled, shifted by its
                // column and row spacing, rotated, placed at the insertion point, and finally
                // taken through the outer mapping. Because scaling comes before the grid shift,
                // the spacing itself is not scaled.
                const Abbildung a = m.Nach(Abbildung::Verschiebung(p.x, p.y))
                                        .Nach(Abbildung::Drehung(winkel))
                                        .Nach(Abbildung::Verschiebung(static_cast<double>(s) * abstand_s,
                                                                      static_cast<double>(r) * abstand_z))
                                        .Nach(Abbildung::Skalierung(sx, sy))
                                        .Nach(Abbildung::Verschiebung(-b.basis.x, -b.basis.y));
                for (size_t i = 0; i < b.elemente.size();)
                    i = Zeichnen(b.elemente, i, a, ebene);
            }
        // Removed after all copies are drawn, so a sibling insert may use the same block again;
        // only its own chain counts as recursion.
        stapel_.erase(name);
    }

    // The layer to keep; empty keeps every layer.
    const std::string& ebene_;
    std::vector<Gruppe> gruppen_;
    std::vector<Element> modell_;
    std::map<std::string, Block> bloecke_;
    // Names of the blocks currently being inserted, innermost included.
    std::set<std::string> stapel_;
    std::set<std::string> bekannte_ebenen_;
    // Millimetres per drawing unit, taken from $INSUNITS.
    double einheit_ = 1;
    // Entities drawn so far, block copies included, checked against Hoechste_Elementzahl.
    long elemente_ = 0;
    Zeichnung z_;
};

} // namespace

Zeichnung_Ergebnis DXF_lesen(std::string_view text, const std::string& ebene)
{
    Zeichnung_Ergebnis e;
    // A binary DXF begins with this text and is refused before any group is read.
    if (text.substr(0, 18) == "AutoCAD Binary DXF") {
        e.fehler = Zeichnungsfehler{1, "die Datei ist eine binäre DXF-Datei; bitte als ASCII-DXF (Text) speichern."};
        return e;
    }
    try {
        Leser leser(text, ebene);
        e.zeichnung = leser.Lesen();
    } catch (const Abbruch& a) {
        e.fehler = a.fehler;
        // A refusal discards everything drawn before it, so the result holds either a drawing or
        // an error.
        e.zeichnung = {};
    }
    return e;
}
