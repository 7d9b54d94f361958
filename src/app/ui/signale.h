#pragma once
#include <functional>

class QObject;

// SIGINT, SIGTERM and SIGHUP reach the program through its event handling
// (a signal handler may do next to nothing): `bei_signal` runs there, also
// from the event handling of a running cut's step loop.
void Beenden_bei_Signal(QObject* eltern, std::function<void()> bei_signal);
