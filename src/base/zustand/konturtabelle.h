#pragma once
#include <cstdint>
#include <limits>
#include <vector>

// One side's contour: row 0 the placement offset, rows 1..n-2 the contour
// points in cutting order, row n-1 the end row. Coordinates in micrometres.
// X, Y and Objekt_L always have the same length; the three length columns
// are filled only while a cut or export is prepared and are empty otherwise.
class Konturtabelle {
public:
    // Row numbers are 16-bit: no table holds more rows.
    static constexpr int Max_Zeilen = 32767;
    // An empty cell (the placeholder rows of the cut preparation).
    static constexpr double Leer = std::numeric_limits<double>::quiet_NaN();
    static constexpr int32_t Leere_Marke = -1;
    static bool Ist_leer(double zelle) { return zelle != zelle; }
    // An empty cell counts as 0 wherever a number is summed.
    static double Wert(double zelle) { return Ist_leer(zelle) ? 0.0 : zelle; }

    std::vector<double> X;           // XL1Posµm
    std::vector<double> Y;           // YL1Posµm
    std::vector<int32_t> Objekt_L;   // pairing counter, >= 0 (Leere_Marke in placeholders)
    std::vector<double> L_Laenge;          // L_Länge
    std::vector<double> L_G_Laenge;        // L_G_Länge
    std::vector<double> L_Prozentanteil;   // percent, 0..100

    int Zeilen() const { return static_cast<int>(X.size()); }

    void Zeile_anhaengen(double x, double y, int32_t marke)
    {
        X.push_back(x);
        Y.push_back(y);
        Objekt_L.push_back(marke);
    }
    // The new row takes number r; rows from r on move down by one.
    void Zeile_einfuegen(int r, double x, double y, int32_t marke)
    {
        X.insert(X.begin() + r, x);
        Y.insert(Y.begin() + r, y);
        Objekt_L.insert(Objekt_L.begin() + r, marke);
    }
    void Zeile_entfernen(int r)
    {
        X.erase(X.begin() + r);
        Y.erase(Y.begin() + r);
        Objekt_L.erase(Objekt_L.begin() + r);
    }
    void Punkte_leeren()
    {
        X.clear();
        Y.clear();
        Objekt_L.clear();
    }
    void Laengen_leeren()
    {
        L_Laenge.clear();
        L_G_Laenge.clear();
        L_Prozentanteil.clear();
    }
    void Alles_leeren()
    {
        Punkte_leeren();
        Laengen_leeren();
    }
};
