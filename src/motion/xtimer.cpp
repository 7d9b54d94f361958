/*
 * Converts the clock's counter readings into milliseconds for xTimer, subtracting a calibrated
 * cost per reading, and lets a simulated clock jump ahead to where a wait would end.
 */
#include "motion/xtimer.h"

#include "base/kontext.h"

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
    s_->Startzaehler = uhr_->Zaehler();
    s_->Haltzaehler = uhr_->Zaehler();
    // Two readings in a row differ by the cost of one reading. On the default Simulierte_Uhr that
    // is 100 counts at 1 GHz: 100 / 1e9 * 1000 = 0.0001 ms.
    s_->Korrektur = Zaehlerdifferenz(s_->Haltzaehler, s_->Startzaehler) / static_cast<double>(Frequenz) * 1000;
}

double xTimer::RunTime() const
{
    return Zaehlerdifferenz(s_->Haltzaehler, s_->Startzaehler) / static_cast<double>(Frequenz) * 1000 -
           s_->Korrektur;
}

void xTimer::Vorspulen(double t)
{
    // The target is rounded up to whole counts: t = 2 ms with Korrektur 0.0001 gives 2000100
    // counts. The range check keeps the conversion to uint64 within range.
    const double zaehlschritte = std::ceil((t + s_->Korrektur) / 1000 * static_cast<double>(Frequenz));
    if (zaehlschritte > 0 && zaehlschritte < 1.8e19)
        uhr_->Vorspulen_bis(s_->Startzaehler + static_cast<uint64_t>(zaehlschritte));
}

xTimer Bewegungstimer(Kontext& k)
{
    // The timer uses the record's shared readings, so every Bewegungstimer sees the same Start.
    return xTimer(k.uhr, k.z.Bewegung.Zeitgeber);
}
