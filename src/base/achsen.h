#pragma once
#include <array>
#include <cstddef>

// The four motor axes: X and Y of the right and of the left carriage. The
// values number the axes in the order the machine data keep them.
enum class Achse { XR, YR, XL, YL };

inline constexpr std::size_t Achsenzahl = 4;

// One value per axis.
template <typename T>
struct Achswerte {
    std::array<T, Achsenzahl> Werte{};

    constexpr T& operator[](Achse a) { return Werte[static_cast<std::size_t>(a)]; }
    constexpr const T& operator[](Achse a) const { return Werte[static_cast<std::size_t>(a)]; }
    bool operator==(const Achswerte&) const = default;
};

// The machine data file and its checks list the axes right carriage first.
inline constexpr std::array<Achse, Achsenzahl> Achsreihenfolge{Achse::XR, Achse::YR, Achse::XL, Achse::YL};

// The output side goes left carriage first: the port assignment file lists
// the left carriage's data bits first, the unipolar latches are strobed and
// the steps counted in this order, and where two axes tie for pacing a move
// the first of them wins. Walking the axes another way there would change the
// bytes on the port or their sequence.
inline constexpr std::array<Achse, Achsenzahl> Ausgabereihenfolge{Achse::XL, Achse::YL, Achse::XR, Achse::YR};

// Four values given left carriage first (XL, YL, XR, YR), as moves and the
// port take them.
template <typename T>
constexpr Achswerte<T> Links_zuerst(T xl, T yl, T xr, T yr)
{
    Achswerte<T> w;
    w[Achse::XL] = xl;
    w[Achse::YL] = yl;
    w[Achse::XR] = xr;
    w[Achse::YR] = yr;
    return w;
}

// The axis names as the machine data and the messages write them.
inline constexpr Achswerte<const char*> Achsnamen{"XR", "YR", "XL", "YL"};
