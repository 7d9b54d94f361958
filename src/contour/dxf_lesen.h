#pragma once
#include "contour/kurven.h"

#include <string>
#include <string_view>

// Reads an ASCII DXF drawing (R12 to 2018) into curves in millimetres: LINE,
// LWPOLYLINE and POLYLINE with bulges, ARC, CIRCLE, ELLIPSE, SPLINE (by its
// control points; fit points only where it has none) and INSERT of blocks
// (insertion point, scale, rotation, column and row copies), scaled from
// $INSUNITS (millimetres when missing or unitless). Other entities (text,
// hatches, dimensions, points) draw nothing; paper space is left out. With a
// layer named, only entities on that layer are taken (an entity on layer "0"
// inside a block is on the layer of its INSERT). Every layer holding a
// drawable entity is listed, in file order, whatever the choice. Refused,
// naming the line: a binary DXF, a group code that is no number, a number
// that is none or not finite, a block that contains itself, a block that is
// missing, a spline whose knots or weights do not fit.
Zeichnung_Ergebnis DXF_lesen(std::string_view text, const std::string& ebene);
