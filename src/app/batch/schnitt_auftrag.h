#pragma once
#include "base/zustand/konfiguration.h"

#include <functional>
#include <string>

struct Sitzung;

// A job the batch tool drives: `vorbereiten` after the start-up (open the
// job file, note a stop row; false when refused, the reason said), `fahren`
// the run itself (true when it ran, also when stopped).
struct Batch_Auftrag {
    std::function<bool()> vorbereiten;
    std::function<bool()> fahren;
};

// On the simulated port, its writes traced to `spur`. SIGTERM, SIGINT and
// SIGHUP, and a trace that cannot be written any more, stop it as the stop
// key does: the wire off and the drivers asleep first, then the stop message
// and exit status 1. The exit status.
int Port_Auftrag_fahren(Sitzung& s, const std::string& spur, const Batch_Auftrag& auftrag);

// Streamed to a GRBL board on `v`, every line sent and every answer written
// to `protokoll` with its time. SIGINT, SIGTERM and SIGHUP stop the job as
// the stop key does (hold, reset, wire off), and the run fails. The exit
// status.
int Grbl_Auftrag_fahren(Sitzung& s, const Maschinenverbindung& v, const std::string& protokoll,
                        const Batch_Auftrag& auftrag);
