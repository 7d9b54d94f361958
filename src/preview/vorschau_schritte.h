#pragma once
#include "config/achsen.h"

struct Kontext;
struct Schrittplan;

// The preview's side of a move: the prepared steps are simulated and drawn
// instead of going to the port. Not drawn yet: both do nothing.
void Vorschau_Schritte(Kontext& k, const Schrittplan& plan);
// Called after each counted step while the preview runs.
void Vorschau_Schritt(Kontext& k, Achse a);
