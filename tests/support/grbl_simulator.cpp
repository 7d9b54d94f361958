/*
 * Simulates a Grbl 1.1 board for tests. Empfangen routes real-time characters straight to Echtzeit
 * and queues other bytes in a receive buffer of limited size. Zeit_vergeht advances simulated
 * time, during which Hauptschleife takes complete lines, Vorbereiten checks them into a Satz, and
 * Ausfuehren answers them, plans motion blocks or defers them. Zeit_laufen moves mpos_ along the
 * planner's front block, or brakes, dwells or homes. Replies accumulate in aus_ until
 * Ausgabe_abholen takes them, and per-line hooks inject errors, alarms, answers, silence, hang-ups
 * or lost lines by line number.
 */
#include "support/grbl_simulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double mm_pro_zoll = 25.4;
constexpr std::string_view banner_text = "Grbl 1.1h ['$' for help]";
constexpr std::string_view sperr_meldung = "[MSG:'$H'|'$X' to unlock]";

// Fixed decimals without the locale (a German one would write commas) and
// without "-0.000" for values that merely round to zero.
std::string Zahl(double v, int stellen)
{
    // Values that would print as zero become 0.0 so no sign remains; e.g. -0.0004 with 3 places is
    // below 0.0005 and prints 0.000.
    if (std::fabs(v) < 0.5 * std::pow(10.0, -stellen))
        v = 0.0;
    // Fixed notation of the largest doubles needs over 300 digits before the point; if to_chars
    // still fails, "0" is returned.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, stellen);
    if (r.ec != std::errc())
        return "0";
    return std::string(buf, r.ptr);
}

std::string Achsen_text(const Grbl_Achsen& a)
{
    std::string t;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i)
            t += ',';
        t += Zahl(a[i], 3);
    }
    return t;
}

// Euclidean distance over all four axes; it gives block lengths and the inverse-time feed.
double Abstand(const Grbl_Achsen& a, const Grbl_Achsen& b)
{
    double q = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        q += (b[i] - a[i]) * (b[i] - a[i]);
    return std::sqrt(q);
}

// The board's number syntax: optional sign, digits with at most one point,
// no exponent.
std::optional<double> Zahl_lesen(std::string_view t, std::size_t& i)
{
    // Scanning uses j; i moves only on success, so a failed parse leaves the caller's position
    // unchanged.
    std::size_t j = i;
    bool negativ = false;
    if (j < t.size() && (t[j] == '-' || t[j] == '+')) {
        negativ = t[j] == '-';
        ++j;
    }
    const std::size_t anfang = j;
    bool ziffer = false, punkt = false;
    for (; j < t.size(); ++j) {
        if (t[j] >= '0' && t[j] <= '9')
            ziffer = true;
        else if (t[j] == '.' && !punkt)
            punkt = true;
        else
            break;
    }
    // A sign or a point without any digit, e.g. "-.", is not a number.
    if (!ziffer)
        return std::nullopt;
    double wert = 0;
    // The sign is handled by hand because from_chars takes no leading '+'; the parse must consume
    // exactly the scanned span.
    const auto r = std::from_chars(t.data() + anfang, t.data() + j, wert, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != t.data() + j)
        return std::nullopt;
    i = j;
    return negativ ? -wert : wert;
}

// What the board keeps of a line: no spaces or control characters, no
// comments, upper case. `zu_lang` when more is left than its line buffer holds.
std::string Bereinigen(std::string_view roh, std::size_t max, bool& zu_lang)
{
    std::string t;
    bool klammer = false;
    for (const char c : roh) {
        // Parenthesised comments are skipped up to the closing ')'; an unclosed one swallows the
        // rest of the line.
        if (klammer) {
            klammer = c != ')';
            continue;
        }
        if (c == '(') {
            klammer = true;
            continue;
        }
        // ';' starts a comment that runs to the end of the line.
        if (c == ';')
            break;
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ')
            continue;
        t += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // Length is judged after cleaning, so spaces and comments don't count against max.
    zu_lang = t.size() > max;
    return t;
}

int Achsindex(char c)
{
    switch (c) {
    case 'X': return 0;
    case 'Y': return 1;
    case 'Z': return 2;
    case 'A': return 3;
    default: return -1;
    }
}

// The words of one line, checked for syntax only.
struct Woerter {
    std::vector<int> g; // G number times ten: G92.1 is 921
    std::vector<int> m;
    std::optional<double> f, s, p;
    std::array<std::optional<double>, 4> achse;
    bool Achsen() const
    {
        return std::any_of(achse.begin(), achse.end(), [](const auto& a) { return a.has_value(); });
    }
};

// Returns 0 or the error number of the first fault. It returns 1 for a non-letter where a word
// starts, 2 for a bad number, 20 for an unknown letter or a non-integral code, 25 for a repeated
// word, and 4 for a negative F, S or P.
int Woerter_lesen(std::string_view t, Woerter& w)
{
    std::size_t i = 0;
    bool n_gesehen = false;
    while (i < t.size()) {
        const char b = t[i++];
        if (b < 'A' || b > 'Z')
            return 1;
        const auto wert = Zahl_lesen(t, i);
        if (!wert)
            return 2;
        // einmal stores a value word and reports 25 if the same letter was already given in this
        // line.
        const auto einmal = [&](std::optional<double>& ziel) {
            if (ziel)
                return 25;
            ziel = *wert;
            return 0;
        };
        int fehler = 0;
        if (b == 'G') {
            // Codes are kept in tenths to allow one decimal. G1.05 gives 10.5, which is not within
            // 1e-6 of an integer, so it is error 20.
            const double zehntel = *wert * 10;
            const long code = std::lround(zehntel);
            if (*wert < 0 || std::fabs(zehntel - static_cast<double>(code)) > 1e-6)
                return 20;
            w.g.push_back(static_cast<int>(code));
        } else if (b == 'M') {
            if (*wert < 0 || std::floor(*wert) != *wert)
                return 20;
            w.m.push_back(static_cast<int>(*wert));
        } else if (b == 'F') {
            fehler = einmal(w.f);
        } else if (b == 'S') {
            fehler = einmal(w.s);
        } else if (b == 'P') {
            fehler = einmal(w.p);
        } else if (b == 'N') {
            // N words are only checked for repetition; their value is discarded.
            if (n_gesehen)
                return 25;
            n_gesehen = true;
        } else if (const int a = Achsindex(b); a >= 0) {
            fehler = einmal(w.achse[static_cast<std::size_t>(a)]);
        } else {
            return 20;
        }
        if (fehler)
            return fehler;
    }
    // Signs are checked after the whole line has parsed, so any error found in the loop takes
    // precedence.
    for (const auto& v : {w.f, w.s, w.p})
        if (v && *v < 0)
            return 4;
    return 0;
}

std::string Fehler_text(int code)
{
    std::string t = "error:";
    t += std::to_string(code);
    return t;
}

// Settings printed by $$, the board's defaults for four axes.
const std::map<int, double>& Grundwerte()
{
    // Keys are setting numbers. Here 110 to 113 limit rapid rates per axis, 25 is the homing rate
    // and 22 enables homing.
    static const std::map<int, double> w = {
        {0, 10},    {1, 25},     {2, 0},      {3, 0},      {4, 0},      {5, 0},      {6, 0},
        {10, 1},    {11, 0.010}, {12, 0.002}, {13, 0},     {20, 0},     {21, 0},     {22, 0},
        {23, 0},    {24, 25},    {25, 500},   {26, 250},   {27, 1},     {30, 1000},  {31, 0},
        {32, 0},    {100, 250},  {101, 250},  {102, 250},  {103, 250},  {110, 500},  {111, 500},
        {112, 500}, {113, 500},  {120, 10},   {121, 10},   {122, 10},   {123, 10},   {130, 200},
        {131, 200}, {132, 200},  {133, 200},
    };
    return w;
}

// Settings below 100 print without decimals, except 11, 12, 24, 25 and 27, and so does 376; writes
// to these are truncated to integers.
bool Ganzzahlige_Einstellung(int n)
{
    return (n < 100 && n != 11 && n != 12 && n != 24 && n != 25 && n != 27) || n == 376;
}

} // namespace

