#pragma once
// The preflight check of a job: before the foam is touched, what the wire
// will meet on each face (its speeds, the kerf they melt, the stretches
// slower than anything measured), how much the wire's length changes on the
// way, whether the job stays within the travel, how long it takes, and one
// verdict. The batch tool's `check` prints it; the window shows it before
// every cut and in the preview.
#include <string>
#include <vector>

struct Gemeinsamer_Zustand;

struct Pruefbericht {
    std::vector<std::string> zeilen;  // German, one fact a line; the last the verdict
    bool schneidbar = false;
};

// On copies of the record's tables: nothing in the record changes and
// nothing is said. Not cuttable: a preparation the cut would refuse, or a
// job beyond the travel. Slow stretches and a wire length change above
// Drahtdehnung_max are warnings only.
Pruefbericht Pruefbericht_erstellen(const Gemeinsamer_Zustand& z);

// The lines joined by `trenner`.
std::string Pruefbericht_Text(const Pruefbericht& b, char trenner);
