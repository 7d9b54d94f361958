/*
 * Parses an SVG text into a flat element tree, then walks that tree from the root and turns each
 * drawn shape into runs of curves in millimetres, with y pointing up. Baum_lesen builds the tree
 * with Qt's stream reader. Leser indexes ids and Inkscape layers, then Zeichnen descends,
 * composing each container's and use's transform onto the view mapping from Ansicht. Form,
 * Pfad_lesen, Pfadbauer and Zahlenleser turn attributes into curves in user units, which are
 * mapped at the shape. Every refusal throws Abbruch with the element's line and a message, and
 * SVG_lesen catches it into the result, so a partly read drawing is never returned.
 */
#include "contour/svg_lesen.h"

#include "base/zahlen.h"
#include "contour/dateitext.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Millimetres per CSS pixel at 96 pixels per inch, about 0.2646; user units of the drawing count
// as such pixels.
constexpr double Px_mm = 25.4 / 96;

// Elements inside elements: drawings nest a few dozen levels; far more only
// exhausts the stack.
constexpr int Hoechste_Tiefe = 200;
// Shapes drawn, counting every copy that use makes.
constexpr long Hoechste_Formzahl = 2000000;

// One XML element: kinder holds the indexes of its children in the flat tree vector, in document
// order, and zeile is the line where it starts, used in error messages.
struct Element {
    std::string name; // without a namespace prefix
    std::vector<std::pair<std::string, std::string>> attribute;
    std::vector<size_t> kinder;
    int zeile = 0;

    // Linear search by the attribute's qualified name as written, prefix included
    // (inkscape:label); the first match wins and null means the attribute is absent.
    const std::string* Attribut(std::string_view n) const
    {
        for (const auto& [k, v] : attribute)
            if (k == n)
                return &v;
        return nullptr;
    }
};

// Thrown by every refusal and caught only in SVG_lesen, so any depth of recursion unwinds straight
// to the result.
struct Abbruch {
    Zeichnungsfehler fehler;
};

std::string Benennung(const Element& e)
{
    std::string t = "<" + e.name;
    if (const std::string* id = e.Attribut("id"))
        t += " id=\"" + Gekuerzt(*id) + "\"";
    return t + ">";
}

[[noreturn]] void Ablehnen(const Element& e, const std::string& text)
{
    throw Abbruch{{e.zeile, "Element " + Benennung(e) + ": " + text}};
}

// offen is the stack of indexes of elements still open, so each new element is recorded as a child
// of the top one before it is pushed; the root lands at index 0 and every child index is greater
// than its parent's.
std::vector<Element> Baum_lesen(std::string_view text)
{
    std::vector<Element> baum;
    std::vector<size_t> offen;
    // fromRawData does not copy, so text must outlive the reader, which it does within this call;
    // with namespace processing off, prefixes stay part of the qualified names.
    QXmlStreamReader xml(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            // Depth is checked before pushing, so at most 200 elements are open at once; this also
            // bounds the recursion of Enthaelt and of Zeichnen over nested containers.
            if (static_cast<int>(offen.size()) >= Hoechste_Tiefe)
                throw Abbruch{{static_cast<int>(xml.lineNumber()),
                               "die Elemente sind tiefer als 200 Stufen ineinander geschachtelt."}};
            Element e;
            std::string name = xml.qualifiedName().toString().toStdString();
            // Only the element's name loses its prefix (svg:path reads as path); attribute names
            // keep theirs.
            const size_t doppelpunkt = name.rfind(':');
            e.name = doppelpunkt == std::string::npos ? name : name.substr(doppelpunkt + 1);
            e.zeile = static_cast<int>(xml.lineNumber());
            for (const QXmlStreamAttribute& a : xml.attributes())
                e.attribute.emplace_back(a.qualifiedName().toString().toStdString(), a.value().toString().toStdString());
            // With nothing open but a tree already read, a second top-level element ends the
            // reading, so only the first one's tree is kept.
            if (!offen.empty())
                baum[offen.back()].kinder.push_back(baum.size());
            else if (!baum.empty())
                break;
            offen.push_back(baum.size());
            baum.push_back(std::move(e));
        } else if (t == QXmlStreamReader::EndElement && !offen.empty()) {
            offen.pop_back();
        }
    }
    // Qt's error column is given beside the line so the message points into the offending line.
    if (xml.hasError())
        throw Abbruch{{static_cast<int>(xml.lineNumber()),
                       "die Datei ist kein gültiges XML (Spalte " + zahl::Ganzzahl_Text(xml.columnNumber()) + ")."}};
    if (baum.empty() || baum[0].name != "svg")
        throw Abbruch{{baum.empty() ? 1 : baum[0].zeile,
                       baum.empty() ? std::string("die Datei enthält kein XML-Element.")
                                    : "die Datei ist keine SVG-Zeichnung (das äußerste Element ist <" + baum[0].name +
                                          ">)."}};
    return baum;
}

