// The SVG reader on arbitrary text, with and without a layer chosen.
#include "zeichnung_pruefen.h"

#include "contour/svg_lesen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzzing::AsText(data, size);
    fuzzing::Check_drawing(text, SVG_lesen(text, ""));
    fuzzing::Check_drawing(text, SVG_lesen(text, "a"));
    return 0;
}
