#pragma once

class QObject;

// Ends the event loop on SIGINT, SIGTERM and SIGHUP, so the program ends the
// normal way and switches the wire off.
void Beenden_bei_Signal(QObject* eltern);