bool Leer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Numbers, flags and words of SVG's attribute grammars, one after another.
class Zahlenleser {
public:
    // Reads s_ from the cursor i_ onward; the string and the element are held by reference, so
    // both must outlive the reader, and the element is only named in refusals.
    Zahlenleser(std::string_view s, const Element& e) : s_(s), e_(e) {}

    // Commas count as separators like white space, so "1,2", "1 2" and "1 , 2" all give two
    // numbers; repeated commas are skipped too.
    void Trenner_ueberspringen()
    {
        while (i_ < s_.size() && (Leer(s_[i_]) || s_[i_] == ','))
            ++i_;
    }
    bool Ende()
    {
        Trenner_ueberspringen();
        return i_ >= s_.size();
    }
    size_t Stelle() const { return i_; }
    // Returns '\0' past the end, so scans that test characters stop there without a bounds check
    // of their own.
    char Zeichen() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    void Weiter() { ++i_; }

    // Whether a number starts here (after separators).
    bool Zahl_folgt()
    {
        Trenner_ueberspringen();
        const char c = Zeichen();
        // A sign or a dot counts as a start even when no digit follows; Zahl then decides.
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    }

    // The number here, as SVG writes it (its end found by the grammar, its
    // value read by the program's number reader); nothing when none starts.
    std::optional<double> Zahl()
    {
        Trenner_ueberspringen();
        const size_t a = i_;
        size_t j = i_;
        // The end follows SVG's grammar: optional sign, digits, optional dot and digits, with at
        // least one digit in all, so "1.5.5" yields 1.5 and then .5, and "10-3" yields 10 and then
        // -3.
        if (j < s_.size() && (s_[j] == '+' || s_[j] == '-'))
            ++j;
        size_t ziffern = 0;
        while (j < s_.size() && s_[j] >= '0' && s_[j] <= '9')
            ++j, ++ziffern;
        if (j < s_.size() && s_[j] == '.') {
            ++j;
            while (j < s_.size() && s_[j] >= '0' && s_[j] <= '9')
                ++j, ++ziffern;
        }
        // Without a digit the cursor stays where the number would start, so the caller can report
        // that position.
        if (ziffern == 0)
            return std::nullopt;
        // An exponent counts only when a digit follows its optional sign: "2e3" reads as 2000,
        // while "2e" or "2e-x" stops before the e and reads 2.
        if (j < s_.size() && (s_[j] == 'e' || s_[j] == 'E')) {
            size_t k = j + 1;
            if (k < s_.size() && (s_[k] == '+' || s_[k] == '-'))
                ++k;
            if (k < s_.size() && s_[k] >= '0' && s_[k] <= '9') {
                while (k < s_.size() && s_[k] >= '0' && s_[k] <= '9')
                    ++k;
                j = k;
            }
        }
        const auto v = zahl::Streng_mit_Sonderwerten(s_.substr(a, j - a));
        if (!v)
            return std::nullopt;
        // A value the number reader returns as not finite is refused here, quoting the number's
        // own text.
        if (!std::isfinite(*v))
            Ablehnen(e_, "die Zahl \"" + Gekuerzt(s_.substr(a, j - a)) + "\" ist nicht endlich.");
        // The cursor moves past the number only on success.
        i_ = j;
        return v;
    }

    double Zahl_verlangt(const char* wofuer)
    {
        const auto v = Zahl();
        if (!v)
            Ablehnen(e_, std::string("an Stelle ") + zahl::Ganzzahl_Text(static_cast<long long>(i_ + 1)) + " fehlt " +
                             wofuer + " (gefunden: \"" + Gekuerzt(s_.substr(i_, 10)) + "\").");
        return *v;
    }

    // An arc flag: a single 0 or 1, which may touch what follows.
    bool Flagge()
    {
        Trenner_ueberspringen();
        const char c = Zeichen();
        if (c != '0' && c != '1')
            Ablehnen(e_, "an Stelle " + zahl::Ganzzahl_Text(static_cast<long long>(i_ + 1)) +
                             " steht keine Bogen-Flagge (0 oder 1).");
        // Exactly one character is taken, so in "A 5 5 0 1150 50" the flags read 1 and 1 and the
        // endpoint is (50, 50).
        ++i_;
        return c == '1';
    }

private:
    std::string_view s_;
    const Element& e_;
    size_t i_ = 0;
};

// Millimetres per unit of a length; user units are pixels.
std::optional<double> Einheit(std::string_view einheit)
{
    // Units compare case-sensitively and must follow the number directly; pt is 1/72 in and pc 1/6
    // in, so 12 pt make 1 pc.
    if (einheit.empty() || einheit == "px")
        return Px_mm;
    if (einheit == "mm")
        return 1.0;
    if (einheit == "cm")
        return 10.0;
    if (einheit == "in")
        return 25.4;
    if (einheit == "pt")
        return 25.4 / 72;
    if (einheit == "pc")
        return 25.4 / 6;
    return std::nullopt;
}

