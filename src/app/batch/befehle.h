#pragma once
#include "base/zustand/konfiguration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the options before the command chose.
struct Batch_Aufruf {
    std::string verzeichnis;                  // --config; empty: the usual place
    std::optional<uint8_t> status;            // --status: the simulated status byte
    std::optional<Maschinenverbindung> grbl;  // --port grbl:...
};

using Befehlsargumente = std::vector<std::string>;

// One command of the batch tool: its name, its lines of the usage text, and
// what runs it, giving the exit status.
struct Batch_Befehl {
    const char* name;
    const char* aufruf;
    int (*ausfuehren)(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
};

// `startup SPUR`: the program's start, its port writes traced.
int Start_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `import LINKS RECHTS ZIEL.sto`: both sides imported (plot or airfoil
// files), then saved as a cut file.
int Import_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `cut [--stop-after ZEILE] DATEI.sto SPUR`: the cut on the simulated port or
// streamed to a GRBL board.
int Schneiden_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `gcode [--dialect D] DATEI.sto ZIEL`: the job as a G-code program.
int G_Code_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `edit DATEI.sto ZIEL.sto AKTION ...`: the window's edit commands, then saved.
int Bearbeiten_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `view DATEI.sto AUSGABE ...`: the contour view's picture.
int Ansicht_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `preview DATEI.sto AUSGABE ...`: the preview window's picture.
int Vorschau_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `program DATEI.sto AUSGABE`: the job opened as "&Öffnen" does, prepared on
// copies (no backup, the tables and the file as they were), and its cut
// program written as text, one step a line, with the exact duration at the
// end. A job the cut would refuse is refused here too.
int Programm_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `check DATEI.sto`: the preflight check of the job as opened, printed one
// fact a line; exit 1 when it is not cuttable.
int Pruef_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `calibrate [--speeds V,V,...] [--depth MM] [--spacing MM] [--output F] AUSGABE`:
// the calibration cut's program, written as `program` writes a job's; or
// the cut run as `cut` runs a job (--output cut), or the preview window's
// picture of it (--output preview, with --screen and --simulate).
int Kalibrieren_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `material [OPTIONEN]`: the material dialog's "Ok" with some of its fields
// changed, its question answered "Ja"; the material and kerf files written.
int Material_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
// `fit [--store] V:K,V:K,...`: the kerf model of measured speeds and widths,
// its a and b and the kerf at each measured speed on standard output; with
// --store also made the speed model of the configuration's kerf file.
int Fugenmodell_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest);
