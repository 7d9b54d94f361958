#pragma once
#include <string>
#include <vector>

// `program DATEI.sto AUSGABE`: the job opened as "&Öffnen" does, prepared on
// copies (no backup, the tables and the file as they were), and its cut
// program written as text, one step a line, with the exact duration at the
// end. A job the cut would refuse is refused here too.
int Programm_befehl(const std::string& verzeichnis, const std::vector<std::string>& rest);
