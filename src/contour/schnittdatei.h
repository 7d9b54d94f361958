#pragma once
#include "base/dateien.h"
#include "base/zustand/konfiguration.h"
#include "base/zustand/konturtabelle.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Kontext;

// Writes the block geometry and both tables to the file named by Dateipfad.
// The old file stays untouched unless the new one is complete. On success the
// data count as saved; a failure shows the error box, with `bei_fehler` as
// its last line when given.
bool Datei_schreiben(Kontext& k, std::string_view bei_fehler = {});
// The same to another file (the backup): the job keeps its name.
bool Datei_schreiben(Kontext& k, const std::string& pfad, std::string_view bei_fehler);

// Replaces the block geometry and both tables by the file named by Dateipfad
// and shows both sides. A failure shows the error box and leaves both tables
// empty and both sides not loaded, the block geometry unchanged.
bool Datei_lesen(Kontext& k);
// The same from another file (a backup, a recovery file).
bool Datei_lesen(Kontext& k, const std::string& pfad);

// Larger files are refused before reading; a full job is a few megabytes.
inline constexpr size_t Groesste_Schnittdatei = size_t{64} << 20;

// The cut file's text: geometry, left rows, three separators, right rows.
std::string Schnittdatei_Text(const Materialdaten& m, const Konturtabelle (&t)[2]);

// Reads a cut file's text into the geometry and the two (empty) tables, a
// triple at a time, without end rows. On a failure everything taken so far
// stays and the tables still keep their invariants.
std::optional<Dateifehler> Schnittdatei_einlesen(std::string_view text, Materialdaten& m,
                                                 Konturtabelle (&t)[2]);