// A length attribute in millimetres; nothing when it is missing or a
// percentage (which has no size of its own).
std::optional<double> Laenge_mm(const Element& e, std::string_view name)
{
    const std::string* a = e.Attribut(name);
    if (a == nullptr)
        return std::nullopt;
    const std::string_view text = Ohne_Rand(*a);
    if (!text.empty() && text.back() == '%')
        return std::nullopt;
    // The whole text goes first through the strict reader; if that yields a value that is not
    // finite, the attribute is refused as such rather than as no length.
    if (const auto v = zahl::Streng_mit_Sonderwerten(text); v && !std::isfinite(*v))
        Ablehnen(e, std::string(name) + "=\"" + Gekuerzt(text) + "\" ist nicht endlich.");
    Zahlenleser z(text, e);
    const auto v = z.Zahl();
    // What follows the number must be a unit in full: "210mm" gives 210, "2in" gives 50.8, a bare
    // "100" gives about 26.46, and "10 mm" is refused because the remainder starts with a space.
    const auto f = Einheit(text.substr(z.Stelle()));
    if (!v || !f)
        Ablehnen(e, std::string(name) + "=\"" + Gekuerzt(text) + "\" ist keine Länge.");
    return *v * *f;
}

// A coordinate or size of a shape in user units (a unit converts to them).
double Benutzermass(const Element& e, std::string_view name, double vorgabe = 0)
{
    const std::string* a = e.Attribut(name);
    if (a == nullptr)
        return vorgabe;
    // Unlike Laenge_mm, this refuses a percentage, so the length read next is always present.
    if (Ohne_Rand(*a).ends_with('%'))
        Ablehnen(e, std::string(name) + ": Prozentangaben werden nicht unterstützt.");
    const auto mm = Laenge_mm(e, name);
    // Dividing by the pixel size gives user units: "1in" gives 96, "5mm" about 18.9.
    return *mm / Px_mm;
}

// Parses the list name(numbers) name(numbers) with separators between items allowed; a missing
// attribute gives the default-constructed Abbildung.
Abbildung Transformation(const Element& e)
{
    Abbildung m;
    const std::string* a = e.Attribut("transform");
    if (a == nullptr)
        return m;
    const std::string_view s = *a;
    Zahlenleser z(s, e);
    while (!z.Ende()) {
        const size_t anfang = z.Stelle();
        // The function name is the run of ASCII letters; white space may stand before the
        // parenthesis.
        while ((z.Zeichen() >= 'a' && z.Zeichen() <= 'z') || (z.Zeichen() >= 'A' && z.Zeichen() <= 'Z'))
            z.Weiter();
        const std::string_view name = s.substr(anfang, z.Stelle() - anfang);
        while (Leer(z.Zeichen()))
            z.Weiter();
        if (z.Zeichen() != '(')
            Ablehnen(e, "die Transformation \"" + Gekuerzt(s) + "\" ist unverständlich.");
        z.Weiter();
        std::vector<double> w;
        // At most six numbers are read; a seventh leaves the cursor on a digit instead of ')', so
        // the whole transform is refused.
        while (z.Zahl_folgt() && w.size() < 6)
            w.push_back(z.Zahl_verlangt("eine Zahl"));
        z.Trenner_ueberspringen();
        if (z.Zeichen() != ')')
            Ablehnen(e, "die Transformation \"" + Gekuerzt(s) + "\" ist unverständlich.");
        z.Weiter();
        const size_t n = w.size();
        Abbildung t;
        // Argument counts other than those listed are refused: translate(10) shifts by (10, 0),
        // scale(2) scales both axes by 2, rotate(a, cx, cy) shifts the centre to the origin, turns
        // and shifts back, and skew angles in degrees become their tangent.
        if (name == "matrix" && n == 6)
            t = {w[0], w[1], w[2], w[3], w[4], w[5]};
        else if (name == "translate" && (n == 1 || n == 2))
            t = Abbildung::Verschiebung(w[0], n == 2 ? w[1] : 0);
        else if (name == "scale" && (n == 1 || n == 2))
            t = Abbildung::Skalierung(w[0], n == 2 ? w[1] : w[0]);
        else if (name == "rotate" && (n == 1 || n == 3))
            t = n == 3 ? Abbildung::Verschiebung(w[1], w[2])
                             .Nach(Abbildung::Drehung(w[0]))
                             .Nach(Abbildung::Verschiebung(-w[1], -w[2]))
                       : Abbildung::Drehung(w[0]);
        else if (name == "skewX" && n == 1)
            t = {1, 0, std::tan(w[0] * Pi / 180), 1, 0, 0};
        else if (name == "skewY" && n == 1)
            t = {1, std::tan(w[0] * Pi / 180), 0, 1, 0, 0};
        else
            Ablehnen(e, "die Transformation \"" + Gekuerzt(s) + "\" ist unverständlich.");
        // Composed in the order written, with Nach used as in the rotate case above, so the
        // rightmost item of the list acts on the points first.
        m = m.Nach(t);
    }
    return m;
}

