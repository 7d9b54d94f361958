#pragma once

class QLabel;
class QProgressBar;
class QPushButton;
struct Bewegungszustand;

// The progress of a running job as the main window and the preview window
// show it: the stop button, a bar with "Zeile i von n (p %)" and the
// remaining time, all hidden when no job runs.
void Fortschritt_anzeigen(const Bewegungszustand& b, QPushButton* abbrechen, QProgressBar* balken, QLabel* restzeit);
