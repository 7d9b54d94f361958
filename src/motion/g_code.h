#pragma once
// The prepared cut as a G-code program for a four-axis controller: X/Y the
// left carriage, U/V the right one, every move a G01 line with its own feed,
// positions in millimetres. The same preparation as a real cut runs first,
// and the tables come back from the backup afterwards, as after a cut.
#include "base/zustand/konfiguration.h"
#include "motion/g_code_dialekt.h"

#include <optional>
#include <string>
#include <string_view>

struct Kontext;
struct Gemeinsamer_Zustand;
struct Kalibrierschnitt;
struct Maschinendatensatz;
struct Schnittprogramm;

// "G Code Speichern": a file chosen in the dialog receives the program. The
// dialect is the one asked for, or else the one the chosen name's extension
// names (G_Code_Dialekt_der_Datei). True when it was written; a refusal or
// failure has been shown.
bool G_Code_Speichern(Kontext& k, std::optional<G_Code_Dialekt> dialekt = std::nullopt);

// The file a chosen name is written to. ".din": a name without extension gets
// ".din", as the save dialogs complete a typed name; any other extension is
// replaced by "din" (x.txt gives x.din). The other dialects complete a name
// without extension with theirs and keep any other name as chosen.
std::string G_Code_Dateiname(const std::string& gewaehlt, G_Code_Dialekt dialekt = G_Code_Dialekt::Din);

// Writes the program for the current job to the file named by Dateipfad:
// header, path, end line. The file is written whole at the end or not at
// all, so a refused or failed export leaves no half program and an old file
// as it was.
bool G_Code_Datei_schreiben(Kontext& k, G_Code_Dialekt dialekt = G_Code_Dialekt::Din);

// Checks the tables, writes the backup, prepares the carriage lists and
// appends the path and the end line to `programm`; the tables are read back
// from the backup afterwards, also when the preparation failed. False when
// the export was refused or failed (the reason has been shown).
bool G_Code_erzeugen(Kontext& k, std::string& programm, const G_Code_Schreiber& schreiber);

// Appends the move and wire lines of the cut program of the prepared
// carriage lists, built to heat at travel height (Heizen::Auf_Anfahrhoehe).
// Sets the step counters to 0, as a cut does at its start, and the feed.
void G_Code_Bahn(Gemeinsamer_Zustand& z, std::string& programm, const G_Code_Schreiber& schreiber);

// Appends the lines of any program: moves with their feeds, the wire, the
// material stop, the dwells; back to G94 at its end when it left G93 in
// force. Inverse-time feeds follow the feed rule in force.
void G_Code_Programm(const Schnittprogramm& p, const Maschinendatensatz& m, std::string& programm,
                     const G_Code_Schreiber& schreiber, Vorschubregel regel);

// The calibration cut as a G-code program, to a file chosen in the save
// dialog (the dialect by its extension, as for a job). The job, its name
// and the caption stay as they are. True when it was written.
bool Kalibrierschnitt_G_Code_Speichern(Kontext& k, const Kalibrierschnitt& kalibrierung, double vorheizen);

// One move line without its line end: carriage positions in µm, feed in
// mm/min (" G01  X12.5 Y55 U0 V55 F250").
std::string G_Code_Zeile(double x, double y, double u, double v, double f);

// Every "," of the text turned into ".".
std::string Komma_durch_Punkt(std::string text);
