// The cut file reader on arbitrary text. Whatever it accepts must be written
// back in a form that reads and writes again to the very same bytes.
#include "harness.h"

#include "contour/schnittdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Materialdaten m;
    Konturtabelle t[2];
    if (Schnittdatei_einlesen(fuzzing::AsText(data, size), m, t))
        return 0;
    // As opening a file does: one end row per side.
    for (Konturtabelle& s : t)
        s.Zeile_anhaengen(0, 0, 0);
    const std::string erster = Schnittdatei_Text(m, t);

    Materialdaten m2;
    Konturtabelle t2[2];
    if (const auto fehler = Schnittdatei_einlesen(erster, m2, t2))
        fuzzing::Fail(("written cut file not readable: " + fehler->Beschreibung).c_str(), erster);
    for (Konturtabelle& s : t2)
        s.Zeile_anhaengen(0, 0, 0);
    const std::string zweiter = Schnittdatei_Text(m2, t2);
    if (zweiter != erster)
        fuzzing::Fail("cut file changes when read and written again", erster, zweiter);
    return 0;
}
