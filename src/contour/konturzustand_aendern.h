#pragma once
// The small changes of the contour state that other subsystems ask for: the
// window picks a side or a point, the cut preparation puts its merged tables
// in, an edit elsewhere marks the job changed. They go through here so that
// the contour state has one writer.
#include "base/zustand/konturzustand.h"

void Seite_setzen(Konturzustand& c, Konturseite seite);

// The current point of the current side; nothing while no side is current.
void Aktuellen_Punkt_setzen(Konturzustand& c, int zeile);

// The job differs from its file now.
void Als_geaendert_markieren(Konturzustand& c);

// Both tables at once: the prepared ones of a job under way (until the backup
// brings the drawn ones back), or the drawn ones put back after a look at the
// prepared job.
void Tabellen_einsetzen(Konturzustand& c, Konturtabelle (&tabellen)[2]);
