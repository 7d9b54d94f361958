#pragma once
// The controllers the G-code export writes for. Every dialect gets the same
// moves; they differ in the header, the form of a move line and its feed
// (g_code_vorschub.h), how the wire is switched and how the program ends.
//
// - ".din": the program of the four-axis controller the export was made for
//   first (X Y U V, "M8"/"M9" for the wire, "M30").
// - LinuxCNC with the X Y U V axes of its foam configuration; the heating
//   hangs on the spindle output, so the wire is "M3 S<power>" / "M5".
// - GRBL in the four-axis forks used on hot-wire machines: X Y the left
//   carriage, Z A the right one, the wire again on the spindle output.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class G_Code_Dialekt { Din, LinuxCNC, Grbl };

// How a controller reads F: mm/min along its feed path ("G94"), or the
// inverse of the move's duration in minutes ("G93").
enum class Vorschubbezug { Pro_Minute, Inverse_Zeit };

// What the two machine dialects need beyond the machine data.
struct G_Code_Einstellungen {
    double Drahtleistung = 1000;  // S of "M3": the heating's share of the spindle output
    double Bahntoleranz = 0.05;   // mm, P of LinuxCNC's path blending "G64"; 0 the exact path "G61"
    // The feed of the cutting moves (Vorschubart=G94 or G93).
    Vorschubbezug Vorschub = Vorschubbezug::Pro_Minute;
};

// A move's F as written, and how the controller reads it.
struct G_Code_Vorschub {
    double f = 0;
    Vorschubbezug bezug = Vorschubbezug::Pro_Minute;
};

// One controller's way of writing the program. Every call appends whole lines
// with their line ends.
class G_Code_Schreiber {
public:
    virtual ~G_Code_Schreiber() = default;
    virtual void Kopf(std::string& programm) const = 0;
    // A straight move: carriage positions in µm, its F (written in the mode
    // the last Vorschubbezug_setzen chose).
    virtual void Fahrt(std::string& programm, double x, double y, double u, double v,
                       const G_Code_Vorschub& f) const = 0;
    // From here on F means what `bezug` says ("G93", "G94").
    virtual void Vorschubbezug_setzen(std::string& programm, Vorschubbezug bezug) const = 0;
    // The carriages stand at the block corner: where the ".din" controller
    // waits for the material to be placed.
    virtual void Material_anlegen(std::string& programm) const = 0;
    virtual void Draht(std::string& programm, bool an) const = 0;
    // A wait with the wire hot; the ".din" controller has no such word and
    // writes nothing.
    virtual void Verweilen(std::string& /*programm*/, double /*sekunden*/) const {}
    virtual void Ende(std::string& programm) const = 0;
    virtual G_Code_Dialekt Dialekt() const = 0;
    // How the settings ask the cutting moves' F to be given.
    virtual Vorschubbezug Vorschub() const { return Vorschubbezug::Pro_Minute; }
    // The longest line the controller takes in, 0 for no limit.
    virtual size_t Laengste_Zeile() const { return 0; }
};

struct G_Code_Form {
    G_Code_Dialekt dialekt;
    std::string_view name;    // as kelvaro-batch's --dialect names it
    std::string_view endung;  // given to a chosen name without extension
    std::string_view filter;  // its entry in the save dialog's filter list
};

// ".din" first: the dialog preselects it.
inline constexpr std::array<G_Code_Form, 3> G_Code_Formen{{
    {G_Code_Dialekt::Din, "din", ".din", "Schneid Dateien (*.DIN)|*.din"},
    {G_Code_Dialekt::LinuxCNC, "linuxcnc", ".ngc", "LinuxCNC (*.ngc)|*.ngc"},
    {G_Code_Dialekt::Grbl, "grbl", ".nc", "GRBL (*.nc)|*.nc"},
}};

const G_Code_Form& G_Code_Form_von(G_Code_Dialekt dialekt);

// "G4 P<seconds>", to the millisecond: the dwell of LinuxCNC and GRBL.
std::string Verweilzeile(double sekunden);

std::unique_ptr<G_Code_Schreiber> G_Code_Schreiber_fuer(G_Code_Dialekt dialekt, const G_Code_Einstellungen& e);

// The dialect a name chosen in the save dialog asks for: ".ngc" LinuxCNC,
// ".nc" or ".gcode" GRBL (in any case of letters), everything else ".din".
// The dialog reports only the path, so its extension is all there is to go by.
G_Code_Dialekt G_Code_Dialekt_der_Datei(const std::string& pfad);

// The dialect of a --dialect word, nothing for an unknown one.
std::optional<G_Code_Dialekt> G_Code_Dialekt_namens(std::string_view name);
