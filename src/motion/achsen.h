#pragma once

enum class Achse { XR, YR, XL, YL };

// One value per axis, named as the machine data name them.
template <typename T>
struct Achswerte {
    T XR{}, YR{}, XL{}, YL{};
    T& operator[](Achse a)
    {
        switch (a) {
        case Achse::XR: return XR;
        case Achse::YR: return YR;
        case Achse::XL: return XL;
        default: return YL;
        }
    }
    const T& operator[](Achse a) const { return const_cast<Achswerte&>(*this)[a]; }
};
