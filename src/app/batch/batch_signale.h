#pragma once
#include <string>

// The batch tool takes SIGTERM, SIGINT and SIGHUP as the window does: while
// a job drives, they are noted here and the job's event handling turns them
// into the stop request, so the wire goes off and the drivers sleep before
// the tool ends. SIGPIPE is ignored for the whole run: a trace or log into a
// pipe whose reader has gone fails as a write and stops the job the same way,
// instead of killing the tool with the wire on.
void Batch_Signale_einrichten();

// While one of these lives, the terminating signals are noted rather than
// ending the process; afterwards their former handling is back.
class Signale_abfangen {
public:
    Signale_abfangen();
    ~Signale_abfangen();
    Signale_abfangen(const Signale_abfangen&) = delete;
    Signale_abfangen& operator=(const Signale_abfangen&) = delete;
};

// "Durch das Signal SIGTERM beendet.", for the last line of a stopped run.
std::string Signal_Text(int signal);

// The terminating signal noted since the last `Signale_abfangen` began, or 0.
int Signal_gekommen();
