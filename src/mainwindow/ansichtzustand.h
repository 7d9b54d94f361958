#pragma once
#include <cstdint>
#include <string>

// What the main window shows, kept as plain members; the window mirrors it.
struct Ansichtzustand {
    std::string Fenstertitel = "Kelvaro 2003";
    bool Init_sichtbar = false;           // BTN(14)
    bool M_speichern_aktiv = false;
    bool G_Code_Speichern_aktiv = false;
    bool Ebene_Rechts_aktiv = false, Ebene_Links_aktiv = false, Ebene_LR_aktiv = false;
    bool Ebene_Rechts_Haken = false, Ebene_Links_Haken = false, Ebene_LR_Haken = false;
    std::string Geschwindigkeit_Text = "100 %";
    std::string Port_Text;                // where the port writes go
    bool Programmende = false;            // the program is to end now
};
