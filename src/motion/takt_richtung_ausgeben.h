#pragma once

struct Kontext;
struct Schrittplan;

// Direction/step output: one pulse per cycle on the step line of every axis
// that steps, timed by spinning on the move timer. Pending events run once
// per cycle and the limit switch is polled before each rising edge; a tripped
// switch ends the move at once.
void Takt_Richtung_ausgeben(Kontext& k, const Schrittplan& plan);

// The cycle length in ms at the speed factor g.
double Taktperiode(const Schrittplan& plan, double g);