// The pieces of a path's data, in user units.
class Pfadbauer {
public:
    // zug_ collects connected pieces and each finished run goes to aus_, which must outlive the
    // builder; start_ is the run's first point, used by Schliessen, and aktuell_ the pen position.
    explicit Pfadbauer(std::vector<Zug>& aus) : aus_(aus) {}

    void Bewegen(Punkt2 p)
    {
        // A move ends the run so far; the new point becomes both start and pen.
        Abschliessen();
        start_ = aktuell_ = p;
    }
    void Linie(Punkt2 p)
    {
        // A line to the pen's own position adds nothing, so repeated points, and a Z after
        // returning to the start, leave no zero-length piece.
        if (p.x != aktuell_.x || p.y != aktuell_.y)
            zug_.Anhaengen(Strecke{aktuell_, p});
        aktuell_ = p;
    }
    void Kubisch(Punkt2 c1, Punkt2 c2, Punkt2 p)
    {
        // Bezier gets the pen as its first control point; four points make a cubic, three a
        // quadratic.
        zug_.Anhaengen(Bezier({aktuell_, c1, c2, p}));
        aktuell_ = p;
    }
    void Quadratisch(Punkt2 c, Punkt2 p)
    {
        zug_.Anhaengen(Bezier({aktuell_, c, p}));
        aktuell_ = p;
    }
    // The elliptical arc from the current point to p, as SVG's implementation
    // notes turn endpoints into a centre and angles.
    void Bogen(double rx, double ry, double grad, bool gross, bool positiv, Punkt2 p)
    {
        const Punkt2 a = aktuell_;
        // Identical endpoints draw nothing and a zero radius draws a straight line, as SVG's arc
        // rules require; negative radii count by their size.
        if (a.x == p.x && a.y == p.y)
            return;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (rx == 0 || ry == 0) {
            Linie(p);
            return;
        }
        // fmod keeps the angle within one turn; (x1, y1) is half the chord turned into the
        // ellipse's own axes.
        const double phi = std::fmod(grad, 360.0) * Pi / 180;
        const double c = std::cos(phi), s = std::sin(phi);
        const double dx = (a.x - p.x) / 2, dy = (a.y - p.y) / 2;
        const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
        const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        // Radii too small to reach the endpoint are scaled up by √λ until they just do: rx = ry =
        // 1 from (0,0) to (4,0) gives x1 = −2 and λ = 4, so the radii become 2, zaehler is 0, k is
        // 0, and the centre is the midpoint (2,0), a half circle.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double zaehler = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double nenner = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // The max with 0 absorbs rounding that would make the root negative; nenner is zero only
        // when the endpoints coincide, which returned above.
        double k = nenner > 0 ? std::sqrt(std::max(0.0, zaehler / nenner)) : 0;
        // The two flags pick one of the two possible centres; equal large-arc and sweep flags put
        // it on the other side.
        if (gross == positiv)
            k = -k;
        const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
        const Punkt2 mitte{c * cx1 - s * cy1 + (a.x + p.x) / 2, s * cx1 + c * cy1 + (a.y + p.y) / 2};
        // Both angles are measured on the unit circle, before scaling by the radii; dt is then
        // brought to the sign of the sweep flag, so a positive sweep runs with growing angle.
        const double t1 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
        const double t2 = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx);
        double dt = t2 - t1;
        if (positiv && dt < 0)
            dt += 2 * Pi;
        if (!positiv && dt > 0)
            dt -= 2 * Pi;
        // The arc is stored as its centre, two axis vectors turned by phi and scaled by the radii,
        // and the angle range from t1 to t1 + dt.
        zug_.Anhaengen(Ellipsenbogen{mitte, {rx * c, rx * s}, {-ry * s, ry * c}, t1, t1 + dt});
        aktuell_ = p;
    }
    void Schliessen()
    {
        // Draws back to the start unless already there, ends the run, and leaves the pen at the
        // start, where the next command begins.
        Linie(start_);
        Abschliessen();
        aktuell_ = start_;
    }
    void Abschliessen()
    {
        // A run with no pieces, such as a lone move, is dropped; start_ follows the pen, so a run
        // begun without a move still has a start.
        if (!zug_.teile.empty())
            aus_.push_back(std::move(zug_));
        zug_ = {};
        start_ = aktuell_;
    }
    Punkt2 Aktuell() const { return aktuell_; }

private:
    std::vector<Zug>& aus_;
    Zug zug_;
    Punkt2 start_, aktuell_;
};

