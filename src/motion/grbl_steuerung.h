#pragma once
// The conversation with a GRBL board: lines sent and their answers counted,
// real-time commands, status reports, and the log of it all. It knows the
// protocol and nothing of jobs; the cut, the jog window and the homing use it.
#include "motion/grbl_bericht.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class Grbl_Leitung;
class Uhr;

// The board refused a line ("error:N"), raised an alarm ("ALARM:N") or
// said something the protocol does not know ("error:" without a number, a
// report that cannot be read, noise).
struct Grbl_Stoerung {
    bool Alarm = false;
    int Nummer = 0;
    std::string Zeile;  // the refused line; empty for an alarm
    // The answer as it came when it is none of the protocol's; else empty.
    std::string Unverstanden;
};

// The real-time commands: single bytes the board acts on at once, never
// queued behind the lines in its buffer.
namespace grbl {
inline constexpr char Statusabfrage = '?';
inline constexpr char Vorschub_halt = '!';
inline constexpr char Weiter = '~';
inline constexpr char Zuruecksetzen = 0x18;
inline constexpr char Tippen_abbrechen = static_cast<char>(0x85);
inline constexpr char Vorschub_100 = static_cast<char>(0x90);
inline constexpr char Vorschub_plus_10 = static_cast<char>(0x91);
inline constexpr char Vorschub_minus_10 = static_cast<char>(0x92);
inline constexpr char Vorschub_plus_1 = static_cast<char>(0x93);
inline constexpr char Vorschub_minus_1 = static_cast<char>(0x94);
} // namespace grbl

class Grbl_Steuerung {
public:
    // GRBL's receive buffer is a ring of 128 bytes, which holds 127.
    static constexpr size_t Empfangspuffer = 127;
    // The longest line GRBL's line buffer takes.
    static constexpr size_t Laengste_Zeile = 80;

    Grbl_Steuerung(Grbl_Leitung& leitung, Uhr& uhr);

    // Every line sent and every answer, with the seconds since the
    // controller was made: "    1.234 > G1 X1 F300", "    1.240 < ok".
    void Protokoll_setzen(std::function<void(const std::string&)> schreiber) { protokoll_ = std::move(schreiber); }

    // After the line opened: waits for the board's greeting (a board whose
    // port resets it needs a second or two), else asks for a report (a
    // grblHAL board greets nobody), then reads its settings ("$$"). False
    // with the reason when the board does not answer.
    bool Verbinden(std::string& fehler);
    // "$$": the board's settings into Einstellungen(). False when it did not
    // answer within `ms`.
    bool Einstellungen_lesen(int ms);

    // Character counting: the line and its line end fit into what the lines
    // sent and not yet answered leave free of the board's receive buffer.
    bool Passt(std::string_view zeile) const;
    // Sends a line and counts it until it is answered. False when the line
    // is gone.
    bool Zeile_senden(std::string_view zeile);
    bool Echtzeit(char befehl);
    // Takes in what arrives within the wait and acts on every whole line.
    void Abholen(int wartezeit_ms);
    // Waits until every line sent has been answered; false after `ms`.
    bool Antworten_abwarten(int ms);
    // Asks for a report and waits for it; the new report, nothing after `ms`.
    std::optional<Grbl_Bericht> Bericht_anfordern(int ms);
    // Waits for the greeting after a reset; false after `ms`.
    bool Neustart_abwarten(uint64_t neustarts_vorher, int ms);
    // A reset sent that the board did not confirm: its buffers count as
    // empty, as they are if the reset arrived, so what follows can be sent.
    void Zuruecksetzen_annehmen();

    bool Offen() const;
    std::string Beschreibung() const;

    const Grbl_Bericht& Bericht() const { return bericht_; }
    uint64_t Berichte() const { return berichte_; }
    // Status requests sent. Reports answer them in order, so the report that
    // makes Berichte() reach a count taken right after a request is the
    // board's state after everything sent before it.
    uint64_t Abfragen() const { return abfragen_; }
    // Seconds the first status request sent since the last report has
    // waited; 0 when none was sent since. A board that answers none for long
    // has stopped working or lost its line. (Two requests close together may
    // get one report, so the requests are not matched one by one.)
    double Bericht_ueberfaellig() const;
    // Where the board stands in machine coordinates (MPos, or WPos plus the
    // last offset it reported, none taken as 0), and in work coordinates.
    std::optional<Grbl_Achsen> Maschinenposition() const;
    std::optional<Grbl_Achsen> Arbeitsposition() const;
    // Whether the work position is known for sure: reported as such, or the
    // machine position with an offset the board has reported.
    bool Arbeitsposition_sicher() const { return bericht_.WPos.has_value() || (bericht_.MPos && wco_); }
    // The planner's size: the most free blocks any report showed.
    int Planerbloecke() const { return planerbloecke_; }

    size_t Offene_Zeilen() const { return unterwegs_.size(); }
    // The lines sent and not yet answered, the oldest first.
    const std::deque<std::string>& Unbeantwortete_Zeilen() const { return unterwegs_; }
    uint64_t Beantwortet() const { return beantwortet_; }
    uint64_t Neustarts() const { return neustarts_; }
    // The first refusal or alarm since it was last cleared.
    const std::optional<Grbl_Stoerung>& Stoerung() const { return stoerung_; }
    void Stoerung_loeschen() { stoerung_.reset(); }
    // The "$N=V" lines of the last "$$", and the last "[MSG:...]".
    const std::map<int, std::string>& Einstellungen() const { return einstellungen_; }
    // The value of setting $n, nothing when the board has not named it.
    std::optional<double> Einstellung(int n) const;
    const std::string& Letzte_Meldung() const { return meldung_; }

    // Brings the board's feed override to `prozent` (10..200) with the
    // +10/-10/+1/-1 commands, from what its reports say it is. After sending
    // it waits for a report requested later before it sends again, so a
    // report on its way meanwhile cannot make it send the difference twice.
    void Vorschub_Override_setzen(int prozent);
    // The board's feed override in percent, as last reported or sent.
    int Vorschub_Override() const { return override_; }

    // Seconds since the controller was made, on its clock.
    double Sekunden() const;

private:
    // Takes in what arrives until `erreicht` holds; false after `ms` or when
    // the line is gone.
    bool Warten_bis(int ms, const std::function<bool()>& erreicht);
    void Zeile_verarbeiten(std::string_view zeile);
    void Beantworten(std::optional<Grbl_Stoerung> stoerung);
    void Protokollieren(std::string_view richtung, std::string_view text) const;
    uint64_t Jetzt() const;

    Grbl_Leitung& leitung_;
    Uhr& uhr_;
    uint64_t beginn_;
    std::function<void(const std::string&)> protokoll_;
    std::string eingang_;
    std::deque<std::string> unterwegs_;
    size_t unterwegs_bytes_ = 0;
    uint64_t beantwortet_ = 0;
    uint64_t neustarts_ = 0;
    Grbl_Bericht bericht_;
    uint64_t berichte_ = 0;
    uint64_t abfragen_ = 0;
    std::optional<uint64_t> abfrage_offen_seit_;  // the first request since the last report
    int override_ = 100;            // the board's feed override as last known
    uint64_t override_warten_ = 0;  // reports to wait for after sending one
    std::optional<Grbl_Achsen> wco_;
    int planerbloecke_ = 0;
    std::optional<Grbl_Stoerung> stoerung_;
    std::map<int, std::string> einstellungen_;
    std::string meldung_;
};
