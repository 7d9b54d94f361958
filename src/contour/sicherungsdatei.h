#pragma once
#include <string>
#include <string_view>

struct Kontext;

// The backup copy that every cut job and G-code export writes before the
// preparation reshapes the tables, and reads back when it is over.

// The backup's name: a three-character extension other than "bak" is
// replaced by "bak" (job.sto gives job.bak); any other name gets ".bak"
// appended (job.bak gives job.bak.bak, jobs/x gives jobs/x.bak), so the
// backup is never the job's own file and never leaves the job's folder.
std::string Sicherungsname(std::string_view pfad);

// Writes the backup of the current file; a job without a file name asks the
// user to save first, and the saved file then serves as the backup. The job
// may go on only when Daten_geaendert is clear afterwards. A file under the
// backup's name that is no cut file is never overwritten. A backup not
// written is reported with its name and `unterbleibt`, what the job then
// does not do ("es wurde nicht geschnitten").
void Daten_gesichert_pruefen(Kontext& k, std::string_view unterbleibt);

// The end of a job: the tables read back from the backup, and the data
// marked as changed. The job keeps its file name throughout.
void Sicherung_zuruecklesen(Kontext& k);
