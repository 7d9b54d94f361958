#pragma once
#include "base/zustand/konfiguration.h"

#include <string>

struct Sitzung;

// "cut" on a GRBL board: the job file streamed to the board on `v`, every
// line sent and every answer written to `protokoll` with its time. SIGINT,
// SIGTERM and SIGHUP stop the job as the stop key does (hold, reset, wire
// off), and the run fails.
// `stopp_nach`: the stop once the carriages drive to that row, -1 never.
// The exit status.
int Grbl_schneiden_befehl(Sitzung& s, const Maschinenverbindung& v, const std::string& datei,
                          const std::string& protokoll, int stopp_nach);