Grbl_Simulator::Grbl_Simulator(Grbl_Sim_Einstellungen einstellungen)
    : e_(einstellungen), werte_(Grundwerte())
{
    // Setting 22 mirrors the homing option, so $$ reports it and Homing_an reads it.
    werte_[22] = e_.homing ? 1 : 0;
    if (e_.begruessung)
        Banner();
    // With homing enabled the board starts locked in Alarm until $H or $X.
    if (Homing_an()) {
        zustand_ = Z::Alarm;
        Senden(sperr_meldung);
    }
}

void Grbl_Simulator::Senden(std::string_view zeile)
{
    // A silenced board emits nothing. aus_ holds the byte stream with CRLF endings, and antworten_
    // keeps each reply line for inspection.
    if (stumm_)
        return;
    aus_ += zeile;
    aus_ += "\r\n";
    antworten_.emplace_back(zeile);
    if (mitschnitt_)
        mitschnitt_(Mitschnitt_Art::Antwort, zeile);
}

void Grbl_Simulator::Hinweis(std::string_view text)
{
    if (mitschnitt_)
        mitschnitt_(Mitschnitt_Art::Hinweis, text);
}

void Grbl_Simulator::Banner()
{
    // The banner is preceded by an empty line that is not recorded in antworten_ or passed to the
    // capture.
    aus_ += "\r\n";
    Senden(banner_text);
}

std::string Grbl_Simulator::Ausgabe_abholen()
{
    return std::exchange(aus_, std::string());
}

bool Grbl_Simulator::Homing_an() const
{
    return werte_.at(22) != 0;
}

std::size_t Grbl_Simulator::Freie_Bloecke() const
{
    // Clamped at zero so the unsigned subtraction cannot wrap.
    return e_.planer_bloecke > planer_.size() ? e_.planer_bloecke - planer_.size() : 0;
}

Grbl_Achsen Grbl_Simulator::Arbeitsposition() const
{
    // Work position is machine position minus offset, e.g. MPos 10 with offset 4 gives 6.
    Grbl_Achsen w = mpos_;
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] -= offset_[i];
    return w;
}

std::string Grbl_Simulator::Zustand() const
{
    switch (zustand_) {
    case Z::Idle: return "Idle";
    case Z::Run: return "Run";
    // Bremst is a hold still decelerating and reports Hold:1; a completed hold reports Hold:0.
    case Z::Bremst: return "Hold:1";
    case Z::Halt: return "Hold:0";
    case Z::Jog: return "Jog";
    case Z::Alarm: return "Alarm";
    case Z::Home: return "Home";
    }
    return "Idle";
}

void Grbl_Simulator::Fehler_bei_Zeile(int n, int code)
{
    // Hooks are keyed by zeilen_'s numbering, where the first line taken from the buffer is 1; a
    // later call for the same line replaces the earlier one.
    fehler_bei_[n] = code;
}

void Grbl_Simulator::Alarm_bei_Zeile(int n, int code)
{
    alarm_bei_[n] = code;
}

void Grbl_Simulator::Antwort_bei_Zeile(int n, std::string text)
{
    antwort_bei_[n] = std::move(text);
}

void Grbl_Simulator::Verstummen_bei_Zeile(int n)
{
    // Silencing and hanging up share one map: false only silences, true also sets aufgelegt_.
    verstummen_bei_[n] = false;
}

void Grbl_Simulator::Auflegen_bei_Zeile(int n)
{
    verstummen_bei_[n] = true;
}

