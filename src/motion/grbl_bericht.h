#pragma once
// What a GRBL board says in its status report, "<Run|MPos:1.000,2.000,0.000,
// 0.000|Bf:15,127|FS:300,0|Ov:100,100,100|A:S>": its state, where it stands
// and what its buffers and outputs are doing. Fields the board leaves out (it
// sends WCO and Ov only now and then, A only while an output is on, MPos or
// WPos as its $10 says) stay empty.
#include <array>
#include <optional>
#include <string>
#include <string_view>

using Grbl_Achsen = std::array<double, 4>;  // X Y (left carriage), Z A (right)

struct Grbl_Bericht {
    std::string Zustand;                // "Idle", "Run", "Hold:0", "Alarm", ...
    std::optional<Grbl_Achsen> MPos;    // machine position, mm
    std::optional<Grbl_Achsen> WPos;    // work position, mm
    std::optional<Grbl_Achsen> WCO;     // work offset, mm
    std::optional<int> Bf_Bloecke;      // planner blocks free
    std::optional<int> Bf_Bytes;        // receive buffer bytes free
    std::optional<double> Vorschub;     // FS: the feed now, mm/min
    std::optional<int> Ov_Vorschub;     // Ov: feed override, percent
    // A: S or C, the spindle output the wire heating hangs on, is on.
    bool Heizung_an = false;

    // The state word without its sub-state ("Hold:0" gives "Hold").
    std::string_view Hauptzustand() const;
};

// The report of one line of the board's output, nothing when the line is no
// status report or a number in it cannot be read. Axes beyond four are
// ignored; fewer than four leave the rest at 0.
std::optional<Grbl_Bericht> Grbl_Bericht_lesen(std::string_view zeile);
