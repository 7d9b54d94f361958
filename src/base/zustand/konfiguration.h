#pragma once
#include "base/achsen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Fixed machine data, kept in the parameter file.
struct Maschinendatensatz {
    int16_t Signalform = 0;          // 0 direction/step, 1 unipolar through 7475 latches
    double Verzoegerung = 1000000;   // carried through the file, used nowhere else
    int16_t V_Positionieren = 250;   // mm/min
    int16_t V_Schneiden = 80;        // mm/min
    double Tastenschritt = 1;        // mm per jog
    // Per axis; the brace lists go in the order XR, YR, XL, YL.
    Achswerte<int16_t> Vollsteps{200, 200, 200, 200};
    Achswerte<int16_t> Drehrichtung{1, 1, 1, 1};  // 0 "rechts", 1 "links"
    Achswerte<double> Spindelsteigung{1.25, 1.25, 1.25, 1.25};  // mm per revolution
    // Wider than the other integers: cards on the PCI bus sit above 32767.
    int32_t Portadresse = 888;
    Achswerte<double> Spiel{1, 1, 1, 1};               // steps, stored only
    Achswerte<double> Verfahrweg{600, 300, 600, 300};  // mm
    bool operator==(const Maschinendatensatz&) const = default;

    // The motor of the axis turns "links": direction bit 1 is then the
    // negative direction. The direction output and the step counter both
    // ask here, so they can never disagree about the carriage's way.
    bool Links_drehend(Achse a) const { return Drehrichtung[a] == 1; }
};

// Block and carriage geometry, kept in the material file and in cut files.
struct Materialdaten {
    double Blockhoehe = 50;     // mm
    double Blockbreite = 1000;  // mm, along the cutting direction X
    double Blocklaenge = 500;   // mm, along the wire
    int16_t Schlittenabstand = 600;  // mm, free wire length
    int16_t Materiallage = 50;       // mm, left carriage to the block's left face
    bool operator==(const Materialdaten&) const = default;
};

// A signal's two values added to its register byte: [0] when the signal is
// inactive (always 0), [1] when it is active.
using Signalwerte = std::array<int16_t, 2>;
// Logical state 0/1 to the index used in the signal's values.
using Inversion = std::array<int16_t, 2>;
inline constexpr Inversion Normal{0, 1};
inline constexpr Inversion Invertiert{1, 0};

// The port assignment file lists the direction and the step signal of each
// axis in output order, then the four control signals.
struct Portbelegung {
    // Defaults in the order XR, YR, XL, YL: the left carriage on the low bits.
    Achswerte<Signalwerte> Bit_Richtung{Signalwerte{0, 16}, Signalwerte{0, 64}, Signalwerte{0, 1}, Signalwerte{0, 4}};
    Achswerte<Signalwerte> Bit_Takt{Signalwerte{0, 32}, Signalwerte{0, 128}, Signalwerte{0, 2}, Signalwerte{0, 8}};
    Signalwerte Bit_Draht{0, 1}, Bit_Pin14{0, 2}, Bit_Boost{0, 4}, Bit_Sleep{0, 8};

    // The twelve entries in file order.
    std::array<Signalwerte*, 12> Eintraege()
    {
        std::array<Signalwerte*, 12> e{};
        std::size_t i = 0;
        for (Achse a : Ausgabereihenfolge) {
            e[i++] = &Bit_Richtung[a];
            e[i++] = &Bit_Takt[a];
        }
        e[i++] = &Bit_Draht;
        e[i++] = &Bit_Pin14;
        e[i++] = &Bit_Boost;
        e[i] = &Bit_Sleep;
        return e;
    }
};

// Which side of the cutting direction the wire path moves to for a contour
// that does not close on itself: an open contour has no inside.
enum class Fugenseite : int16_t { Links = 0, Rechts = 1 };

// How the kerf is taken: one width per face as set, or from the wire's speed
// at each face by the user's measurements (config/fugenmodell.h).
enum class Fugenart : int16_t { Fest = 0, Geschwindigkeit = 1 };

// One measured kerf: the wire's speed at the face in mm/min, the width of the
// slot it melted in mm.
struct Messpunkt {
    double v = 0;
    double k = 0;
    bool operator==(const Messpunkt&) const = default;
};

// How the port times a move. Wie_bisher: the step rule the machine data have
// always been tuned to (the lead carriage runs at about twice the set feed,
// faster still on diagonals). Genau: the lead carriage at exactly the set feed.
enum class Vorschubregel : int16_t { Wie_bisher = 0, Genau = 1 };

