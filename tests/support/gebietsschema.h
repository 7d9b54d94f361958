#pragma once

// Switches the process to a German locale, which writes "1,5"; when the
// system has none installed, one is compiled into a temporary directory for
// this process. False when neither works.
bool Deutsches_Gebietsschema();
