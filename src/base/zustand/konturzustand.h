#pragma once
#include "base/zustand/konturtabelle.h"

#include <cstdint>
#include <string>
#include <vector>

struct Konturzustand {
    Konturtabelle Tabelle[2];        // index = Seite: 0 left, 1 right
    int16_t Aktuelle_Seite = 3;      // 0/1; -1 after "Neu"; 3 before anything was loaded
    int16_t Aktueller_Punkt[2] = {0, 0};
    // The current side's table; none while no side is current.
    Konturtabelle* Aktuelle_Tabelle() { return Aktuelle_Seite == 0 || Aktuelle_Seite == 1 ? &Tabelle[Aktuelle_Seite] : nullptr; }
    bool Daten_geaendert = false;    // changed since the last save
    std::string Dateipfad;
    std::string Dateipfad_Original;  // kept while Dateipfad names the backup copy

    // Last values of the plot file reader.
    double HPGL_X = 0, HPGL_Y = 0;
    std::string HPGL_X_Text, HPGL_Y_Text;
    std::vector<std::string> Gelesene_Woerter;  // List1: the words of the last stretch of text read

    // Name last chosen in one of the file dialogs, proposed by the next one.
    std::string Letzter_Dateiname;
    // The cut file last opened or saved; "&speichern" writes only there.
    std::string Schnittdatei;
};
