#pragma once
#include <cstdint>
#include <string>
#include <utility>

// The edit under way in the contour view, entered through the entry fields
// or the mouse (numbered as the modes always were).
enum class Bearbeitung : int16_t {
    Keine = 0,
    Drehen = 5,             // "Objekt drehen": centre and angle, the rotation cross
    Verschieben = 6,        // "Objekt verschieben": the contour's placement
    Punkt_verschieben = 7,  // F6: the current point's position
    Skalieren = 8,          // "Opjekt skalieren": percentages, the new size previewed
};

// What the contour view shows.
enum class Ansichtsart : int16_t { Kontur = 0, Schlittenbahn = 1, Tabelle = 2 };

// What the last press or rectangle took hold of: a point with neighbours on
// both sides (a point chosen by a rectangle counts as one), or an end point
// of the contour, which has one.
enum class Punktgriff : int16_t { Keiner = 0, Mittelpunkt = 3, Endpunkt = 4 };

// What the file in the window's caption is: a plot or airfoil file that was
// imported, or the job's own file (opened, saved, recovered or exported).
enum class Titelquelle { Import, Auftrag };

// The main window's caption: the program's name, then the file when there is
// one. An import shows "2002", as it always did, the job's file "2003".
std::string Fenstertitel_bilden(Titelquelle quelle, const std::string& datei);

// What the main window shows, kept as plain members; the window mirrors it.
// The main window owns it: other code reads the members and changes them
// only through the operations below.
struct Ansichtzustand {
    std::string Fenstertitel = Fenstertitel_bilden(Titelquelle::Auftrag, {});
    bool Init_sichtbar = false;           // BTN(14)
    bool M_speichern_aktiv = false;
    // Always usable: the export itself says when a side is missing.
    bool G_Code_Speichern_aktiv = true;
    bool Ebene_Rechts_aktiv = false, Ebene_Links_aktiv = false, Ebene_LR_aktiv = false;
    bool Ebene_Rechts_Haken = false, Ebene_Links_Haken = false, Ebene_LR_Haken = false;
    // The side selectors "links" (0) and "rechts" (1): enabled = the side
    // holds a contour.
    bool Seite_aktiv[2] = {false, false};
    int16_t Gewaehlte_Seite = -1;         // the selector that is chosen, -1 none
    bool Eine_Seite_aktiv() const { return Seite_aktiv[0] || Seite_aktiv[1]; }
    bool Beide_Seiten_aktiv() const { return Seite_aktiv[0] && Seite_aktiv[1]; }
    std::string Geschwindigkeit_Text = "100 %";
    std::string Port_Text;                // where the port writes go
    bool Programmende = false;            // the program is to end now

    // The contour view. Lengths in drawing units (twips of the unzoomed
    // picture) unless named otherwise.
    bool Material_Anzeigen = false;       // the block face is drawn
    bool Stuetzstellen_Anzeige = false;   // a box and the pairing mark at every point
    Bearbeitung Bearbeitungsmodus = Bearbeitung::Keine;
    Ansichtsart Tabellenansicht = Ansichtsart::Kontur;
    double Fensterbreite = 0, Fensterhoehe = 0;  // the main window's outer size
    bool Minimiert = false;
    double Massstab = 0;                  // drawing units per mm, a whole number
    int16_t Nullpunkt_Y = 0;              // drawing y of the world line y = 0
    int16_t Bildbreite = 0, Bildhoehe = 0;  // the picture
    // HScroll and VScroll: their largest value and where the window puts them.
    int16_t Rollbalken_waagrecht_Max = 0, Rollbalken_waagrecht_Oben = 0, Rollbalken_waagrecht_Breite = 0;
    int16_t Rollbalken_senkrecht_Max = 0, Rollbalken_senkrecht_Links = 0, Rollbalken_senkrecht_Hoehe = 0;
    double Bahn_Ursprung_X = 0, Bahn_Ursprung_Y = 0;  // mm, the carriage path view's block corner