// Reads the path data command by command, repeating the last command while numbers follow, and
// feeds the builder; coordinates stay in user units.
void Pfad_lesen(const Element& e, std::string_view d, std::vector<Zug>& aus)
{
    Pfadbauer b(aus);
    Zahlenleser z(d, e);
    char befehl = 0;
    Punkt2 letzte_kontrolle; // for the smooth curves S and T
    // Holds the previous segment's upper-case command, which decides whether S or T mirror the
    // last control point.
    char letzter = 0;
    bool begonnen = false;
    while (!z.Ende()) {
        const char c = z.Zeichen();
        // A letter switches the command; otherwise a number repeats the last one, which is refused
        // before any command and after Z, since Z takes no numbers.
        if (std::string_view("MmLlHhVvCcSsQqTtAaZz").find(c) != std::string_view::npos) {
            befehl = c;
            z.Weiter();
        } else if (!z.Zahl_folgt() || befehl == 0 || befehl == 'Z' || befehl == 'z') {
            Ablehnen(e, "im Pfad steht an Stelle " + zahl::Ganzzahl_Text(static_cast<long long>(z.Stelle() + 1)) +
                            " \"" + Gekuerzt(d.substr(z.Stelle(), 10)) + "\", wo ein Befehl erwartet wird.");
        }
        // The first command must be a move, so a path that starts with a line or a number is
        // refused.
        if (!begonnen && befehl != 'M' && befehl != 'm')
            Ablehnen(e, "der Pfad beginnt nicht mit M oder m.");
        begonnen = true;
        const bool rel = befehl >= 'a';
        // All points of one segment count from the pen at its start, so in "c" both control points
        // and the end are relative to the same p0.
        const Punkt2 p0 = b.Aktuell();
        auto punkt = [&](const char* wofuer) {
            const double x = z.Zahl_verlangt(wofuer);
            const double y = z.Zahl_verlangt(wofuer);
            return rel ? Punkt2{p0.x + x, p0.y + y} : Punkt2{x, y};
        };
        // The first control point of a smooth curve: the last one mirrored
        // about the current point when the curve goes on one of its kind.
        auto Gespiegelt = [&](bool fortgesetzt) {
            return fortgesetzt ? Punkt2{2 * p0.x - letzte_kontrolle.x, 2 * p0.y - letzte_kontrolle.y} : p0;
        };
        const char gross = static_cast<char>(rel ? befehl - ('a' - 'A') : befehl);
        switch (gross) {
        case 'M':
            b.Bewegen(punkt("eine Koordinate nach M"));
            // Further pairs after a move are lines.
            befehl = rel ? 'l' : 'L';
            break;
        case 'L': b.Linie(punkt("eine Koordinate nach L")); break;
        case 'H': {
            const double x = z.Zahl_verlangt("eine Koordinate nach H");
            b.Linie({rel ? p0.x + x : x, p0.y});
            break;
        }
        case 'V': {
            const double y = z.Zahl_verlangt("eine Koordinate nach V");
            b.Linie({p0.x, rel ? p0.y + y : y});
            break;
        }
        case 'C': {
            const Punkt2 c1 = punkt("ein Kontrollpunkt nach C"), c2 = punkt("ein Kontrollpunkt nach C");
            const Punkt2 p = punkt("ein Endpunkt nach C");
            b.Kubisch(c1, c2, p);
            // Control points are kept absolute, so mirroring works alike after relative and
            // absolute curves.
            letzte_kontrolle = c2;
            break;
        }
        case 'S': {
            // S mirrors only after C or S, and T only after Q or T; otherwise the first control
            // point is the pen itself. After a C ending at (10,0) with c2 at (8,2), S starts with
            // the control point (12,−2).
            const Punkt2 c1 = Gespiegelt(letzter == 'C' || letzter == 'S');
            const Punkt2 c2 = punkt("ein Kontrollpunkt nach S");
            const Punkt2 p = punkt("ein Endpunkt nach S");
            b.Kubisch(c1, c2, p);
            letzte_kontrolle = c2;
            break;
        }
        case 'Q': {
            const Punkt2 c1 = punkt("ein Kontrollpunkt nach Q");
            const Punkt2 p = punkt("ein Endpunkt nach Q");
            b.Quadratisch(c1, p);
            letzte_kontrolle = c1;
            break;
        }
        case 'T': {
            const Punkt2 c1 = Gespiegelt(letzter == 'Q' || letzter == 'T');
            const Punkt2 p = punkt("ein Endpunkt nach T");
            b.Quadratisch(c1, p);
            letzte_kontrolle = c1;
            break;
        }
        case 'A': {
            const double rx = z.Zahl_verlangt("ein Radius nach A"), ry = z.Zahl_verlangt("ein Radius nach A");
            const double winkel = z.Zahl_verlangt("ein Winkel nach A");
            // Flags come through Flagge, so they may touch the number that follows.
            const bool gross_bogen = z.Flagge();
            const bool positiv = z.Flagge();
            b.Bogen(rx, ry, winkel, gross_bogen, positiv, punkt("ein Endpunkt nach A"));
            break;
        }
        default: // Z
            b.Schliessen();
            break;
        }
        // Set after the segment so the next one sees its kind; M, and the lines it implies, break
        // any smooth chain.
        letzter = gross;
    }
    // The last run is handed over even when the path ends without Z.
    b.Abschliessen();
}