// The kerf the hot wire melts, per block face, in mm; 0 leaves the path as
// drawn. Kept in a file of its own so the material file keeps its format,
// together with what else belongs to the hot wire's way through the foam.
struct Schnittfuge {
    std::array<double, 2> Breite{0, 0};  // index Seite: 0 left face, 1 right face
    Fugenseite Offene_Kontur = Fugenseite::Links;
    Fugenart Modell = Fugenart::Fest;
    std::vector<Messpunkt> Messpunkte{};
    // Why the file's Messpunkte could not be read; empty when they could. A
    // job with the speed model is refused while this says anything.
    std::string Messpunkte_Fehler{};
    // The file's value as it stood while unreadable: shown in the dialog to
    // be mended, written back unchanged by whatever else writes the file.
    std::string Messpunkte_Rohtext{};
    double Vorheizen = 0;  // seconds the wire heats above the block before the plunge
    Vorschubregel Regel = Vorschubregel::Wie_bisher;
    double Drahtdehnung_max = 2;  // mm of wire length change the preflight check lets pass
    bool operator==(const Schnittfuge&) const = default;
};

// What drives the machine: the parallel port, or a GRBL board on a serial
// device. Kept in a file of its own, so the machine data file keeps its format.
struct Maschinenverbindung {
    bool Grbl = false;
    std::string Geraet = "/dev/ttyUSB0";
    int Baud = 115200;
    bool operator==(const Maschinenverbindung&) const = default;
    // The same machine connection: the same kind, and for a GRBL board the
    // same device and speed (those typed for an unused board do not count).
    bool Gleicher_Anschluss(const Maschinenverbindung& v) const
    {
        return Grbl == v.Grbl && (!Grbl || (Geraet == v.Geraet && Baud == v.Baud));
    }
};

struct Konfiguration {
    Maschinendatensatz Maschine;
    Maschinenverbindung Verbindung;
    Materialdaten Material;
    Schnittfuge Fuge;
    Portbelegung Belegung;
    Inversion Inv_Draht = Normal;
    Inversion Inv_Boost = Normal;
    Inversion Inv_Sleep = Normal;
    // Directory of the three configuration files.
    std::string Verzeichnis;
    // The configuration files (names in Verzeichnis) that existed but could
    // not be read in this run, so that defaults took the place of some or all
    // of their values. A file missing at the first start is not one of them.
    std::vector<std::string> Ersetzt_durch_Vorgaben;

    // The preview simulates with few steps per motor turn. The real counts
    // wait here meanwhile, so that whoever drives the machine next, the
    // preview's own cut or any other command, has them back. Restored only
    // while Vollsteps_reduziert is set, so nothing ever puts back counts that
    // were never saved, and a second reduction never saves the reduced.
    Achswerte<int16_t> Vollsteps_Sicherung;
    bool Vollsteps_reduziert = false;

    void Vollsteps_reduzieren(int16_t schritte)
    {
        if (!Vollsteps_reduziert) {
            Vollsteps_Sicherung = Maschine.Vollsteps;
            Vollsteps_reduziert = true;
        }
        for (Achse a : Achsreihenfolge)
            Maschine.Vollsteps[a] = schritte;
    }
    void Vollsteps_zuruecksetzen()
    {
        if (!Vollsteps_reduziert)
            return;
        Maschine.Vollsteps = Vollsteps_Sicherung;
        Vollsteps_reduziert = false;
    }
    // The machine's real step counts, wherever they are kept at the moment.
    // What the user reads, enters and saves are always these.
    Achswerte<int16_t>& Vollsteps_der_Maschine()
    {
        return Vollsteps_reduziert ? Vollsteps_Sicherung : Maschine.Vollsteps;
    }
    const Achswerte<int16_t>& Vollsteps_der_Maschine() const
    {
        return Vollsteps_reduziert ? Vollsteps_Sicherung : Maschine.Vollsteps;
    }

    // What a cut file brings along, and a new job's block: the block that
    // fits the machine's height, 500 mm long and 1000 mm wide.
    void Material_uebernehmen(const Materialdaten& m) { Material = m; }
    // The kerf settings as an undo step brings them back.
    void Fuge_uebernehmen(const Schnittfuge& f) { Fuge = f; }
    void Material_fuer_neuen_Auftrag()
    {
        Material.Blockhoehe = Maschine.Verfahrweg[Achse::YR];
        Material.Blocklaenge = 500;
        Material.Blockbreite = 1000;
    }

    void Durch_Vorgaben_ersetzt(const std::string& datei)
    {
        if (std::find(Ersetzt_durch_Vorgaben.begin(), Ersetzt_durch_Vorgaben.end(), datei) ==
            Ersetzt_durch_Vorgaben.end())
            Ersetzt_durch_Vorgaben.push_back(datei);
    }
};
