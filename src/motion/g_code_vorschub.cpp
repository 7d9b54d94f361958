#include "motion/g_code_vorschub.h"

#include "base/zahlen.h"
#include "base/zustand.h"

#include <algorithm>
#include <cmath>

namespace {

// A position as the writers write it: mm to four decimals.
double Geschrieben(double mikrometer) { return zahl::Runden_Stellen(mikrometer / 1000, 4); }

} // namespace

std::vector<G_Code_Vorschub> G_Code_Vorschuebe(const Schnittprogramm& p, const Maschinendatensatz& m,
                                               G_Code_Dialekt dialekt, Vorschubbezug bezug, Vorschubregel regel)
{
    std::vector<G_Code_Vorschub> vorschuebe(p.schritte.size());
    const bool inverse_zeit = bezug == Vorschubbezug::Inverse_Zeit && dialekt != G_Code_Dialekt::Din;
    // Walking every step cycle is left out where no F asks for it.
    const std::vector<double> dauern = inverse_zeit ? Schrittdauern(p, m, regel) : std::vector<double>();
    double x = 0, y = 0, u = 0, v = 0;
    Vorschubbezug stand = Vorschubbezug::Pro_Minute;
    for (size_t i = 0; i < p.schritte.size(); ++i) {
        const Schnittschritt& s = p.schritte[i];
        G_Code_Vorschub& f = vorschuebe[i];
        f.f = s.vorschub;
        if (s.art != Schnittschritt::Art::Fahrt || dialekt == G_Code_Dialekt::Din)
            continue;
        const double nx = Geschrieben(s.ziel.XL), ny = Geschrieben(s.ziel.YL);
        const double nu = Geschrieben(s.ziel.XR), nv = Geschrieben(s.ziel.YR);
        const double links = std::hypot(nx - x, ny - y);
        const double rechts = std::hypot(nu - u, nv - v);
        const double fuehrend = std::max(links, rechts);
        x = nx, y = ny, u = nu, v = nv;
        if (inverse_zeit && s.vorschubart == Vorschubart::Schneiden) {
            // Less than a step takes no time on the port; such a move takes
            // the time of its path at the feed.
            const double minuten = dauern[i] > 0 ? dauern[i] / 60 : fuehrend / s.vorschub;
            f = minuten > 0 ? G_Code_Vorschub{1 / minuten, Vorschubbezug::Inverse_Zeit}
                            : G_Code_Vorschub{s.vorschub, stand};
        } else if (fuehrend <= 0) {
            // Nothing moves: any F will do, in the mode in force.
            f.bezug = stand;
        } else if (dialekt == G_Code_Dialekt::Grbl) {
            const double vierachsig = std::hypot(links, rechts);
            f = {s.vorschub * vierachsig / fuehrend, Vorschubbezug::Pro_Minute};
        } else if (links > 0) {
            f = {s.vorschub * links / fuehrend, Vorschubbezug::Pro_Minute};
        } else {
            // LinuxCNC measures a move of U V alone along U V, but an
            // independent reader may not: inverse time says it for both.
            f = {s.vorschub / fuehrend, Vorschubbezug::Inverse_Zeit};
        }
        stand = f.bezug;
    }
    return vorschuebe;
}

G_Code_Fahrten::G_Code_Fahrten(const Schnittprogramm& p, const Maschinendatensatz& m,
                               const G_Code_Schreiber& schreiber, Vorschubregel regel)
    : p_(p), schreiber_(schreiber),
      vorschuebe_(G_Code_Vorschuebe(p, m, schreiber.Dialekt(), schreiber.Vorschub(), regel))
{
}

void G_Code_Fahrten::Fahrt(std::string& programm, size_t i)
{
    const Schnittschritt& s = p_.schritte[i];
    const G_Code_Vorschub& f = vorschuebe_[i];
    if (f.bezug != stand_) {
        schreiber_.Vorschubbezug_setzen(programm, f.bezug);
        stand_ = f.bezug;
    }
    schreiber_.Fahrt(programm, s.ziel.XL, s.ziel.YL, s.ziel.XR, s.ziel.YR, f);
}

void G_Code_Fahrten::Abschluss(std::string& programm)
{
    if (stand_ == Vorschubbezug::Pro_Minute)
        return;
    schreiber_.Vorschubbezug_setzen(programm, Vorschubbezug::Pro_Minute);
    stand_ = Vorschubbezug::Pro_Minute;
}
