#pragma once
#include <string>

// The one way both programs take SIGTERM, SIGINT and SIGHUP: while a
// `Signale_abfangen` lives, such a signal ends nothing at once; it is noted,
// and a byte on the wake-up line lets an event loop see it. What runs then
// (a cut, a stream, the window's event loop) turns it into the stop request,
// so the wire goes off and the drivers sleep before the program ends.
class Signale_abfangen {
public:
    Signale_abfangen();
    ~Signale_abfangen();
    Signale_abfangen(const Signale_abfangen&) = delete;
    Signale_abfangen& operator=(const Signale_abfangen&) = delete;
};

// SIGPIPE ignored for the rest of the run: a trace or log into a pipe whose
// reader has gone fails as a write, which the job sees and stops on, instead
// of killing the program with the wire on.
void Rohrbruch_ignorieren();

// The terminating signal noted since the last `Signale_abfangen` began, or 0.
int Signal_gekommen();

// The reading end of the wake-up line: readable once a signal has been
// noted (one byte per signal); -1 when it could not be made.
int Signal_Weckleitung();

// "Durch das Signal SIGTERM beendet.", for the last line of a stopped run.
std::string Signal_Text(int signal);
