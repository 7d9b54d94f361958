#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A GRBL 1.1 board (four-axis fork, axes X Y Z A) as seen from its serial
// line, for testing the program's streaming without hardware. It holds no
// thread and does no I/O: the test hands it bytes, lets simulated time pass
// and collects what the board would have sent, so every run is the same.
//
// The model, as far as a host can tell it from the real board:
// - Bytes enter a receive ring of `rx_puffer` bytes that holds one less;
//   what does not fit is dropped and counted. A complete line leaves the
//   ring when it is parsed; a line with motion is parsed only once the
//   planner has a free block, a line that switches the spindle, dwells or
//   ends the program only once the planner has run empty (GRBL synchronises
//   there), so with slow moves lines pile up in the ring.
// - Lines are parsed only while time passes (Zeit_vergeht), never inside
//   Empfangen; real-time bytes are acted on inside Empfangen at once, as the
//   board's receive interrupt does, and never enter the ring.
// - zeitfaktor 0: every move, dwell and homing cycle finishes within the
//   next Zeit_vergeht, even one of 0 seconds. Otherwise a move of length L
//   (4-D distance) at feed F mm/min takes L / F * 60 / (override / 100) /
//   zeitfaktor seconds, the position interpolated linearly. A feed hold
//   or jog cancel spends `halt_verzoegerung` seconds decelerating, whatever
//   the zeitfaktor; the position freezes as the byte arrives.
// - Status reports carry WCO in the first report after a reset or offset
//   change and in every 10th report after that, Ov in every report, A:S
//   while the spindle turns; the fields come in the board's order
//   (…|FS|WCO|Ov|A). Bf reports the ring as the board does: rx_puffer minus
//   the bytes waiting, so an empty ring reads 128 though it holds 127.
// - A grblHAL board is rx_puffer 1024 and planer_bloecke 100, sends no
//   greeting when the port opens (begruessung false) and knows settings a
//   GRBL 1.1 board does not ($376 rotary axes, $392 spindle-on delay), set
//   with Einstellung_setzen.
struct Grbl_Sim_Einstellungen {
    std::size_t rx_puffer = 128;
    std::size_t planer_bloecke = 15;
    double zeitfaktor = 0;
    // $22: the board also starts locked in Alarm, asking for $H or $X.
    bool homing = false;
    // Hold:1, the braking after a feed hold, in seconds whatever the zeitfaktor.
    double halt_verzoegerung = 0.05;
    // Seconds a feed hold takes to begin: the board reports Run meanwhile and
    // goes on moving, as a board with a deep planner and slow deceleration
    // seems to from the host.
    double halt_beginn = 0;
    // The banner when the simulator is made.
    bool begruessung = true;
    // Characters kept of a line (no spaces, no comments) before error:14.
    // The board's 80-byte line buffer itself keeps 79 and the terminator.
    std::size_t zeilenlaenge = 80;
};

using Grbl_Achsen = std::array<double, 4>;

class Grbl_Simulator {
public:
    enum class Mitschnitt_Art {
        Zeile,    // a line taken from the receive ring to be answered
        Echtzeit, // a real-time byte
        Antwort,  // a line the board sent
        Hinweis   // something the host cannot see, e.g. bytes thrown away
    };
    using Mitschnitt_Funktion = std::function<void(Mitschnitt_Art, std::string_view)>;

    // Queues the start-up banner (and the lock message when homing is on).
    explicit Grbl_Simulator(Grbl_Sim_Einstellungen einstellungen = {});

    // Bytes from the host.
    void Empfangen(std::string_view bytes);
    // Simulated time passes: lines waiting get parsed, moves run.
    void Zeit_vergeht(double sekunden);
    // Bytes the board has sent since the last call.
    std::string Ausgabe_abholen();

    // Fault injection. Lines are counted from 1 over the whole life of the
    // simulator as they are taken from the ring to be answered (empty and
    // '$' lines included; lines thrown away by a reset or alarm are not).
    // The n-th line is answered error:code and not carried out.
    void Fehler_bei_Zeile(int n, int code);
    // ALARM:code when the n-th line's move starts; a line without a move
    // raises it right after its answer.
    void Alarm_bei_Zeile(int n, int code);
    // At once, as a hard limit would: motion stops where it is, planner and
    // ring are flushed, spindle off, "ALARM:code", state Alarm.
    void Alarm_ausloesen(int code);
    // The n-th line is answered with `text` (e.g. "error:" without a
    // number) and not carried out.
    void Antwort_bei_Zeile(int n, std::string text);
    // Once the n-th line is answered the board freezes: it takes no byte,
    // answers nothing and stands still, the spindle as it was.
    void Verstummen_bei_Zeile(int n);
    void Verstummen() { stumm_ = true; }
    // As Verstummen_bei_Zeile, and the line hangs up (the cable pulled, the
    // board without power): a pty runner closes its master side.
    void Auflegen_bei_Zeile(int n);
    bool Aufgelegt() const { return aufgelegt_; }
    bool Stumm() const { return stumm_; }
    // The n-th line to arrive (counted by its line end as the bytes come,
    // real-time bytes apart) is lost on the way: it never enters the ring.
    void Zeile_verlieren(int n);
    // A setting as $$ lists it, added or changed: $32 laser mode, grblHAL's
    // $376 rotary axes (bit 0 the A axis) or $392 spindle-on delay.
    void Einstellung_setzen(int n, double wert) { werte_[n] = wert; }

