#pragma once
#include <QString>

// The user manual ships as one HTML page. An installed program finds it in
// ../share/kelvaro/ beside its bin/ folder; a program run from its build
// folder finds it in the source tree it was built from.

// Absolute path of the manual, or an empty text when neither place holds it.
QString Hilfeseite_pfad();

// Opens the manual in the desktop's browser. False when the page is missing or
// the desktop could not open it; the caller decides what to say then.
bool Hilfe_oeffnen();
