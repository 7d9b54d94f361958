/*
 * Picks one axis's value from the four named machine-data fields, so callers can index the machine
 * data by Achse. Every accessor goes through the one Waehlen switch.
 */
#include "motion/achsdaten.h"

namespace {

template <typename T>
T Waehlen(Achse a, T xr, T yr, T xl, T yl)
{
    switch (a) {
    case Achse::XR: return xr;
    case Achse::YR: return yr;
    case Achse::XL: return xl;
    // YL also answers any value outside the first three.
    default: return yl;
    }
}

} // namespace

int16_t Vollsteps(const Maschinendatensatz& m, Achse a)
{
    return Waehlen(a, m.Vollsteps_XR, m.Vollsteps_YR, m.Vollsteps_XL, m.Vollsteps_YL);
}

double Spindelsteigung(const Maschinendatensatz& m, Achse a)
{
    return Waehlen(a, m.Spindelsteigung_XR, m.Spindelsteigung_YR, m.Spindelsteigung_XL,
                   m.Spindelsteigung_YL);
}

int16_t Drehrichtung(const Maschinendatensatz& m, Achse a)
{
    return Waehlen(a, m.Drehrichtung_XR, m.Drehrichtung_YR, m.Drehrichtung_XL, m.Drehrichtung_YL);
}

double Verfahrweg(const Maschinendatensatz& m, Achse a)
{
    return Waehlen(a, m.Verfahrweg_XR, m.Verfahrweg_YR, m.Verfahrweg_XL, m.Verfahrweg_YL);
}

const char* Achsname(Achse a)
{
    // The names are string literals, so the returned pointer stays valid for the whole run.
    return Waehlen<const char*>(a, "XR", "YR", "XL", "YL");
}