void Grbl_Simulator::Zeile_verlieren(int n)
{
    // Loss is counted by ankommend_, that is by line ends arriving, not by lines processed.
    verlieren_.push_back(n);
}

void Grbl_Simulator::Alarm_ausloesen(int code)
{
    if (!rx_.empty()) {
        std::string t = "Empfangspuffer verworfen: ";
        t += std::to_string(rx_.size());
        t += " Bytes";
        Hinweis(t);
    }
    // An alarm flushes the planner and receive buffer, cancels any hold, jog, dwell or deferred
    // line and stops the spindle. It keeps modal state, offsets and position, and parser_pos_
    // snaps to where the machine stopped.
    zustand_ = Z::Alarm;
    planer_.clear();
    rx_.clear();
    verwerfen_ = ueberlang_ = false;
    brems_rest_ = 0;
    halt_in_.reset();
    jog_abbruch_ = false;
    verweil_rest_.reset();
    aufgeschoben_.reset();
    modal_.spindel = false;
    parser_pos_ = mpos_;
    std::string t = "ALARM:";
    t += std::to_string(code);
    Senden(t);
}

void Grbl_Simulator::Empfangen(std::string_view bytes)
{
    if (stumm_)
        return;
    // One byte is held back, so rx_puffer 128 stores at most 127 characters.
    const std::size_t platz = e_.rx_puffer > 0 ? e_.rx_puffer - 1 : 0;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // These bytes bypass the buffer and act at once, even in the middle of a line.
        if (u == '?' || u == '!' || u == '~' || u == 0x18 || u >= 0x80) {
            echtzeit_ += c;
            if (mitschnitt_)
                mitschnitt_(Mitschnitt_Art::Echtzeit, std::string_view(&c, 1));
            Echtzeit(u);
            continue;
        }
        // A line lost on the way, its end included.
        const bool verloren = std::find(verlieren_.begin(), verlieren_.end(), ankommend_ + 1) != verlieren_.end();
        // The loss check above used ankommend_ + 1 before this increment, so a lost line's own
        // newline is dropped as well.
        if (c == '\n')
            ++ankommend_;
        if (verloren) {
            if (c == '\n')
                Hinweis("Zeile auf dem Weg verloren");
            continue;
        }
        // After an overlong line, bytes up to its newline are discarded. The newline itself is
        // kept, so an empty line completes and Hauptschleife answers it with error 14.
        if (verwerfen_) {
            if (c != '\n')
                continue;
            verwerfen_ = false;
        }
        // Bytes beyond the free space are dropped and counted in ueberlaeufe_; hoechster_stand_
        // records the peak fill.
        if (rx_.size() >= platz) {
            ++ueberlaeufe_;
            continue;
        }
        rx_ += c;
        hoechster_stand_ = std::max(hoechster_stand_, rx_.size());
    }
}

void Grbl_Simulator::Echtzeit(unsigned char c)
{
    // Override steps are clamped to 10..200 percent, e.g. 195 plus 10 gives 200.
    const auto stufe = [](int& ov, int d) { ov = std::clamp(ov + d, 10, 200); };
    switch (c) {
    case '?': Statusbericht(); break;
    case '!':
        // With halt_beginn set, a hold in Run waits that many seconds before Zeit_vergeht starts
        // it; a second '!' keeps the pending delay.
        if (zustand_ == Z::Run && e_.halt_beginn > 0) {
            if (!halt_in_)
                halt_in_ = e_.halt_beginn;
        } else if (zustand_ == Z::Run) {
            Halt_beginnen();
        } else if (zustand_ == Z::Jog && !jog_abbruch_) {
            // A hold ends a jog: the board cancels it instead of holding.
            jog_abbruch_ = true;
            brems_rest_ = e_.halt_verzoegerung;
        } else if (zustand_ == Z::Idle) {
            zustand_ = Z::Halt;
        }
        break;
    case '~':
        // Resume works only from a completed hold; while still braking, '~' is ignored.
        if (zustand_ == Z::Halt)
            zustand_ = planer_.empty() ? Z::Idle : Z::Run;
        break;
    case 0x18: Soft_reset(); break;
    // 0x85 cancels a jog the way '!' does: it brakes for halt_verzoegerung, and then the planner
    // is cleared.
    case 0x85:
        if (zustand_ == Z::Jog && !jog_abbruch_) {
            jog_abbruch_ = true;
            brems_rest_ = e_.halt_verzoegerung;
        }
        break;
    case 0x90: ov_vorschub_ = 100; break;
    case 0x91: stufe(ov_vorschub_, 10); break;
    case 0x92: stufe(ov_vorschub_, -10); break;
    case 0x93: stufe(ov_vorschub_, 1); break;
    case 0x94: stufe(ov_vorschub_, -1); break;
    case 0x95: ov_eilgang_ = 100; break;
    case 0x96: ov_eilgang_ = 50; break;
    case 0x97: ov_eilgang_ = 25; break;
    case 0x99: ov_spindel_ = 100; break;
    case 0x9A: stufe(ov_spindel_, 10); break;
    case 0x9B: stufe(ov_spindel_, -10); break;
    case 0x9C: stufe(ov_spindel_, 1); break;
    case 0x9D: stufe(ov_spindel_, -1); break;
    default: break; // safety door, spindle stop and coolant toggles: not modelled
    }
}

double Grbl_Simulator::Rate(const Block& b) const
{
    // Jog rates ignore overrides; other blocks scale by the rapid or feed override, e.g. 1000
    // mm/min at 50 % gives 500.
    if (b.jog)
        return b.rate;
    return b.rate * (b.eilgang ? ov_eilgang_ : ov_vorschub_) / 100.0;
}

double Grbl_Simulator::Geschwindigkeit(const Block& b) const
{
    // Millimetres per real second: rate over 60, times zeitfaktor; e.g. 600 mm/min with zeitfaktor
    // 2 gives 20.
    return Rate(b) / 60.0 * e_.zeitfaktor;
}

