#pragma once
#include <string>
#include <string_view>

struct Kontext;

// The backup copy that every cut job and G-code export writes before the
// preparation reshapes the tables, and reads back when it is over.

// The backup's name: the path without its last three characters, then "bak"
// (job.sto gives job.bak).
std::string Sicherungsname(std::string_view pfad);

// Writes the backup of the current file; a job without a file name asks the
// user to save first, and the saved file then serves as the backup. The job
// may go on only when Daten_geaendert is 0 afterwards.
void Daten_gesichert_pruefen(Kontext& k);

// The end of a job: the tables read back from the backup, the file name of
// before the job restored, and the data marked as changed.
void Sicherung_zuruecklesen(Kontext& k);
