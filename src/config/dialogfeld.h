#pragma once
// A numeric field of the two data dialogs turned into the value it stands
// for, or refused with a message naming the field. The dialogs check every
// field before they store anything: one refused field leaves all data, the
// files included, as they were, and the dialog stays open.
#include "config/wertebereiche.h"

#include <optional>
#include <string>
#include <string_view>

struct Kontext;

struct Dialogfeld {
    const char* Name;  // as the dialog labels it
    // The field's range, the same the configuration file checks. A whole
    // number field takes the number before any comma, rounded; the others
    // read a decimal comma.
    Wertebereich Bereich;
    // Lenient: the leading number of the text, none gives 0. Strict: the whole
    // text one number.
    bool Streng = false;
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
