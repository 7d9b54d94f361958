#pragma once
#include "base/anzeige.h"
#include "base/bedienung.h"
#include "base/zeichenflaeche.h"
#include "base/zustand.h"
#include "platform/port.h"
#include "platform/uhr.h"

class Vorschau_Anschluss;
class Grbl_Steuerung;

// The record and the seams to the outside world, handed to every procedure;
// put together by Programmumgebung.
struct Kontext {
    Gemeinsamer_Zustand& z;
    Bedienung& bed;
    Anzeige& anz;
    Port& port;
    Uhr& uhr;
    // The preview's side of the moves (steps, time field, wire line).
    Vorschau_Anschluss& vorschau;
    // The contour view's drawing surface.
    Zeichenflaeche& bild;
    // The preview window's drawing area, in twips of the screen.
    Zeichenflaeche& vorschaubild;
    // The GRBL board that drives the machine in place of the parallel port;
    // none while the port does.
    Grbl_Steuerung* grbl = nullptr;
};
