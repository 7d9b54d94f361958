// Every number conversion on arbitrary text. Each finite value read must be
// written in the file and dialog forms so that reading that text again gives
// a value written the same way.
#include "harness.h"

#include "base/zahlen.h"

#include <cmath>
#include <optional>

namespace {

void Round_trip(double v)
{
    if (!std::isfinite(v))
        fuzzing::Fail("conversion gave a value that is not finite");
    const std::string text = zahl::Text(v);
    const auto zurueck = zahl::Streng(text);
    if (!zurueck)
        fuzzing::Fail("written number not readable", text);
    if (zahl::Text(*zurueck) != text)
        fuzzing::Fail("written number changes when read and written again", text, zahl::Text(*zurueck));

    const std::string dialog = zahl::Dialogtext(v);
    const auto aus_dialog = zahl::Komma_Streng(dialog);
    if (!aus_dialog || zahl::Dialogtext(*aus_dialog) != dialog)
        fuzzing::Fail("dialog text of a number does not read back", dialog);

    const std::string ini = zahl::Ini_Zahl(v);
    const auto aus_ini = zahl::Streng(ini);
    if (!aus_ini || zahl::Ini_Zahl(*aus_ini) != ini)
        fuzzing::Fail("configuration item of a number does not read back", ini);
}

void Check(std::optional<double> v)
{
    if (v)
        Round_trip(*v);
}

// A whole number within 16 bits, written as digits, reads back unchanged.
void Check(std::optional<int16_t> v)
{
    if (!v)
        return;
    const auto zurueck = zahl::Streng_Ganzzahl(zahl::Ganzzahl_Text(*v));
    if (!zurueck || *zurueck != *v)
        fuzzing::Fail("16-bit number does not read back", zahl::Ganzzahl_Text(*v));
}

// A text the strict reader takes as one number is the same number to the
// lenient reader.
void Check_strict_within_lenient(std::optional<double> streng, std::optional<double> nachsichtig)
{
    if (streng && (!nachsichtig || *nachsichtig != *streng))
        fuzzing::Fail("strict and lenient readers disagree");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzzing::AsText(data, size);

    const auto nachsichtig = zahl::Nachsichtig(text);
    const auto streng = zahl::Streng(text);
    const auto komma_nachsichtig = zahl::Komma_Nachsichtig(text);
    const auto komma_streng = zahl::Komma_Streng(text);
    Check(nachsichtig);
    Check(streng);
    Check(komma_nachsichtig);
    Check(komma_streng);
    Check(zahl::Plotterzahl(text));
    Check(zahl::Nachsichtig_Ganzzahl(text));
    Check(zahl::Streng_Ganzzahl(text));
    Check_strict_within_lenient(streng, nachsichtig);
    Check_strict_within_lenient(komma_streng, komma_nachsichtig);
    return 0;
}
