#include "motion/xtimer.h"

#include "app/kontext.h"

#include <cmath>

namespace {

// Counter difference as a signed count, so an older stop reading gives a
// negative time instead of wrapping.
double Zaehlerdifferenz(uint64_t bis, uint64_t von)
{
    return static_cast<double>(static_cast<int64_t>(bis - von));
}

} // namespace

void xTimer::Calibrieren()
{
    Startzaehler = uhr_->Zaehler();
    Haltzaehler = uhr_->Zaehler();
    Korrektur = Zaehlerdifferenz(Haltzaehler, Startzaehler) / static_cast<double>(Frequenz) * 1000;
}

double xTimer::RunTime() const
{
    return Zaehlerdifferenz(Haltzaehler, Startzaehler) / static_cast<double>(Frequenz) * 1000 -
           Korrektur;
}

void xTimer::Vorspulen(double t)
{
    const double zaehlschritte = std::ceil((t + Korrektur) / 1000 * static_cast<double>(Frequenz));
    if (zaehlschritte > 0 && zaehlschritte < 1.8e19)
        uhr_->Vorspulen_bis(Startzaehler + static_cast<uint64_t>(zaehlschritte));
}

xTimer& Bewegungstimer(Kontext& k)
{
    std::optional<xTimer>& t = k.z.Bewegung.Zeitgeber;
    if (!t || &t->Uhr_lesen() != &k.uhr)
        t.emplace(k.uhr);
    return *t;
}