double Grbl_Simulator::Skaliert(double sekunden) const
{
    // Converts a board duration into real seconds; a zeitfaktor of zero or less makes it 0.
    return e_.zeitfaktor > 0 ? sekunden / e_.zeitfaktor : 0.0;
}

bool Grbl_Simulator::Bewegung_laeuft() const
{
    // A jog being cancelled does not count as moving, so its reported rate is 0 and no block is
    // started.
    return (zustand_ == Z::Run || zustand_ == Z::Jog) && !jog_abbruch_ && !planer_.empty();
}

void Grbl_Simulator::Statusbericht()
{
    std::string r = "<";
    r += Zustand();
    r += "|MPos:";
    r += Achsen_text(mpos_);
    r += "|Bf:";
    r += std::to_string(Freie_Bloecke());
    r += ',';
    // Free receive space is reported against the full rx_puffer, though Empfangen stores at most
    // one byte less.
    r += std::to_string(e_.rx_puffer > rx_.size() ? e_.rx_puffer - rx_.size() : 0);
    double rate = 0;
    if (Bewegung_laeuft())
        rate = Rate(planer_.front());
    else if (zustand_ == Z::Home)
        rate = werte_.at(25);
    r += "|FS:";
    r += Zahl(rate, 0);
    r += ',';
    // Spindle speed is scaled by its override and reported only while the spindle is on.
    r += Zahl(modal_.spindel ? modal_.drehzahl * ov_spindel_ / 100.0 : 0.0, 0);
    // WCO appears in the first report and then in every tenth one: reports 1, 11, 21 and so on.
    // Zeroing the counter puts it in the next report.
    if (wco_zaehler_ == 0) {
        r += "|WCO:";
        r += Achsen_text(offset_);
        wco_zaehler_ = 9;
    } else {
        --wco_zaehler_;
    }
    r += "|Ov:";
    r += std::to_string(ov_vorschub_);
    r += ',';
    r += std::to_string(ov_eilgang_);
    r += ',';
    r += std::to_string(ov_spindel_);
    if (modal_.spindel)
        r += "|A:S";
    r += '>';
    Senden(r);
}

void Grbl_Simulator::Soft_reset()
{
    // A reset during motion, braking or homing raises alarm 6 when homing and 3 otherwise. That
    // case, or an existing alarm, leaves the board locked afterwards.
    const bool bewegt = zustand_ == Z::Run || zustand_ == Z::Jog || zustand_ == Z::Bremst || zustand_ == Z::Home;
    const bool gesperrt = bewegt || zustand_ == Z::Alarm;
    const int alarm = zustand_ == Z::Home ? 6 : 3;
    if (!rx_.empty()) {
        std::string t = "Empfangspuffer verworfen: ";
        t += std::to_string(rx_.size());
        t += " Bytes";
        Hinweis(t);
    }
    planer_.clear();
    rx_.clear();
    verwerfen_ = ueberlang_ = false;
    brems_rest_ = 0;
    halt_in_.reset();
    jog_abbruch_ = false;
    verweil_rest_.reset();
    aufgeschoben_.reset();
    // Unlike an alarm, a reset also clears modal state, work offsets and overrides.
    modal_ = Modal{};
    offset_ = {};
    parser_pos_ = mpos_;
    ov_vorschub_ = ov_eilgang_ = ov_spindel_ = 100;
    wco_zaehler_ = 0;
    if (bewegt) {
        std::string t = "ALARM:";
        t += std::to_string(alarm);
        Senden(t);
    }
    Banner();
    // The unlock message follows the banner, matching the power-up order in the constructor.
    if (gesperrt) {
        Senden(sperr_meldung);
        zustand_ = Z::Alarm;
    } else {
        zustand_ = Z::Idle;
    }
}

void Grbl_Simulator::Halt_beginnen()
{
    zustand_ = Z::Bremst;
    brems_rest_ = e_.halt_verzoegerung;
}

void Grbl_Simulator::Zeit_vergeht(double sekunden)
{
    if (stumm_)
        return;
    sekunden = std::max(sekunden, 0.0);
    // Time is split so motion runs exactly up to the hold's start. For example, 0.3 s with 0.1 s
    // pending runs 0.1 s, begins braking, then runs 0.2 s more.
    if (halt_in_) {
        // The board runs on until the hold begins.
        const double bis_halt = std::min(sekunden, *halt_in_);
        const double rest = *halt_in_ - bis_halt;
        halt_in_.reset();
        Zeit_laufen(bis_halt);
        if (rest > 0) {
            halt_in_ = rest;
            return;
        }
        // If motion finished during the delay the board is Idle, and the hold lands directly in
        // Hold:0.
        if (zustand_ == Z::Run)
            Halt_beginnen();
        else if (zustand_ == Z::Idle)
            zustand_ = Z::Halt;
        sekunden -= bis_halt;
    }
    Zeit_laufen(sekunden);
}

