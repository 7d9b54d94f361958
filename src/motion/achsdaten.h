#pragma once
#include "config/konfiguration.h"
#include "motion/achsen.h"

#include <cstdint>

// The machine data fields of one axis, picked by the axis.
int16_t Vollsteps(const Maschinendatensatz& m, Achse a);
double Spindelsteigung(const Maschinendatensatz& m, Achse a);
int16_t Drehrichtung(const Maschinendatensatz& m, Achse a);
double Verfahrweg(const Maschinendatensatz& m, Achse a);
// The axis's name as the machine data and the messages write it.
const char* Achsname(Achse a);
