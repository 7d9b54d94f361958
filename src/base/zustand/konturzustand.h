#pragma once
#include "base/zustand/konturtabelle.h"

#include <cstdint>
#include <string>
#include <vector>

// The side the commands work on (numbered as it always was).
enum class Konturseite : int16_t {
    Keine = -1,      // after "Neu"
    Links = 0,
    Rechts = 1,
    Unbestimmt = 3,  // before anything was loaded
};

// Side 0 (left) or 1 (right) as the per-side arrays number them.
inline Konturseite Seite_von(int nr) { return static_cast<Konturseite>(nr); }

struct Konturzustand {
    Konturtabelle Tabelle[2];        // index = Seite: 0 left, 1 right
    Konturseite Aktuelle_Seite = Konturseite::Unbestimmt;
    int16_t Aktueller_Punkt[2] = {0, 0};
    bool Seite_gewaehlt() const
    {
        return Aktuelle_Seite == Konturseite::Links || Aktuelle_Seite == Konturseite::Rechts;
    }
    // The current side's number: 0 or 1 when one is chosen (-1 after "Neu",
    // 3 before anything was loaded).
    int Seitennr() const { return static_cast<int>(Aktuelle_Seite); }
    // The current side's table; none while no side is current.
    Konturtabelle* Aktuelle_Tabelle() { return Seite_gewaehlt() ? &Tabelle[Seitennr()] : nullptr; }
    const Konturtabelle* Aktuelle_Tabelle() const { return Seite_gewaehlt() ? &Tabelle[Seitennr()] : nullptr; }
    bool Daten_geaendert = false;    // changed since the last save
    std::string Dateipfad;
    // The file a job under way reads its tables back from: its backup, or
    // the job's file when that was saved just before.
    std::string Sicherungsdatei;

    // Last coordinate texts of the plot file reader.
    std::string HPGL_X_Text, HPGL_Y_Text;
    std::vector<std::string> Gelesene_Woerter;  // List1: the words of the last stretch of text read

    // Name last chosen in one of the file dialogs, proposed by the next one.
    std::string Letzter_Dateiname;
    // The cut file last opened or saved; "&speichern" writes only there.
    std::string Schnittdatei;
};
