#pragma once
#include <vector>

struct Kontext;
struct Schnittprogramm;

// The prepared carriage lists streamed to the GRBL board, in the same order
// and with the same messages as the cut on the parallel port: approach,
// travel height, over the first point, the wire on, every contour row, the
// retract, the wire off, home. The carriages' place at the start is the
// job's origin, as the cut counts from where they stand: "G92" makes it so
// unless it is the work origin already. A stop, an
// alarm or a refused line ends it with the board held, reset and the wire
// off; Bewegung.Angehalten_Text then says what happened and where the
// carriages stand.
void Grbl_schneiden(Kontext& k);

// Streams any program the same way (a calibration cut): its rows 0 ...
// letzte, `weg` how far the path has got at each of them.
void Grbl_Programm_streamen(Kontext& k, const Schnittprogramm& programm, const std::vector<double>& weg);