// Each pass gives the current activity as much of rest as it needs and returns when time runs out,
// nothing is active or the board falls silent. Hauptschleife runs first on each pass, so lines
// unblocked by a finished block are taken in the same call.
void Grbl_Simulator::Zeit_laufen(double sekunden)
{
    double rest = sekunden;
    for (;;) {
        Hauptschleife();
        if (stumm_)
            return;
        // A block's line alarm fires when the block starts moving, not when it is queued.
        if (Bewegung_laeuft() && !planer_.front().begonnen) {
            planer_.front().begonnen = true;
            if (const auto a = alarm_bei_.find(planer_.front().zeile); a != alarm_bei_.end()) {
                Alarm_ausloesen(a->second);
                continue;
            }
        }
        enum class Taetigkeit { Homing, Bremsen, Verweilen, Bewegung };
        Taetigkeit was = Taetigkeit::Bewegung;
        double bedarf = 0;
        if (zustand_ == Z::Home) {
            was = Taetigkeit::Homing;
            bedarf = home_dauer_ - home_vergangen_;
        } else if (zustand_ == Z::Bremst || jog_abbruch_) {
            was = Taetigkeit::Bremsen;
            bedarf = brems_rest_;
        } else if (verweil_rest_) {
            was = Taetigkeit::Verweilen;
            bedarf = *verweil_rest_;
        } else if (Bewegung_laeuft()) {
            was = Taetigkeit::Bewegung;
            const Block& b = planer_.front();
            // Remaining time on the front block at its current rate; with zeitfaktor 0 it is
            // treated as taking no time.
            bedarf = e_.zeitfaktor > 0 ? (b.laenge - b.weg) / Geschwindigkeit(b) : 0.0;
        } else {
            return;
        }
        // E.g. bedarf 0.4 s with rest 0.25 s: the activity advances 0.25 s, is not finished and
        // the loop returns.
        bedarf = std::max(bedarf, 0.0);
        const bool fertig = bedarf <= rest;
        const double schritt = fertig ? bedarf : rest;
        rest -= schritt;

        switch (was) {
        case Taetigkeit::Homing:
            if (fertig) {
                // Homing ends at machine zero, and only now is the deferred $H line answered.
                mpos_ = parser_pos_ = {};
                zustand_ = Z::Idle;
                auto a = std::move(*aufgeschoben_);
                aufgeschoben_.reset();
                Angenommen(a.roh);
                Zeilenalarm_pruefen(a.nummer);
            } else {
                home_vergangen_ += schritt;
                // Position moves linearly toward zero by the elapsed share, e.g. start 100 reads
                // 50 at half time.
                const double anteil = home_vergangen_ / home_dauer_;
                for (std::size_t i = 0; i < mpos_.size(); ++i)
                    mpos_[i] = home_start_[i] * (1 - anteil);
            }
            break;
        case Taetigkeit::Bremsen:
            brems_rest_ -= schritt;
            if (fertig) {
                // A cancelled jog ends idle, with the remaining blocks dropped and the parser
                // synchronised to where it stopped.
                if (jog_abbruch_) {
                    jog_abbruch_ = false;
                    planer_.clear();
                    parser_pos_ = mpos_;
                    zustand_ = Z::Idle;
                } else {
                    zustand_ = Z::Halt;
                }
            }
            break;
        case Taetigkeit::Verweilen:
            *verweil_rest_ -= schritt;
            if (fertig) {
                verweil_rest_.reset();
                auto a = std::move(*aufgeschoben_);
                aufgeschoben_.reset();
                Gcode_abschliessen(a.satz, a.roh, a.nummer);
                // The line alarm fires now unless the line also queued a block, in which case it
                // waits for that block to start.
                if (planer_.empty() || planer_.back().zeile != a.nummer)
                    Zeilenalarm_pruefen(a.nummer);
            }
            break;
        case Taetigkeit::Bewegung: {
            Block& b = planer_.front();
            if (fertig) {
                // A finished block lands exactly on ziel rather than on the interpolated value.
                mpos_ = b.ziel;
                planer_.pop_front();
                if (planer_.empty())
                    zustand_ = Z::Idle;
            } else {
                // weg is capped at laenge; the position interpolates from start to ziel by its
                // share.
                b.weg = std::min(b.laenge, b.weg + Geschwindigkeit(b) * schritt);
                const double anteil = b.weg / b.laenge;
                for (std::size_t i = 0; i < mpos_.size(); ++i)
                    mpos_[i] = b.start[i] + (b.ziel[i] - b.start[i]) * anteil;
            }
            break;
        }
        }
        if (!fertig)
            return;
    }
}

void Grbl_Simulator::Hauptschleife()
{
    // A line stays in rx_ until it can be executed. This is how a full planner, a dwell or homing
    // stalls the sender.
    while (zustand_ != Z::Home && !verweil_rest_ && !stumm_) {
        const auto ende = rx_.find('\n');
        if (ende == std::string::npos) {
            // A line longer than the ring could never complete; the board
            // would have read it out and flagged it, so do the same.
            if (e_.rx_puffer > 0 && rx_.size() >= e_.rx_puffer - 1 && !rx_.empty()) {
                Hinweis("Zeile länger als der Empfangspuffer, Rest wird verworfen");
                rx_.clear();
                verwerfen_ = ueberlang_ = true;
            }
            return;
        }
        std::string roh;
        // Carriage returns anywhere in the line are dropped, so CRLF endings work.
        for (const char c : std::string_view(rx_).substr(0, ende))
            if (c != '\r')
                roh += c;
        const int nummer = zeilen_ + 1;
        // A scripted answer replaces all processing of that line, including its error, alarm and
        // silence hooks.
        if (const auto a = antwort_bei_.find(nummer); a != antwort_bei_.end()) {
            rx_.erase(0, ende + 1);
            ++zeilen_;
            if (mitschnitt_)
                mitschnitt_(Mitschnitt_Art::Zeile, roh);
            Senden(a->second);
            continue;
        }
        Satz s;
        if (const auto f = fehler_bei_.find(nummer); f != fehler_bei_.end()) {
            s.fehler = f->second;
        } else if (ueberlang_) {
            s.fehler = 14;
        } else {
            s = Vorbereiten(roh);
            if (!s.fehler) {
                // A motion line waits in rx_ while the planner is full; zeilen_ is unchanged, so
                // it keeps its number.
                if (s.ziel && planer_.size() >= e_.planer_bloecke)
                    return;
                // Spindle switching, speed changes with the spindle on, dwells and program end
                // wait until all queued motion has finished.
                const bool synchron = s.spindel_geschaltet || s.verweilen || s.programmende ||
                                      (s.drehzahl_neu && (modal_.spindel || s.modal.spindel));
                if (synchron && !planer_.empty())
                    return;
            }
        }
        // The overlong flag yields error 14 for one line only; the next line parses normally.
        ueberlang_ = false;
        rx_.erase(0, ende + 1);
        ++zeilen_;
        if (mitschnitt_)
            mitschnitt_(Mitschnitt_Art::Zeile, roh);
        Ausfuehren(s, roh, nummer);
        // Lines that queued a block or were deferred get their line alarm later, when the block
        // starts or the deferred work ends.
        const bool geplant = !planer_.empty() && planer_.back().zeile == nummer;
        const bool wartet = aufgeschoben_ && aufgeschoben_->nummer == nummer;
        if (!geplant && !wartet)
            Zeilenalarm_pruefen(nummer);
        // Silence takes effect after the line has been executed and answered, so its reply still
        // goes out.
        if (const auto v = verstummen_bei_.find(nummer); v != verstummen_bei_.end()) {
            Hinweis(v->second ? "Leitung aufgelegt" : "Steuerung verstummt");
            stumm_ = true;
            aufgelegt_ = v->second;
            return;
        }
    }
}

