#pragma once

struct Kontext;

// When the desktop ends the program (SIGTERM, SIGINT, SIGHUP) there is no one
// to ask whether to save. Unsaved tables then go to a recovery file beside
// the job's file (NAME.rettung), or into the configuration folder
// (Kelvaro_Rettung.sto) for a job never saved; a note in the configuration
// folder tells the next start where it is.

// Writes the recovery file and its note when the job has unsaved changes.
// True when there was nothing to keep or it was kept.
bool Rettung_schreiben(Kontext& k);

// At start: a recovery file left by such an end is offered to the user. "Ja"
// opens it as the current job, under the name it had, marked unsaved; either
// way the note is removed (the file itself stays).
void Rettung_anbieten(Kontext& k);
