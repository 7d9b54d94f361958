// The DXF reader on arbitrary text, with and without a layer chosen.
#include "zeichnung_pruefen.h"

#include "contour/dxf_lesen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzzing::AsText(data, size);
    fuzzing::Check_drawing(text, DXF_lesen(text, ""));
    const Zeichnung_Ergebnis e = DXF_lesen(text, "0");
    fuzzing::Check_drawing(text, e);
    return 0;
}