// Reads x,y pairs; a missing attribute gives no points, and anything that is not a number is
// refused by Zahl_verlangt.
std::vector<Punkt2> Punktliste(const Element& e)
{
    std::vector<Punkt2> p;
    const std::string* a = e.Attribut("points");
    if (a == nullptr)
        return p;
    Zahlenleser z(*a, e);
    while (!z.Ende()) {
        const double x = z.Zahl_verlangt("eine Koordinate");
        // An odd number of coordinates draws up to the last pair.
        if (z.Ende())
            break;
        p.push_back({x, z.Zahl_verlangt("eine Koordinate")});
    }
    return p;
}

// Hidden means display="none", or a style that contains display:none once all white space is
// removed, so "display : none" counts too; a hidden element hides everything inside it, since
// Zeichnen returns before its children.
bool Verborgen(const Element& e)
{
    if (const std::string* d = e.Attribut("display"); d != nullptr && Ohne_Rand(*d) == "none")
        return true;
    if (const std::string* s = e.Attribut("style")) {
        std::string ohne;
        for (char c : *s)
            if (!Leer(c))
                ohne += c;
        return ohne.find("display:none") != std::string::npos;
    }
    return false;
}

// Holds the tree and the walk's state: ids_ maps an id to its element (the first of duplicates,
// since map::emplace keeps an existing key), gruppen_ the g elements open along the walk,
// mit_inhalt_ which groups hold a shape, verwendet_ the chain of use targets, and z_ the result.
class Leser {
public:
    // ebene_ is held by reference, so the name passed in must outlive the reader; inkscape_ebenen_
    // becomes true once any g is an Inkscape layer.
    Leser(std::vector<Element> baum, const std::string& ebene) : baum_(std::move(baum)), ebene_(ebene)
    {
        for (size_t i = 0; i < baum_.size(); ++i) {
            if (const std::string* id = baum_[i].Attribut("id"))
                ids_.emplace(*id, i);
            if (baum_[i].name == "g") {
                const std::string* modus = baum_[i].Attribut("inkscape:groupmode");
                inkscape_ebenen_ = inkscape_ebenen_ || (modus != nullptr && *modus == "layer");
            }
        }
    }

    // Call once, since it moves the result out. Without a layer name everything is chosen. The
    // layer list is built in document order, each name once, from groups that hold a shape, chosen
    // or not.
    Zeichnung Lesen()
    {
        Zeichnen(0, Ansicht(baum_[0]), ebene_.empty());
        for (size_t g = 0; g < baum_.size(); ++g)
            if (const std::string* name = mit_inhalt_[g] ? Gruppenname(baum_[g]) : nullptr)
                if (std::find(z_.ebenen.begin(), z_.ebenen.end(), *name) == z_.ebenen.end())
                    z_.ebenen.push_back(*name);
        return std::move(z_);
    }

private:
    // From user units to millimetres with y up.
    static Abbildung Ansicht(const Element& svg)
    {
        // Without a usable viewBox, one user unit is one pixel. With one, the scale is width over
        // viewBox width (width defaulting to the viewBox in pixels), made uniform unless
        // preserveAspectRatio begins with none: the smaller factor fits, the larger goes with
        // slice. Width 210mm, height 297mm and viewBox 0 0 210 297 give 1 mm per unit.
        const std::optional<double> breite = Laenge_mm(svg, "width"), hoehe = Laenge_mm(svg, "height");
        Abbildung m = Abbildung::Skalierung(Px_mm, Px_mm);
        if (const std::string* vb = svg.Attribut("viewBox")) {
            Zahlenleser z(*vb, svg);
            const double x = z.Zahl_verlangt("eine Zahl der viewBox"), y = z.Zahl_verlangt("eine Zahl der viewBox");
            const double w = z.Zahl_verlangt("eine Zahl der viewBox"), h = z.Zahl_verlangt("eine Zahl der viewBox");
            if (w > 0 && h > 0) {
                double sx = breite.value_or(w * Px_mm) / w;
                double sy = hoehe.value_or(h * Px_mm) / h;
                const std::string* par = svg.Attribut("preserveAspectRatio");
                const bool frei = par != nullptr && Ohne_Rand(*par).starts_with("none");
                if (!frei) {
                    const bool fuellen = par != nullptr && par->find("slice") != std::string::npos;
                    sx = sy = fuellen ? std::max(sx, sy) : std::min(sx, sy);
                }
                m = Abbildung::Skalierung(sx, sy).Nach(Abbildung::Verschiebung(-x, -y));
            }
        }
        // The y flip comes last, after the viewBox origin is shifted to zero and scaled.
        return Abbildung::Skalierung(1, -1).Nach(m);
    }

