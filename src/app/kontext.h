#pragma once
#include "app/anzeige.h"
#include "app/bedienung.h"
#include "app/zustand.h"
#include "platform/port.h"
#include "platform/uhr.h"

// The record and the seams to the outside world, handed to every procedure.
struct Kontext {
    Gemeinsamer_Zustand& z;
    Bedienung& bed;
    Anzeige& anz;
    Port& port;
    Uhr& uhr;
};
