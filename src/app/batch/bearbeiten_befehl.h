#pragma once
#include <string>
#include <vector>

struct Sitzung;

// "edit DATEI.sto ZIEL.sto AKTION ...": the job opened, the actions applied
// in order as the main window's commands would, then saved under the target.
// `rest` holds the arguments after the command's name. The exit status.
int Bearbeiten_befehl(Sitzung& s, const std::vector<std::string>& rest);
