// The whole plot file reader on arbitrary bytes: whatever the file holds, the
// tables must stay whole and hold only finite numbers.
#include "harness.h"

#include "contour/hpgl_import.h"

#include <cmath>

namespace {

void Check_table(const Konturtabelle& t, bool complete)
{
    const size_t n = t.X.size();
    if (t.Y.size() != n || t.Objekt_L.size() != n)
        fuzzing::Fail("X, Y and Objekt_L differ in length");
    if (n > static_cast<size_t>(Konturtabelle::Max_Zeilen))
        fuzzing::Fail("more rows than a table holds");
    for (size_t r = 0; r < n; ++r) {
        if (!std::isfinite(t.X[r]) || !std::isfinite(t.Y[r]))
            fuzzing::Fail("value not finite");
        if (t.Objekt_L[r] < 0)
            fuzzing::Fail("negative pairing mark");
    }
    if (!t.L_Laenge.empty() || !t.L_G_Laenge.empty() || !t.L_Prozentanteil.empty())
        fuzzing::Fail("length columns filled by an import");
    // A read that ended without complaint leaves the offset row and the end row.
    if (complete) {
        if (n < 2)
            fuzzing::Fail("offset or end row missing");
        if (t.X[0] != 0 || t.Y[0] != 0 || t.X[n - 1] != 0 || t.Y[n - 1] != 0 || t.Objekt_L[n - 1] != 0)
            fuzzing::Fail("offset or end row not zero");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::Headless h;
    Konturzustand& c = h.z->Kontur;
    // The length picks the side, so that every byte stays part of the file.
    const int seite = static_cast<int>(size & 1);
    c.Aktuelle_Seite = Seite_von(seite);
    c.Dateipfad = fuzzing::ScratchPath("kontur.plt");
    fuzzing::WriteFile(c.Dateipfad, fuzzing::AsText(data, size));

    HPGL_einlesen(h.k);

    Check_table(c.Tabelle[seite], h.user.messages == 0);
    Check_table(c.Tabelle[1 - seite], false);
    if (c.Tabelle[1 - seite].Zeilen() != 0)
        fuzzing::Fail("the other side was written to");
    fuzzing::CheckNoDescriptorLeak();
    return 0;
}
