#pragma once
// The three configuration files in the configuration directory: port
// assignment, fixed machine data, block and carriage geometry.
#include "base/zustand/konfiguration.h"
#include "config/wertebereiche.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

struct Kontext;

inline constexpr const char* Portbelegung_Datei = "StoPort04_06_2006.INI";
inline constexpr const char* Maschinendaten_Datei = "Kelvaro_Parameter.INI";
inline constexpr const char* Materialdaten_Datei = "StrPos22_02_2003.INI";

// A configuration file that exists but cannot be read is copied to this name
// plus the ending before it is rewritten, so the user's values are not lost.
inline constexpr const char* Defekt_Endung = ".defekt";

void Portbelegung_lesen(Kontext& k);
void Portbelegung_schreiben(Kontext& k);

void Maschinendaten_Vorgaben(Konfiguration& c);
void Maschinendaten_lesen(Kontext& k);
void Maschinendaten_schreiben(Kontext& k);

void Materialdaten_lesen(Kontext& k);
void Materialdaten_schreiben(Kontext& k);

// --- the sections of the machine data and material files -------------------
// Each section is a caption line followed by its items, one per line.

// An integer (" 250 "), a real "as text" (" 1.25") or a real "as a number"
// (" .5 "); see the Ini_ forms in base/zahlen.h.
enum class Schreibform { Ganzzahl, Real_Text, Real_Zahl };
// Lenient takes the leading number of the item (none gives 0); strict wants
// the item to be a number and nothing else.
enum class Leseform { Nachsichtig, Streng };

// Where an item's value lives in the configuration. An inversion is written
// as its value for the inactive state: 0 normal, 1 inverted.
using Feldverweis = std::variant<int16_t*, int32_t*, double*, Inversion*>;

struct Konfigurationsposten {
    Feldverweis (*Feld)(Konfiguration&) = nullptr;
    Schreibform Schreibweise = Schreibform::Ganzzahl;
    Leseform Lesart = Leseform::Nachsichtig;
    // A value outside makes the file one that cannot be read.
    Wertebereich Bereich{};
    // How a message names the item; an item of a per-axis section adds its
    // axis ("Vollsteps XL").
    const char* Name = "";
    std::optional<Achse> Achse_des_Postens{};
};

struct Konfigurationsabschnitt {
    static constexpr std::size_t Hoechstens = 4;

    constexpr Konfigurationsabschnitt(std::string_view ueberschrift, std::initializer_list<Konfigurationsposten> posten)
        : Ueberschrift(ueberschrift), Anzahl(posten.size())
    {
        std::size_t i = 0;
        for (const Konfigurationsposten& p : posten)
            Speicher[i++] = p;
    }

    std::string_view Ueberschrift;
    std::span<const Konfigurationsposten> Posten() const { return {Speicher.data(), Anzahl}; }

private:
    std::array<Konfigurationsposten, Hoechstens> Speicher{};
    std::size_t Anzahl = 0;
};

// The item's value as a number (an inversion: 0 normal, 1 inverted), to be
// judged against its range.
double Posten_Wert(const Konfigurationsposten& p, Konfiguration& c);

// The sections in file order. The machine data reader finds each section by
// its caption, in any order; the material reader takes the sections in this
// order and does not look at the captions.
std::span<const Konfigurationsabschnitt> Maschinendaten_Abschnitte();
std::span<const Konfigurationsabschnitt> Materialdaten_Abschnitte();