    // Every line answered "ok", as sent, without line end.
    const std::vector<std::string>& Angenommene_Zeilen() const { return angenommen_; }
    // Every line sent, status reports and messages included, without line end.
    const std::vector<std::string>& Antworten() const { return antworten_; }
    std::size_t Hoechster_Pufferstand() const { return hoechster_stand_; }
    std::size_t Pufferstand() const { return rx_.size(); }
    // Bytes dropped because the ring was full.
    std::size_t Ueberlaeufe() const { return ueberlaeufe_; }
    std::size_t Freie_Bloecke() const;
    Grbl_Achsen Maschinenposition() const { return mpos_; }
    // Machine position minus the G92 offset.
    Grbl_Achsen Arbeitsposition() const;
    bool Spindel_an() const { return modal_.spindel; }
    // As in the status report: Idle, Run, Hold:0, Hold:1, Jog, Alarm, Home.
    std::string Zustand() const;
    int Vorschub_Override() const { return ov_vorschub_; }
    // Every real-time byte received, in order.
    const std::string& Echtzeitbefehle() const { return echtzeit_; }
    // Lines taken from the ring and answered so far.
    int Zeilen_empfangen() const { return zeilen_; }

    // Observer for a log of the conversation; called inside the calls above.
    void Mitschnitt(Mitschnitt_Funktion f) { mitschnitt_ = std::move(f); }

private:
    enum class Z { Idle, Run, Bremst, Halt, Jog, Alarm, Home };
    struct Modal {
        bool g1 = false;
        bool relativ = false;
        bool zoll = false;
        double vorschub = 0; // mm/min, 0: none set; in inverse time 1/min of the line
        bool inverse_zeit = false; // G93
        double drehzahl = 0;
        bool spindel = false;
    };
    enum class Art { Leer, Gcode, Jog, System };
    struct Satz {
        int fehler = 0;
        Art art = Art::Leer;
        std::string text; // upper case, without spaces and comments
        Modal modal;
        bool spindel_geschaltet = false;
        bool drehzahl_neu = false;
        std::optional<double> verweilen;
        std::optional<Grbl_Achsen> offset;
        std::optional<Grbl_Achsen> ziel;
        double vorschub = 0;
        bool eilgang = false;
        bool programmende = false;
    };
    struct Block {
        Grbl_Achsen start{}, ziel{};
        double laenge = 0, rate = 0, weg = 0;
        bool eilgang = false, jog = false, begonnen = false;
        int zeile = 0;
    };
    struct Aufgeschoben {
        Satz satz;
        std::string roh;
        int nummer = 0;
    };

    void Senden(std::string_view zeile);
    void Hinweis(std::string_view text);
    void Echtzeit(unsigned char c);
    void Statusbericht();
    void Soft_reset();
    void Banner();
    void Hauptschleife();
    Satz Vorbereiten(std::string_view roh) const;
    Satz Gcode_pruefen(std::string_view text) const;
    Satz Jog_pruefen(std::string_view text) const;
    void Ausfuehren(const Satz& s, const std::string& roh, int nummer);
    void Gcode_abschliessen(const Satz& s, const std::string& roh, int nummer);
    void System_ausfuehren(const Satz& s, const std::string& roh, int nummer);
    void Angenommen(const std::string& roh);
    void Zeilenalarm_pruefen(int nummer);
    void Block_planen(const Grbl_Achsen& ziel, double vorschub, bool eilgang, bool jog, int nummer);
    bool Bewegung_laeuft() const;
    double Geschwindigkeit(const Block& b) const; // mm per simulated second
    double Rate(const Block& b) const;            // mm/min as reported
    double Skaliert(double sekunden) const;
    bool Homing_an() const;
    void Zeit_laufen(double sekunden);
    void Halt_beginnen();

    Grbl_Sim_Einstellungen e_;
    Z zustand_ = Z::Idle;
    std::string rx_;
    bool verwerfen_ = false;  // dropping the rest of a line too long for the ring
    bool ueberlang_ = false;  // the next line taken is that line's tail
    std::size_t hoechster_stand_ = 0;
    std::size_t ueberlaeufe_ = 0;
    std::deque<Block> planer_;
    Grbl_Achsen mpos_{}, parser_pos_{}, offset_{};
    Modal modal_;
    int ov_vorschub_ = 100, ov_eilgang_ = 100, ov_spindel_ = 100;
    double brems_rest_ = 0;
    std::optional<double> halt_in_;  // a hold asked for, not yet begun
    bool jog_abbruch_ = false;
    std::optional<double> verweil_rest_;
    double home_dauer_ = 0, home_vergangen_ = 0;
    Grbl_Achsen home_start_{};
    std::optional<Aufgeschoben> aufgeschoben_;
    int wco_zaehler_ = 0;
    std::map<int, double> werte_;
    std::map<int, int> fehler_bei_, alarm_bei_;
    std::map<int, std::string> antwort_bei_;
    std::map<int, bool> verstummen_bei_;  // true: and hang up
    std::vector<int> verlieren_;
    int ankommend_ = 0;     // line ends arrived so far
    bool stumm_ = false;
    bool aufgelegt_ = false;
    std::vector<std::string> angenommen_, antworten_;
    std::string echtzeit_;
    int zeilen_ = 0;
    std::string aus_;
    Mitschnitt_Funktion mitschnitt_;
};
