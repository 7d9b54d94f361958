#pragma once
#include <cstddef>
#include <cstdio>
#include <functional>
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

// Reads a whole file; a file larger than `grenze` bytes is refused. Only
// plain files are read: a directory, a device or a pipe is refused, since
// reading one may never end.
Dateiinhalt Dateiinhalt_lesen(const std::string& pfad, size_t grenze);

// Reads a file piece by piece in file order, for files that may be far too
// large to hold whole. `stueck` receives each piece and returns false to stop
// reading early. Plain files only, as above.
std::optional<Dateifehler> Datei_stueckweise_lesen(const std::string& pfad,
                                                   const std::function<bool(std::string_view)>& stueck);

// Replaces a document's whole content so that it is never left half-written:
// the text goes to a new file beside it, which then takes the old one's name.
// Where the system allows, that file has no name until it is complete, so a
// program killed while writing leaves no temporary behind.
// A symbolic link is followed and the file it names is replaced; a target
// that exists but is no plain file (a device, a pipe, a directory) is refused.
std::optional<Dateifehler> Dateiinhalt_schreiben(const std::string& pfad, std::string_view inhalt);

// True when both paths name one existing file (through links, say).
bool Dieselbe_Datei(const std::string& a, const std::string& b);

// True when the path names something that exists but is no plain file (a
// device, a pipe, a directory), through links.
bool Vorhanden_und_keine_Datei(const std::string& pfad);

// The path with `endung` (".sto") appended when its file name has no
// extension, as file dialogs complete a typed name. An existing device, pipe
// or directory keeps its name, so that the writer refuses it.
std::string Mit_Endung(const std::string& pfad, std::string_view endung);

// A log written while it grows (the trace of port writes), not a document:
// opened once, in place, so /dev/null or a pipe serve as well as a file.
class Protokolldatei {
public:
    Protokolldatei() = default;
    ~Protokolldatei() { Schliessen(); }
    Protokolldatei(const Protokolldatei&) = delete;
    Protokolldatei& operator=(const Protokolldatei&) = delete;

    std::optional<Dateifehler> Oeffnen(const std::string& pfad);
    bool Offen() const { return datei_ != nullptr; }
    void Schreiben(std::string_view text)
    {
        if (datei_ != nullptr && std::fwrite(text.data(), 1, text.size(), datei_) != text.size())
            fehlerhaft_ = true;
    }
    // What was written so far goes to the file now.
    void Durchschreiben()
    {
        if (datei_ != nullptr && std::fflush(datei_) != 0)
            fehlerhaft_ = true;
    }
    // A write has failed since the log was opened; read without a lock, so a
    // step loop may ask it every cycle.
    bool Fehlerhaft() const { return fehlerhaft_; }
    // Flushes and closes; reports a write that failed on the way.
    std::optional<Dateifehler> Schliessen();

private:
    std::FILE* datei_ = nullptr;
    bool fehlerhaft_ = false;
};

// Whether the file's name ends in `endung` (".dat"), upper or lower case:
// files come from many programs, some writing ".DAT".
bool Dateiendung_ist(std::string_view pfad, std::string_view endung);
