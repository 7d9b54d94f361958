/*
 * Formats each recorded port write as one trace line and hands it to the log file.
 */
#include "app/spur.h"

#include "base/zahlen.h"

void Spurdatei::Aufnehmen(uint64_t zeit, uint16_t adresse, uint8_t byte)
{
    if (!erste_)
        erste_ = zeit;
    // Nanoseconds, exactly, whatever the counter's frequency.
    const unsigned __int128 zaehler = zeit - *erste_;
    // The 128-bit product cannot overflow. At 10 MHz, 25 ticks give 2500 ns.
    const uint64_t ns = static_cast<uint64_t>(zaehler * 1000000000u / frequenz_);
    zeile_ = zahl::Ganzzahl_Text(adresse);
    zeile_ += ' ';
    zeile_ += zahl::Ganzzahl_Text(byte);
    zeile_ += ' ';
    zeile_ += zahl::Tausendstel_Text(ns);
    zeile_ += '\n';
    datei_.Schreiben(zeile_);
}
