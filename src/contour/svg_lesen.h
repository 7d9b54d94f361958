#pragma once
#include "contour/kurven.h"

#include <string>
#include <string_view>

// Reads an SVG drawing into curves in millimetres, read with Qt's XML stream
// reader: path (every command, absolute and relative), line, polyline,
// polygon, rect (rounded corners too), circle and ellipse, inside nested
// groups with their transforms, and use of elements defined anywhere (defs,
// symbol). The document's width and height (mm, cm, in, pt, pc, px at 96
// per inch) and viewBox give the scale, so that 100 mm drawn are 100 mm; y
// is turned to point up, so the drawing stands as in its editor. Elements
// hidden with display:none, text and images draw nothing. With a layer
// named, only what lies inside a group whose id or inkscape:label is that
// name is taken; the groups that hold something are listed (Inkscape layers
// when the file has any), whatever the choice. Refused, naming the line and
// the element: a file that is not XML or not SVG, a path with a bad command,
// a number that is none or not finite, a use that refers to itself.
Zeichnung_Ergebnis SVG_lesen(std::string_view text, const std::string& ebene);
