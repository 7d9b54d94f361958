#pragma once
#include <functional>

class QObject;
struct Kontext;

// The window's side of the signals caught by `Signale_abfangen`: `bei_signal`
// runs in the event handling once one has come, also from the event
// handling of a running cut's step loop.
void Beenden_bei_Signal(QObject* eltern, std::function<void()> bei_signal);

// What the window does with such a signal: a running job (cut, simulation,
// jog) stops where it stands, the wire off first, and the program's event
// loop ends as soon as the job has unwound, without asking the windows
// whether they may close (a window would refuse while the job runs). Boxes
// are to be silenced before, as no one is there to answer them.
void Auftrag_anhalten_und_beenden(Kontext& k);
