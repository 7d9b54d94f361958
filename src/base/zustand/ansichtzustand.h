#pragma once
#include <cstdint>
#include <string>

// What the main window shows, kept as plain members; the window mirrors it.
// The main window owns it: other code reads the members and changes them
// only through the operations below.
struct Ansichtzustand {
    std::string Fenstertitel = "Kelvaro 2003";
    bool Init_sichtbar = false;           // BTN(14)
    bool M_speichern_aktiv = false;
    bool G_Code_Speichern_aktiv = false;
    bool Ebene_Rechts_aktiv = false, Ebene_Links_aktiv = false, Ebene_LR_aktiv = false;
    bool Ebene_Rechts_Haken = false, Ebene_Links_Haken = false, Ebene_LR_Haken = false;
    // The side selectors "links" (0) and "rechts" (1): enabled = the side
    // holds a contour.
    bool Seite_aktiv[2] = {false, false};
    int16_t Gewaehlte_Seite = -1;         // the selector that is chosen, -1 none
    std::string Geschwindigkeit_Text = "100 %";
    std::string Port_Text;                // where the port writes go
    bool Programmende = false;            // the program is to end now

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
    void Titel_zeigen(std::string titel) { Fenstertitel = std::move(titel); }
    void Speichern_freigeben(bool frei) { M_speichern_aktiv = frei; }
};
