#pragma once
// The program's own small settings files beside the three configuration
// files (kerf, machine connection, G-code settings): lines "Name=Wert" in
// the configuration folder, read by Einstellungszeilen_lesen. A missing file
// is the normal case and means the defaults.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Kontext;

// The file `name` in the configuration folder.
std::string Einstellungsdatei_pfad(const Kontext& k, std::string_view name);

// Hands every line of the file to `je_zeile` (false stops). A missing file
// gives no lines and says nothing; one that cannot be read is shown and
// gives false.
bool Einstellungsdatei_lesen(Kontext& k, const std::string& pfad,
                             const std::function<bool(std::string_view name, std::string_view wert)>& je_zeile);

// A value that cannot be used and keeps its default: "In PFAD ist NAME
// ERWARTET; es gilt der Vorgabewert." The file counts as replaced by
// defaults (Konfiguration::Ersetzt_durch_Vorgaben).
void Einstellung_unbrauchbar(Kontext& k, const std::string& pfad, std::string_view name, std::string_view erwartet);

// Writes the file whole; a failed write is shown. `nur_wenn_vorhanden`: the
// settings are the defaults, so a folder without the file stays as it is.
void Einstellungsdatei_schreiben(Kontext& k, const std::string& pfad, const std::string& text,
                                 bool nur_wenn_vorhanden);

// Sets the named entries in the file's text: a line of that name takes the
// new value in its place, a name the file lacks is added at the end; every
// other line (comments, unknown names) stays as it was. Lines end as the
// file's do (CR LF in a new file). A failed read or write is shown; false.
bool Einstellungen_eintragen(Kontext& k, const std::string& pfad,
                             const std::vector<std::pair<std::string, std::string>>& eintraege);