    // When the file has Inkscape layers, only layer groups count; a group's name is its
    // inkscape:label, else its id, and an unnamed group gives null.
    const std::string* Gruppenname(const Element& g) const
    {
        const std::string* label = g.Attribut("inkscape:label");
        if (inkscape_ebenen_) {
            const std::string* modus = g.Attribut("inkscape:groupmode");
            if (modus == nullptr || *modus != "layer")
                return nullptr;
        }
        return label != nullptr ? label : g.Attribut("id");
    }

    // A group is chosen when its id or its inkscape:label equals the layer name; its choice then
    // holds for everything inside it.
    bool Ist_gewaehlt(const Element& e) const
    {
        const std::string* id = e.Attribut("id");
        const std::string* label = e.Attribut("inkscape:label");
        return (id != nullptr && *id == ebene_) || (label != nullptr && *label == ebene_);
    }

    // Containers pass their transform on, shapes draw, use draws what it
    // names; everything else (defs, text, clip paths, ...) draws nothing.
    void Zeichnen(size_t i, const Abbildung& m, bool gewaehlt, bool verwendet = false)
    {
        const Element& e = baum_[i];
        if (Verborgen(e))
            return;
        const std::string& n = e.name;
        // A symbol draws only when reached directly through use; a nested svg shifts its content
        // by its own x and y.
        if (n == "svg" || n == "g" || n == "a" || n == "switch" || (n == "symbol" && verwendet)) {
            const bool wahl = gewaehlt || (n == "g" && Ist_gewaehlt(e));
            Abbildung innen = m.Nach(Transformation(e));
            if (n == "svg" && i != 0)
                innen = innen.Nach(Abbildung::Verschiebung(Benutzermass(e, "x"), Benutzermass(e, "y")));
            // gruppen_ follows the open groups of the walk, so a shape marks the groups around the
            // place where it is drawn: for use, those around the use plus any inside the used
            // element.
            if (n == "g")
                gruppen_.push_back(i);
            for (const size_t k : e.kinder)
                Zeichnen(k, innen, wahl);
            if (n == "g")
                gruppen_.pop_back();
            return;
        }
        if (n == "use") {
            Verwenden(e, m, gewaehlt);
            return;
        }
        std::vector<Zug> zuege;
        // The shape is read before the choice is checked, so a bad shape in a layer not chosen
        // still refuses the file.
        Form(e, zuege);
        if (zuege.empty())
            return;
        // The count includes shapes outside the chosen layer and each copy drawn through use.
        if (++formen_ > Hoechste_Formzahl)
            Ablehnen(e, "die Zeichnung enthält mit allen Kopien mehr als 2000000 Formen.");
        for (const size_t g : gruppen_)
            mit_inhalt_[g] = true;
        if (!gewaehlt)
            return;
        // The shape's own transform comes after the containers', then each curve is mapped to
        // millimetres.
        const Abbildung gesamt = m.Nach(Transformation(e));
        for (Zug& zug : zuege) {
            for (Kurve& k : zug.teile)
                k = Abgebildet(k, gesamt);
            z_.zuege.push_back(std::move(zug));
        }
    }

    void Verwenden(const Element& e, const Abbildung& m, bool gewaehlt)
    {
        // href is tried before xlink:href; a reference without a leading # draws nothing.
        const std::string* ziel = e.Attribut("href");
        if (ziel == nullptr)
            ziel = e.Attribut("xlink:href");
        if (ziel == nullptr || !ziel->starts_with("#"))
            return;
        const auto it = ids_.find(ziel->substr(1));
        if (it == ids_.end())
            Ablehnen(e, "das Ziel \"" + Gekuerzt(*ziel) + "\" fehlt in der Datei.");
        // A target already in the chain of uses being drawn, or one that contains this use, would
        // draw itself without end, so it is refused.
        if (std::find(verwendet_.begin(), verwendet_.end(), it->second) != verwendet_.end() ||
            Enthaelt(it->second, Index(e)))
            Ablehnen(e, "das Ziel \"" + Gekuerzt(*ziel) + "\" enthält dieses <use> selbst (Rekursion).");
        if (static_cast<int>(verwendet_.size()) >= Hoechste_Tiefe)
            Ablehnen(e, "<use> ist tiefer als 200 Stufen verschachtelt.");
        // The shift by the use's x and y is composed inside its own transform, placing the used
        // element as SVG does.
        const Abbildung a =
            m.Nach(Transformation(e)).Nach(Abbildung::Verschiebung(Benutzermass(e, "x"), Benutzermass(e, "y")));
        // The target stays on the chain only while it draws, so sibling uses of one target are
        // allowed while nesting is still caught.
        verwendet_.push_back(it->second);
        // The element draws here, wherever it is defined; a symbol only so.
        Zeichnen(it->second, a, gewaehlt, true);
        verwendet_.pop_back();
    }

    // Valid because e is a reference into baum_, which is never resized after construction.
    size_t Index(const Element& e) const { return static_cast<size_t>(&e - baum_.data()); }