void Grbl_Simulator::Zeilenalarm_pruefen(int nummer)
{
    if (const auto a = alarm_bei_.find(nummer); a != alarm_bei_.end())
        Alarm_ausloesen(a->second);
}

Grbl_Simulator::Satz Grbl_Simulator::Vorbereiten(std::string_view roh) const
{
    Satz s;
    bool zu_lang = false;
    // Checks run in order: length, empty line (no error), system commands, jog state, then the
    // lock before G-code.
    s.text = Bereinigen(roh, e_.zeilenlaenge, zu_lang);
    if (zu_lang) {
        s.fehler = 14;
        return s;
    }
    if (s.text.empty())
        return s;
    if (s.text[0] == '$') {
        if (s.text.starts_with("$J=")) {
            // Jogging is refused with 9 in Alarm and with 8 outside Idle and Jog, so jogs can be
            // queued behind a running jog.
            if (zustand_ == Z::Alarm)
                s.fehler = 9;
            else if (zustand_ != Z::Idle && zustand_ != Z::Jog)
                s.fehler = 8;
            else
                return Jog_pruefen(std::string_view(s.text).substr(3));
            return s;
        }
        s.art = Art::System;
        return s;
    }
    // The board takes no G-code while locked or jogging.
    if (zustand_ == Z::Alarm || zustand_ == Z::Jog) {
        s.fehler = 9;
        return s;
    }
    return Gcode_pruefen(s.text);
}

Grbl_Simulator::Satz Grbl_Simulator::Gcode_pruefen(std::string_view text) const
{
    Satz s;
    s.art = Art::Gcode;
    s.text = text;
    // The Satz carries a copy of the modal state, changed by the line, which Ausfuehren adopts
    // only when no error was found.
    s.modal = modal_;
    Woerter w;
    if ((s.fehler = Woerter_lesen(text, w)))
        return s;

    // Modal groups: a line may name one command of each.
    enum Gruppe { Bewegung, Nichtmodal, Einheiten, Abstand, Vorschubmodus, Sonstige, Halt, Spindel, Anzahl };
    // belegen rejects a second command from the same group with error 21.
    std::array<bool, Anzahl> belegt{};
    const auto belegen = [&](Gruppe g) {
        if (belegt[g])
            return false;
        belegt[g] = true;
        return true;
    };
    bool g92 = false, g92_1 = false, g53 = false, g4 = false, bewegung_genannt = false;
    for (const int g : w.g) {
        Gruppe gruppe = Sonstige;
        switch (g) {
        case 0:
        case 10:
            gruppe = Bewegung;
            // Codes are tenths: 0 is G0, 10 is G1.
            s.modal.g1 = g == 10;
            bewegung_genannt = true;
            break;
        case 40: gruppe = Nichtmodal; g4 = true; break;
        case 530: gruppe = Nichtmodal; g53 = true; break;
        case 920: gruppe = Nichtmodal; g92 = true; break;
        case 921: gruppe = Nichtmodal; g92_1 = true; break;
        case 200:
        case 210:
            gruppe = Einheiten;
            s.modal.zoll = g == 200;
            break;
        case 900:
        case 910:
            gruppe = Abstand;
            s.modal.relativ = g == 910;
            break;
        case 930:
        case 940:
            gruppe = Vorschubmodus;
            // A change of mode leaves no feed in force but the line's own.
            if (s.modal.inverse_zeit != (g == 930))
                s.modal.vorschub = 0;
            s.modal.inverse_zeit = g == 930;
            break;
        case 170: // the only plane and work system there are
        case 540:
            continue;
        default: s.fehler = 20; return s;
        }
        if (!belegen(gruppe)) {
            s.fehler = 21;
            return s;
        }
    }
    for (const int m : w.m) {
        Gruppe gruppe = Halt;
        if (m == 2 || m == 30) {
            s.programmende = true;
        } else if (m == 3 || m == 5) {
            gruppe = Spindel;
            s.modal.spindel = m == 3;
            s.spindel_geschaltet = true;
        } else {
            s.fehler = 20;
            return s;
        }
        if (!belegen(gruppe)) {
            s.fehler = 21;
            return s;
        }
    }

    // Inch mode applies the line's own G20/G21, since the loop above already set it; e.g. G20 X1
    // gives 25.4 mm.
    const double faktor = s.modal.zoll ? mm_pro_zoll : 1.0;
    if (w.f)
        s.modal.vorschub = *w.f * faktor;
    if (w.s) {
        s.modal.drehzahl = *w.s;
        s.drehzahl_neu = true;
    }
    // G4 without P is error 28; P without G4 is error 36.
    if (g4) {
        if (!w.p) {
            s.fehler = 28;
            return s;
        }
        s.verweilen = *w.p;
    } else if (w.p) {
        s.fehler = 36;
        return s;
    }

    // G92 sets offsets so the current position reads the given value, e.g. parser at 30 with G92
    // X10 gives offset 20. Axes not named keep their offset.
    if (g92) {
        // A motion command with G92 and axis words is error 24; G92 without axes is error 26.
        if (bewegung_genannt && w.Achsen()) {
            s.fehler = 24;
            return s;
        }
        if (!w.Achsen()) {
            s.fehler = 26;
            return s;
        }
        Grbl_Achsen o = offset_;
        for (std::size_t i = 0; i < o.size(); ++i)
            if (w.achse[i])
                o[i] = parser_pos_[i] - *w.achse[i] * faktor;
        s.offset = o;
    } else if (w.Achsen()) {
        // G92.1 with axis words clears the offsets before the target is computed, so the move uses
        // zero offsets.
        if (g92_1)
            s.offset = Grbl_Achsen{};
        const Grbl_Achsen& versatz = s.offset ? *s.offset : offset_;
        Grbl_Achsen ziel = parser_pos_;
        for (std::size_t i = 0; i < ziel.size(); ++i) {
            if (!w.achse[i])
                continue;
            const double v = *w.achse[i] * faktor;
            // G53 targets machine coordinates and G91 adds to the parser position; otherwise the
            // offset is added, e.g. X5 with offset 20 goes to machine 25.
            if (g53)
                ziel[i] = v;
            else if (s.modal.relativ)
                ziel[i] += v;
            else
                ziel[i] = v + versatz[i];
        }
        // In inverse time each move names its own F.
        if (s.modal.g1 && (s.modal.vorschub <= 0 || (s.modal.inverse_zeit && !w.f))) {
            s.fehler = 22;
            return s;
        }
        // Rapids carry no feed here; Block_planen derives their rate per axis.
        s.ziel = ziel;
        s.eilgang = !s.modal.g1;
        // In inverse time the move takes 1/F minutes, so the rate is F times the length, e.g. G93
        // F2 over 30 mm gives 60 mm/min.
        s.vorschub = s.modal.inverse_zeit ? s.modal.vorschub * ::Abstand(parser_pos_, ziel) : s.modal.vorschub;
    } else if (g92_1) {
        s.offset = Grbl_Achsen{};
    }
    return s;
}

