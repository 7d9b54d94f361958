#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"

int Start_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    Sitzung s(aufruf);
    if (rest.size() != 1)
        return Aufruffehler("startup verlangt die Spurdatei");
    if (!s.Spur_oeffnen(rest[0]))
        return 1;
    s.Spur_beginnen();
    Programmstart(s.k);
    const bool spur_ok = s.Spur_schliessen();
    // The trace shows the start-up as it was; a file put back to its
    // defaults is a failed start all the same.
    return spur_ok && s.z.Konfig.Ersetzt_durch_Vorgaben.empty() ? s.Ergebnis() : 1;
}
