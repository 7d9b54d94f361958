#pragma once
// What the batch tests start from: a configuration folder with the default
// files, so the start-up says nothing, and a job imported by the batch tool.
#include "config/maschinendaten.h"
#include "support/programmlauf.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

inline void Vorgaben_anlegen(Pruefstand& p)
{
    Maschinendaten_schreiben(p.k);
    Portbelegung_schreiben(p.k);
    Materialdaten_schreiben(p.k);
}

// The defaults and job.sto: a 400 x 200 rectangle (plotter units) on the
// left face, 300 x 100 on the right one.
inline void Rechteckjob_importieren(Pruefstand& p)
{
    Vorgaben_anlegen(p);
    p.Schreiben("l.plt", "IN;SP1;PU0,0;PD400,0;PD400,200;PD0,200;PD0,0;");
    p.Schreiben("r.plt", "IN;SP1;PU0,0;PD300,0;PD300,100;PD0,100;PD0,0;");
    const auto lauf = Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "import", p.Pfad("l.plt"),
                                                 p.Pfad("r.plt"), p.Pfad("job.sto")});
    ASSERT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
}

// The time of a trace's last write ("PORT WERT MIKROSEKUNDEN" a line), in
// seconds.
inline double Spurende_s(const std::string& spur)
{
    const size_t anfang = spur.rfind('\n', spur.size() - 2) + 1;
    std::istringstream z(spur.substr(anfang));
    int port = 0, wert = 0;
    double mikrosekunden = 0;
    z >> port >> wert >> mikrosekunden;
    return mikrosekunden / 1e6;
}
