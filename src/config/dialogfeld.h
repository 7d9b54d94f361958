#pragma once
// A numeric field of the two data dialogs turned into the value it stands
// for, or refused with a message naming the field. The dialogs check every
// field before they store anything: one refused field leaves all data, the
// files included, as they were, and the dialog stays open.
#include <optional>
#include <string>
#include <string_view>

struct Kontext;

enum class Feldform {
    Ganzzahl,      // lenient integer: the number before any comma, none gives 0; int16
    Anzahl,        // the same, 1 or more: step counts and the port address
    Zahl,          // comma real: the leading number, none gives 0
    Zahl_streng,   // strict comma real: the whole text one number
    Zahl_positiv,  // strict comma real above 0: a lead-screw pitch
    Zahl_ab_null,  // comma real, 0 or more, none gives 0: a kerf width
};

struct Dialogfeld {
    const char* Name;  // as the dialog labels it
    Feldform Form;
};

struct Feldwert {
    std::optional<double> Wert;  // none: refused
    std::string Meldung;         // why, naming the field
};
Feldwert Feld_umwandeln(std::string_view text, const Dialogfeld& feld);

// The refusal as a plain box over the dialog.
void Feld_ablehnen(Kontext& k, std::string_view meldung);

// What a dialog command leaves the window to do.
struct Dialogausgang {
    bool Schliessen = false;            // the dialog is to close now
    int Feld = -1;                      // a refused field, to take the focus
    bool Steuerbyte_schreiben = false;  // the control register is to be rewritten
};