Grbl_Simulator::Satz Grbl_Simulator::Jog_pruefen(std::string_view text) const
{
    Satz s;
    s.art = Art::Jog;
    s.modal = modal_;
    Woerter w;
    if ((s.fehler = Woerter_lesen(text, w)))
        return s;
    // A jog carries its own distance mode and units; the modal state stays.
    bool zoll = modal_.zoll, relativ = modal_.relativ, g53 = false;
    // A jog line allows only G20/G21, G90/G91 and G53; any other G code is error 16.
    for (const int g : w.g) {
        switch (g) {
        case 200: zoll = true; break;
        case 210: zoll = false; break;
        case 900: relativ = false; break;
        case 910: relativ = true; break;
        case 530: g53 = true; break;
        default: s.fehler = 16; return s;
        }
    }
    if (!w.m.empty() || w.s || w.p) {
        s.fehler = 16;
        return s;
    }
    // A jog needs a positive F (else error 22) and at least one axis (else error 16).
    if (!w.f || *w.f <= 0) {
        s.fehler = 22;
        return s;
    }
    if (!w.Achsen()) {
        s.fehler = 16;
        return s;
    }
    const double faktor = zoll ? mm_pro_zoll : 1.0;
    Grbl_Achsen ziel = parser_pos_;
    for (std::size_t i = 0; i < ziel.size(); ++i) {
        if (!w.achse[i])
            continue;
        const double v = *w.achse[i] * faktor;
        ziel[i] = g53 ? v : relativ ? ziel[i] + v : v + offset_[i];
    }
    s.ziel = ziel;
    // Feed is converted to mm/min; Rate later ignores overrides for jog blocks.
    s.vorschub = *w.f * faktor;
    return s;
}

void Grbl_Simulator::Angenommen(const std::string& roh)
{
    Senden("ok");
    // angenommen_ records the raw text of each line answered with ok.
    angenommen_.push_back(roh);
}

void Grbl_Simulator::Ausfuehren(const Satz& s, const std::string& roh, int nummer)
{
    if (s.fehler) {
        Senden(Fehler_text(s.fehler));
        return;
    }
    switch (s.art) {
    case Art::Leer: Angenommen(roh); return;
    case Art::System: System_ausfuehren(s, roh, nummer); return;
    case Art::Jog:
        // A jog is planned as a non-rapid block marked jog; an idle board switches to Jog.
        Block_planen(*s.ziel, s.vorschub, false, true, nummer);
        Angenommen(roh);
        return;
    case Art::Gcode:
        // Modal state and offsets take effect when the line is accepted, even before a dwell ends;
        // the WCO counter is zeroed so the next report shows the new offset.
        modal_ = s.modal;
        if (s.offset) {
            offset_ = *s.offset;
            wco_zaehler_ = 0;
        }
        if (s.verweilen) {
            // The dwell defers the ok, any move and the program end until verweil_rest_ runs out
            // in Zeit_laufen.
            verweil_rest_ = Skaliert(*s.verweilen);
            aufgeschoben_ = Aufgeschoben{s, roh, nummer};
            return;
        }
        Gcode_abschliessen(s, roh, nummer);
        return;
    }
}

void Grbl_Simulator::Gcode_abschliessen(const Satz& s, const std::string& roh, int nummer)
{
    if (s.ziel)
        Block_planen(*s.ziel, s.vorschub, s.eilgang, false, nummer);
    if (s.programmende) {
        // Program end resets motion mode, distance mode, feed mode, spindle and overrides, but not
        // units, feed, speed or offsets.
        modal_.g1 = true;
        modal_.relativ = false;
        modal_.inverse_zeit = false;
        modal_.spindel = false;
        ov_vorschub_ = ov_eilgang_ = ov_spindel_ = 100;
        Senden("[MSG:Pgm End]");
    }
    Angenommen(roh);
}

