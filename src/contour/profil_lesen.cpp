#include "contour/profil_lesen.h"

#include "base/zahlen.h"
#include "contour/dateitext.h"

#include <cmath>

namespace {

// x a little beyond 0..1 still occurs in files smoothed by other programs;
// anything further is no fraction of the chord.
constexpr double Kleinstes_x = -0.01;
constexpr double Groesstes_x = 1.01;
// A profile thicker than its chord is no profile; beyond this a number only
// overflows once it is scaled to micrometres.
constexpr double Groesstes_y = 1;

struct Zeile {
    int nummer;
    std::string_view text;
};

bool Leer(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line, at most three (a third means the line is no pair).
int Woerter(std::string_view s, std::string_view (&w)[3])
{
    int n = 0;
    size_t i = 0;
    while (i < s.size() && n < 3) {
        while (i < s.size() && Leer(s[i]))
            ++i;
        const size_t a = i;
        while (i < s.size() && !Leer(s[i]))
            ++i;
        if (i > a)
            w[n++] = s.substr(a, i - a);
    }
    return n;
}

Profilfehler Fehler(int zeile, std::string text)
{
    std::string t = "Zeile ";
    t += zahl::Ganzzahl_Text(zeile);
    t += ": ";
    t += text;
    return {zeile, std::move(t)};
}

struct Paar {
    double x = 0, y = 0;
    bool gelesen = false;
    std::optional<Profilfehler> fehler;
};

// Two numbers, or why the line is none.
Paar Paar_lesen(const Zeile& z)
{
    std::string_view w[3];
    Paar p;
    std::optional<double> a, b;
    if (Woerter(z.text, w) == 2) {
        a = zahl::Streng_mit_Sonderwerten(w[0]);
        b = zahl::Streng_mit_Sonderwerten(w[1]);
    }
    if (!a || !b) {
        std::string t = "keine Koordinaten (zwei Zahlen x y erwartet): \"";
        t += Gekuerzt(z.text);
        t += '"';
        p.fehler = Fehler(z.nummer, std::move(t));
        return p;
    }
    if (!std::isfinite(*a) || !std::isfinite(*b)) {
        p.fehler = Fehler(z.nummer, "die Koordinate ist keine endliche Zahl (NaN oder unendlich).");
        return p;
    }
    if (!(*a >= Kleinstes_x && *a <= Groesstes_x)) {
        std::string t = "x = ";
        t += zahl::Text(*a);
        t += " liegt außerhalb von -0.01 bis 1.01 (Anteile der Profiltiefe).";
        p.fehler = Fehler(z.nummer, std::move(t));
        return p;
    }
    if (!(std::fabs(*b) <= Groesstes_y)) {
        std::string t = "y = ";
        t += zahl::Text(*b);
        t += " liegt außerhalb von -1 bis 1 (Anteile der Profiltiefe).";
        p.fehler = Fehler(z.nummer, std::move(t));
        return p;
    }
    p.x = *a;
    p.y = *b;
    p.gelesen = true;
    return p;
}

// Lednicer's count line: two whole numbers, one at least beyond any x.
bool Zaehlzeile(const Zeile& z, double& oben, double& unten)
{
    std::string_view w[3];
    if (Woerter(z.text, w) != 2)
        return false;
    const auto a = zahl::Streng(w[0]);
    const auto b = zahl::Streng(w[1]);
    if (!a || !b || *a != std::floor(*a) || *b != std::floor(*b) || *a < 0 || *b < 0)
        return false;
    if (std::max(*a, *b) <= Groesstes_x)
        return false;
    oben = *a;
    unten = *b;
    return true;
}

struct Punktliste {
    Profil& p;
    std::vector<int> zeilen; // the file line of every point, for messages

    void Anhaengen(double x, double y, int zeile)
    {
        p.x.push_back(x);
        p.y.push_back(y);
        zeilen.push_back(zeile);
    }
};

Profilfehler Nur_eine_Seite(int zeile)
{
    return Fehler(zeile, "die Datei endet nach nur einer Profilseite; die zweite Seite (zurück zur Hinterkante) fehlt.");
}

std::optional<Profilfehler> Selig_lesen(const std::vector<Zeile>& zeilen, Punktliste& l)
{
    for (size_t i = 1; i < zeilen.size(); ++i) {
        if (zeilen[i].text.empty())
            continue;
        const Paar p = Paar_lesen(zeilen[i]);
        if (p.fehler)
            return p.fehler;
        l.Anhaengen(p.x, p.y, zeilen[i].nummer);
    }
    return std::nullopt;
}

std::optional<Profilfehler> Lednicer_lesen(const std::vector<Zeile>& zeilen, double oben, double unten,
                                           Punktliste& l)
{
    // The surfaces as blocks of lines between blank lines.
    std::vector<std::vector<Paar>> bloecke;
    std::vector<std::vector<int>> bloeckzeilen;
    bool im_block = false;
    for (size_t i = 2; i < zeilen.size(); ++i) {
        if (zeilen[i].text.empty()) {
            im_block = false;
            continue;
        }
        Paar p = Paar_lesen(zeilen[i]);
        if (p.fehler)
            return p.fehler;
        if (!im_block) {
            bloecke.emplace_back();
            bloeckzeilen.emplace_back();
            im_block = true;
        }
        bloecke.back().push_back(p);
        bloeckzeilen.back().push_back(zeilen[i].nummer);
    }
    const int letzte = zeilen.back().nummer;
    // Some programs leave out the blank line; the counts still tell where
    // the lower surface begins.
    if (bloecke.size() == 1 && oben >= 1 && unten >= 1 && static_cast<double>(bloecke[0].size()) == oben + unten) {
        const auto teil = static_cast<long>(oben);
        bloecke.emplace_back(bloecke[0].begin() + teil, bloecke[0].end());
        bloecke[0].resize(static_cast<size_t>(teil));
        bloeckzeilen.emplace_back(bloeckzeilen[0].begin() + teil, bloeckzeilen[0].end());
        bloeckzeilen[0].resize(static_cast<size_t>(teil));
    }
    if (bloecke.size() < 2)
        return Nur_eine_Seite(bloeckzeilen.empty() ? letzte : bloeckzeilen.back().back());
    if (bloecke.size() != 2 || static_cast<double>(bloecke[0].size()) != oben ||
        static_cast<double>(bloecke[1].size()) != unten) {
        std::string t = "die Punktzahlen ";
        t += zahl::Text(oben);
        t += " und ";
        t += zahl::Text(unten);
        t += " passen nicht zur Datei (";
        t += zahl::Ganzzahl_Text(static_cast<long long>(bloecke[0].size()));
        t += " Punkte oben, ";
        t += zahl::Ganzzahl_Text(static_cast<long long>(bloecke[1].size()));
        t += " unten";
        if (bloecke.size() > 2) {
            t += ", dazu ";
            t += zahl::Ganzzahl_Text(static_cast<long long>(bloecke.size() - 2));
            t += " weitere Abschnitte";
        }
        t += ").";
        return Fehler(zeilen[1].nummer, std::move(t));
    }
    // Upper surface backwards from the trailing edge, then the lower one.
    for (size_t i = bloecke[0].size(); i-- > 0;)
        l.Anhaengen(bloecke[0][i].x, bloecke[0][i].y, bloeckzeilen[0][i]);
    for (size_t i = 0; i < bloecke[1].size(); ++i) {
        const Paar& p = bloecke[1][i];
        // Both surfaces begin at the leading edge; the wire passes it once.
        if (i == 0 && p.x == l.p.x.back() && p.y == l.p.y.back())
            continue;
        l.Anhaengen(p.x, p.y, bloeckzeilen[1][i]);
    }
    return std::nullopt;
}

} // namespace

Profil_Ergebnis Profil_lesen(std::string_view text)
{
    Profil_Ergebnis e;
    std::vector<Zeile> zeilen;
    int nummer = 0;
    size_t a = 0;
    while (a < text.size()) {
        size_t b = text.find('\n', a);
        if (b == std::string_view::npos)
            b = text.size();
        zeilen.push_back({++nummer, Ohne_Rand(text.substr(a, b - a))});
        a = b + 1;
    }
    // Blank lines at the end separate nothing.
    while (!zeilen.empty() && zeilen.back().text.empty())
        zeilen.pop_back();
    if (zeilen.size() < 2) {
        e.fehler = Fehler(static_cast<int>(zeilen.size()) + 1, "die Datei endet vor der ersten Koordinate.");
        return e;
    }
    Punktliste l{e.profil, {}};
    l.zeilen.reserve(zeilen.size());
    e.profil.x.reserve(zeilen.size());
    e.profil.y.reserve(zeilen.size());
    double oben = 0, unten = 0;
    e.fehler = Zaehlzeile(zeilen[1], oben, unten) ? Lednicer_lesen(zeilen, oben, unten, l) : Selig_lesen(zeilen, l);
    if (e.fehler) {
        e.profil = {};
        return e;
    }
    // A closed trailing edge (last point = first) stays as the file gives
    // it: the contour is then closed, as a plot file of the same shape is.
    Profil& p = e.profil;
    // The leading edge, the point furthest forward, lies between the two
    // surfaces; at either end only one surface was given.
    size_t vorn = 0;
    for (size_t i = 1; i < p.x.size(); ++i)
        if (p.x[i] < p.x[vorn])
            vorn = i;
    if (p.x.size() < 3 || vorn == 0 || vorn == p.x.size() - 1)
        e.fehler = Nur_eine_Seite(zeilen.back().nummer);
    else if (p.x.size() > static_cast<size_t>(Profil_Hoechste_Punktzahl)) {
        std::string t = "mehr als ";
        t += zahl::Ganzzahl_Text(Profil_Hoechste_Punktzahl);
        t += " Punkte; eine Seite nimmt höchstens so viele auf.";
        e.fehler = Fehler(l.zeilen[Profil_Hoechste_Punktzahl], std::move(t));
    }
    if (e.fehler)
        e.profil = {};
    return e;
}