    // Whether element `wer` lies inside (or is) element `ziel`.
    bool Enthaelt(size_t ziel, size_t wer) const
    {
        // The recursion depth is bounded by the tree's nesting limit.
        if (ziel == wer)
            return true;
        for (const size_t k : baum_[ziel].kinder)
            if (Enthaelt(k, wer))
                return true;
        return false;
    }

    // Turns one shape into runs in user units; circles, ellipses and rects whose sizes are not
    // above zero draw nothing, and neither do elements of other names.
    static void Form(const Element& e, std::vector<Zug>& aus)
    {
        const std::string& n = e.name;
        if (n == "path") {
            if (const std::string* d = e.Attribut("d"))
                Pfad_lesen(e, *d, aus);
        } else if (n == "line") {
            aus.push_back(Zug::Aus(
                Strecke{{Benutzermass(e, "x1"), Benutzermass(e, "y1")}, {Benutzermass(e, "x2"), Benutzermass(e, "y2")}}));
        } else if (n == "polyline" || n == "polygon") {
            const std::vector<Punkt2> p = Punktliste(e);
            Zug zug;
            // Consecutive points give segments; a polygon with more than two points also closes
            // back to its first point.
            for (size_t i = 1; i < p.size(); ++i)
                zug.Anhaengen(Strecke{p[i - 1], p[i]});
            if (n == "polygon" && p.size() > 2)
                zug.Anhaengen(Strecke{p.back(), p.front()});
            if (!zug.teile.empty())
                aus.push_back(std::move(zug));
        } else if (n == "rect") {
            Rechteck(e, aus);
        } else if (n == "circle" || n == "ellipse") {
            const double cx = Benutzermass(e, "cx"), cy = Benutzermass(e, "cy");
            const double rx = n == "circle" ? Benutzermass(e, "r") : Benutzermass(e, "rx");
            const double ry = n == "circle" ? rx : Benutzermass(e, "ry");
            // SVG starts at the right and runs towards positive y.
            if (rx > 0 && ry > 0)
                aus.push_back(Zug::Aus(Ellipsenbogen{{cx, cy}, {rx, 0}, {0, ry}, 0, 2 * Pi}));
        }
    }

    static void Rechteck(const Element& e, std::vector<Zug>& aus)
    {
        const double x = Benutzermass(e, "x"), y = Benutzermass(e, "y");
        const double w = Benutzermass(e, "width"), h = Benutzermass(e, "height");
        // The negated test also skips a size that is NaN.
        if (!(w > 0 && h > 0))
            return;
        // -1 marks a missing corner radius; one given radius serves for both, then each is clamped
        // to half its side. Width 10, height 4, rx 3: ry becomes 3 and is clamped to 2, while rx
        // stays 3.
        double rx = Benutzermass(e, "rx", -1), ry = Benutzermass(e, "ry", -1);
        if (rx < 0)
            rx = ry;
        if (ry < 0)
            ry = rx;
        rx = std::clamp(rx, 0.0, w / 2);
        ry = std::clamp(ry, 0.0, h / 2);
        std::vector<Zug> zuege;
        Pfadbauer b(zuege);
        // Traced from the end of the top-left corner along the top edge; with zero radii each
        // corner arc has equal endpoints and adds nothing, which leaves four straight sides.
        b.Bewegen({x + rx, y});
        b.Linie({x + w - rx, y});
        b.Bogen(rx, ry, 0, false, true, {x + w, y + ry});
        b.Linie({x + w, y + h - ry});
        b.Bogen(rx, ry, 0, false, true, {x + w - rx, y + h});
        b.Linie({x + rx, y + h});
        b.Bogen(rx, ry, 0, false, true, {x, y + h - ry});
        b.Linie({x, y + ry});
        b.Bogen(rx, ry, 0, false, true, {x + rx, y});
        b.Schliessen();
        aus.insert(aus.end(), zuege.begin(), zuege.end());
    }

    std::vector<Element> baum_;
    const std::string& ebene_;
    std::map<std::string, size_t> ids_;
    bool inkscape_ebenen_ = false;
    std::vector<size_t> gruppen_;
    // Initialised from baum_, so this must stay declared after baum_.
    std::vector<bool> mit_inhalt_ = std::vector<bool>(baum_.size(), false);
    std::vector<size_t> verwendet_;
    long formen_ = 0;
    Zeichnung z_;
};

} // namespace

// Any refusal from reading the tree or walking it arrives as Abbruch and becomes the result's
// error; the drawing is set only when reading completes.
Zeichnung_Ergebnis SVG_lesen(std::string_view text, const std::string& ebene)
{
    Zeichnung_Ergebnis e;
    try {
        Leser leser(Baum_lesen(text), ebene);
        e.zeichnung = leser.Lesen();
    } catch (const Abbruch& a) {
        e.fehler = a.fehler;
    }
    return e;
}