void Grbl_Simulator::Block_planen(const Grbl_Achsen& ziel, double vorschub, bool eilgang, bool jog, int nummer)
{
    Block b;
    // Blocks chain from parser_pos_, which runs ahead of mpos_ by all queued moves.
    b.start = parser_pos_;
    b.ziel = ziel;
    b.laenge = Abstand(b.start, b.ziel);
    // parser_pos_ advances even when a zero-length move is dropped below.
    parser_pos_ = ziel;
    // The board drops moves too short for a single step.
    if (b.laenge < 1e-6)
        return;
    if (eilgang) {
        // As fast as the slowest axis involved allows.
        b.rate = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < ziel.size(); ++i) {
            const double d = std::fabs(b.ziel[i] - b.start[i]);
            if (d > 0)
                b.rate = std::min(b.rate, werte_.at(110 + static_cast<int>(i)) * b.laenge / d);
        }
    } else {
        b.rate = vorschub;
    }
    b.eilgang = eilgang;
    b.jog = jog;
    b.zeile = nummer;
    planer_.push_back(b);
    // Only an idle board starts moving on its own; in Hold the block waits for '~'.
    if (zustand_ == Z::Idle)
        zustand_ = jog ? Z::Jog : Z::Run;
}

void Grbl_Simulator::System_ausfuehren(const Satz& s, const std::string& roh, int nummer)
{
    const std::string& t = s.text;
    const bool ruhig = zustand_ == Z::Idle || zustand_ == Z::Alarm;
    if (t == "$") {
        Senden("[HLP:$$ $# $G $I $N $x=val $Nx=line $J=line $SLP $C $X $H ~ ! ? ctrl-x]");
    } else if (t == "$$") {
        // Printing takes too long for a running cycle.
        if (zustand_ == Z::Run || zustand_ == Z::Bremst || zustand_ == Z::Halt)
            return Senden(Fehler_text(8));
        for (const auto& [n, v] : werte_) {
            std::string z = "$";
            z += std::to_string(n);
            z += '=';
            z += Zahl(v, Ganzzahlige_Einstellung(n) ? 0 : 3);
            Senden(z);
        }
    } else if (t == "$G") {
        const bool zoll = modal_.zoll;
        std::string z = "[GC:";
        z += modal_.g1 ? "G1" : "G0";
        z += " G54 G17 ";
        z += zoll ? "G20" : "G21";
        z += modal_.relativ ? " G91" : " G90";
        z += modal_.inverse_zeit ? " G93 " : " G94 ";
        z += modal_.spindel ? "M3" : "M5";
        z += " M9 T0 F";
        // In G20 mode F is shown back in inches per minute with one decimal.
        z += Zahl(zoll ? modal_.vorschub / mm_pro_zoll : modal_.vorschub, zoll ? 1 : 0);
        z += " S";
        z += Zahl(modal_.drehzahl, 0);
        z += ']';
        Senden(z);
    } else if (t == "$I") {
        if (!ruhig)
            return Senden(Fehler_text(8));
        Senden("[VER:1.1h.20190825:]");
        std::string z = "[OPT:V,";
        z += std::to_string(e_.planer_bloecke);
        z += ',';
        z += std::to_string(e_.rx_puffer);
        z += ']';
        Senden(z);
    } else if (t == "$X") {
        // Outside Alarm, $X is only acknowledged.
        if (zustand_ == Z::Alarm) {
            Senden("[MSG:Caution: Unlocked]");
            zustand_ = Z::Idle;
            parser_pos_ = mpos_;
        }
    } else if (t == "$H") {
        if (!Homing_an())
            return Senden(Fehler_text(5));
        if (!ruhig)
            return Senden(Fehler_text(8));
        // The ok is deferred until Zeit_laufen finishes homing. The duration comes from the
        // largest axis distance from zero at the $25 rate: e.g. 100 mm at 250 mm/min takes 24 s,
        // divided by zeitfaktor.
        zustand_ = Z::Home;
        home_start_ = mpos_;
        home_vergangen_ = 0;
        double weg = 0;
        for (const double p : mpos_)
            weg = std::max(weg, std::fabs(p));
        home_dauer_ = Skaliert(weg / werte_.at(25) * 60.0);
        aufgeschoben_ = Aufgeschoben{s, roh, nummer};
        return;
    } else {
        // $n=value writes a setting; everything else the board knows
        // ($#, $C, $N, $SLP, $RST) is not modelled.
        std::size_t i = 1;
        int n = 0;
        bool ziffer = false;
        // Parsing stops once n reaches 10000, so longer numbers end in error 3 instead of
        // overflowing.
        while (i < t.size() && t[i] >= '0' && t[i] <= '9' && n < 10000) {
            n = n * 10 + (t[i++] - '0');
            ziffer = true;
        }
        if (!ziffer || i >= t.size() || t[i] != '=')
            return Senden(Fehler_text(3));
        ++i;
        const auto wert = Zahl_lesen(t, i);
        if (!wert || i != t.size())
            return Senden(Fehler_text(2));
        if (!ruhig)
            return Senden(Fehler_text(8));
        // The order of checks decides which error wins: syntax (3 or 2), then state (8), then sign
        // (4), then an unknown setting (3).
        if (*wert < 0)
            return Senden(Fehler_text(4));
        const auto w = werte_.find(n);
        if (w == werte_.end())
            return Senden(Fehler_text(3));
        // Integer settings are truncated, e.g. $22=1.7 stores 1.
        w->second = Ganzzahlige_Einstellung(n) ? std::trunc(*wert) : *wert;
    }
    Angenommen(roh);
}
