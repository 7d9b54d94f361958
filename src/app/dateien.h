#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A failed file operation, numbered and worded as the error box shows it.
struct Dateifehler {
    int Nummer = 0;
    std::string Beschreibung;
};

// The failures the program raises itself.
namespace dateifehler {
inline constexpr int Ueberlauf = 6;        // a number does not fit its field
inline constexpr int Typ = 13;             // an item is not a number
inline constexpr int Nicht_gefunden = 53;
inline constexpr int Datentraeger_voll = 61;
inline constexpr int Dateiende = 62;       // the file ends before an item
inline constexpr int Zugriff = 70;
inline constexpr int Pfad_Datei = 75;
inline constexpr int Pfad = 76;
inline constexpr int Abgebrochen = 32755;  // a file dialog was cancelled
Dateifehler Aus_errno(int fehlernummer);
Dateifehler Dateiende_erreicht();
Dateifehler Keine_Zahl();
Dateifehler Zahl_zu_gross();
Dateifehler Zu_gross();
// A directory, pipe or device where a file was expected.
Dateifehler Keine_Datei();
Dateifehler Dialog_abgebrochen();
} // namespace dateifehler

struct Dateiinhalt {
    std::string text;
    std::optional<Dateifehler> fehler;
};

// Reads a whole file; a file larger than `grenze` bytes is refused.
Dateiinhalt Dateiinhalt_lesen(const std::string& pfad, size_t grenze);

// Replaces a file's whole content so that it is never left half-written:
// the text goes to a new file beside it, which then takes the old one's name.
std::optional<Dateifehler> Dateiinhalt_schreiben(const std::string& pfad, std::string_view inhalt);