    // The view window: the part of the picture shown, stretched to fill it.
    // It follows the picture's size until a zoom command sets it.
    struct Fenster {
        double links = 0, oben = 0, breite = 0, hoehe = 0;
        bool operator==(const Fenster&) const = default;
    };
    Fenster Ansichtsfenster;
    bool Ansichtsfenster_gesetzt = false;
    // A scroll bar as the window shows it; minimum 0, maximum
    // Rollbalken_waagrecht_Max or Rollbalken_senkrecht_Max.
    struct Rollbalken {
        bool sichtbar = false;
        int wert = 0, grosse_aenderung = 1, kleine_aenderung = 1;
    };
    Rollbalken Rollbalken_waagrecht, Rollbalken_senkrecht;  // HScroll, VScroll
    bool Zoomzeiger = false;              // zoom-by-mouse: the next drag or click zooms

    // Pointing at the view: positions in drawing units, kept in single
    // precision as the mouse events deliver them.
    Punktgriff Punkt_Zustand = Punktgriff::Keiner;
    float Maus_X = 0, Maus_Y = 0;         // last position seen by a move or release
    float Maus_X_alt = 0, Maus_Y_alt = 0; // where the last rubber-band figure was drawn
    float Druck_X = 0, Druck_Y = 0;       // where a button went down
    float Los_X = 0, Los_Y = 0;           // where it came up
    float Nachbar_X = 0, Nachbar_Y = 0, Nachbar2_X = 0, Nachbar2_Y = 0;  // neighbours of a grabbed point
    int16_t Maustaste = 0;                // 1 left, 2 right; held buttons summed on a move
    float Fadenkreuz_X = 0, Fadenkreuz_Y = 0;  // Line_Ver and Line_Hor
    std::string X_Pos_Text, Y_Pos_Text;   // the position display in mm
    std::string Eingabe[3];               // Text1(0) X, Text1(1) Y, Text1(2) angle
    bool Koordinaten_sichtbar = false;    // frame "Kordinaten_eingabe"
    bool Drehen_sichtbar = false;         // frame "Drehen"
    bool Drehkreuz_sichtbar = false;      // Line1 and Line2, crossing at Drehkreuz_X, Drehkreuz_Y
    float Drehkreuz_X = 0, Drehkreuz_Y = 0;
    bool Gleich_skalieren_sichtbar = false;  // Check1 "X = Y skalieren"
    bool Gleich_skalieren = true;         // its check mark
    bool Eingabe_Y_aktiv = true;          // Text1(1) can be edited
    bool Ansicht_gesperrt = false;        // the view ignores the mouse (while scaling)
    double Skalier_Max_X = 0, Skalier_Max_Y = 0;  // µm, the contour's extent when scaling began
    bool Eingabefokus_X = false;          // the focus is to go to Text1(0)

    // A side received data: its plane entries are enabled, its selector
    // enabled and chosen, and only its own plane is checked.
    void Seite_geladen(int seite);
    // A side lost its data: its plane entry and selector are disabled; the
    // other side, when loaded, is shown alone, else nothing is enabled.
    void Seite_geleert(int seite);
    // Nothing loaded: the three plane entries disabled and unchecked, both
    // selectors disabled.
    void Seiten_gesperrt();
    // Both sides loaded: all plane entries and both selectors enabled, both
    // planes shown, the right side chosen.
    void Beide_Seiten_geladen();
    void Titel_zeigen(Titelquelle quelle, const std::string& datei)
    {
        Fenstertitel = Fenstertitel_bilden(quelle, datei);
    }
    // Leaves a half-finished edit: Bearbeitung::Keine, the cross pointer (zoom-by-mouse
    // ends), the entry frames, the rotation cross and "X = Y skalieren"
    // hidden. The point state stays.
    void Eingabemodus_beenden();
    // Line1 and Line2 shown, crossing where the mouse was last seen.
    void Drehkreuz_an_Maus()
    {
        Drehkreuz_X = Maus_X;
        Drehkreuz_Y = Maus_Y;
        Drehkreuz_sichtbar = true;
    }
    void Speichern_freigeben(bool frei) { M_speichern_aktiv = frei; }
    // BTN(14) "Init" belongs to the unipolar output form only.
    void Init_zeigen(bool sichtbar) { Init_sichtbar = sichtbar; }
    void Port_zeigen(std::string text) { Port_Text = std::move(text); }
    void Drehen_zeigen(bool sichtbar) { Drehen_sichtbar = sichtbar; }
    void Programm_beenden() { Programmende = true; }
};
