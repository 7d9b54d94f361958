#pragma once
#include <functional>

class QObject;

// The window's side of the signals caught by `Signale_abfangen`: `bei_signal`
// runs in the event handling once one has come, also from the event
// handling of a running cut's step loop.
void Beenden_bei_Signal(QObject* eltern, std::function<void()> bei_signal);
