// The three configuration readers on arbitrary files. The first byte picks
// the reader, the rest is the file. Whatever was read (or the defaults put in
// its place) must be written in a form that reads back without complaint and
// writes again to the same bytes.
#include "harness.h"

#include "config/maschinendaten.h"

// The configuration writers sync every file to disk before renaming it into
// place. What is under test here is the text, not the disk: a sync per run
// would make the disk, not the readers, set the pace. This definition takes
// the place of the C library's for the whole fuzz program.
extern "C" int fsync(int) { return 0; }

namespace {

struct Reader {
    const char* datei;
    void (*lesen)(Kontext&);
    void (*schreiben)(Kontext&);
};

constexpr Reader Readers[] = {
    {Portbelegung_Datei, Portbelegung_lesen, Portbelegung_schreiben},
    {Maschinendaten_Datei, Maschinendaten_lesen, Maschinendaten_schreiben},
    {Materialdaten_Datei, Materialdaten_lesen, Materialdaten_schreiben},
};

// What a reader may never leave behind, whatever the file held.
void Check_record(Konfiguration& c)
{
    for (Signalwerte* s : c.Belegung.Eintraege())
        if ((*s)[0] != 0)
            fuzzing::Fail("inactive signal value not 0");
    for (const Inversion& inv : {c.Inv_Draht, c.Inv_Boost, c.Inv_Sleep})
        if (inv != Normal && inv != Invertiert)
            fuzzing::Fail("inversion neither normal nor inverted");
    for (auto tabelle : {Maschinendaten_Abschnitte(), Materialdaten_Abschnitte()})
        for (const Konfigurationsabschnitt& a : tabelle)
            for (const Konfigurationsposten& p : a.Posten())
                if (!Im_Bereich(Posten_Wert(p, c), p.Bereich))
                    fuzzing::Fail("value outside its range left in memory");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Reader& r = Readers[data[0] % 3];
    const std::string pfad = fuzzing::ScratchPath(r.datei);

    fuzzing::Headless erster;
    fuzzing::WriteFile(pfad, fuzzing::AsText(data + 1, size - 1));
    r.lesen(erster.k);
    Check_record(erster.z->Konfig);
    r.schreiben(erster.k);
    const std::string text1 = fuzzing::ReadFile(pfad);
    if (erster.user.messages > 0 && text1.empty())
        fuzzing::Fail("nothing written");

    fuzzing::Headless zweiter;
    r.lesen(zweiter.k);
    if (zweiter.user.messages != 0)
        fuzzing::Fail("written configuration file not accepted", text1);
    Check_record(zweiter.z->Konfig);
    r.schreiben(zweiter.k);
    const std::string text2 = fuzzing::ReadFile(pfad);
    if (text2 != text1)
        fuzzing::Fail("configuration changes when read and written again", text1, text2);
    fuzzing::CheckNoDescriptorLeak();
    return 0;
}
