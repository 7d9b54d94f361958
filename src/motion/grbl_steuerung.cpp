/*
 * Speaks GRBL's line protocol over a serial line. Zeile_senden queues each sent line with its byte
 * count, so Passt can keep the board's receive buffer full without overflowing it, and each "ok"
 * or "error" read later answers the oldest queued line. Abholen cuts the incoming text into lines.
 * Zeile_verarbeiten sorts each line into answers, alarms, start-up greetings, status reports,
 * messages or "$N=V" settings, and keeps the latest report, the work offset, the override and the
 * first fault. Warten_bis runs Abholen until a condition holds or time runs out, and the connect,
 * settings, report and restart waits are built on it.
 */
#include "motion/grbl_steuerung.h"

#include "base/zahlen.h"
#include "platform/grbl_leitung.h"
#include "platform/uhr.h"

#include <algorithm>

namespace {

bool Beginnt_mit(std::string_view text, std::string_view anfang)
{
    // substr clamps its length, so a text shorter than the prefix compares unequal rather than
    // throwing.
    return text.substr(0, anfang.size()) == anfang;
}

// Gives the number after a prefix: "error:20" with "error:" gives 20. A missing prefix or an
// unreadable number gives nullopt, and Zeile_verarbeiten then falls through to its next case.
std::optional<int> Nummer_nach(std::string_view zeile, std::string_view anfang)
{
    if (!Beginnt_mit(zeile, anfang))
        return std::nullopt;
    const auto n = zahl::Streng_Ganzzahl(zeile.substr(anfang.size()));
    if (!n)
        return std::nullopt;
    return *n;
}

// A real-time byte as the log shows it: the printable ones as they are, the
// others by name.
std::string Echtzeit_Name(char befehl)
{
    switch (befehl) {
    case grbl::Zuruecksetzen: return "[Ctrl-X Zurücksetzen]";
    case grbl::Tippen_abbrechen: return "[0x85 Tippfahrt abbrechen]";
    case grbl::Vorschub_100: return "[0x90 Vorschub 100 %]";
    case grbl::Vorschub_plus_10: return "[0x91 Vorschub +10 %]";
    case grbl::Vorschub_minus_10: return "[0x92 Vorschub -10 %]";
    case grbl::Vorschub_plus_1: return "[0x93 Vorschub +1 %]";
    case grbl::Vorschub_minus_1: return "[0x94 Vorschub -1 %]";
    default: break;
    }
    std::string name = "[";
    // Bytes between space and DEL are shown as the character itself. Space, control bytes and high
    // bytes are shown as "0x" and two hex digits; where char is signed, high bytes are negative
    // and fail the first test.
    if (befehl > ' ' && befehl < 0x7f)
        name += befehl;
    else
        name += "0x" + zahl::Hex_Text(static_cast<unsigned char>(befehl), 2);
    name += ']';
    return name;
}

} // namespace

Grbl_Steuerung::Grbl_Steuerung(Grbl_Leitung& leitung, Uhr& uhr)
    : leitung_(leitung), uhr_(uhr), beginn_(uhr.Zeitstempel())
{
}

uint64_t Grbl_Steuerung::Jetzt() const { return uhr_.Zeitstempel(); }

double Grbl_Steuerung::Sekunden() const
{
    return static_cast<double>(Jetzt() - beginn_) / static_cast<double>(uhr_.Frequenz());
}

bool Grbl_Steuerung::Offen() const { return leitung_.Offen(); }

std::string Grbl_Steuerung::Beschreibung() const { return leitung_.Beschreibung(); }

void Grbl_Steuerung::Protokollieren(std::string_view richtung, std::string_view text) const
{
    if (!protokoll_)
        return;
    // Rounds to the nearest millisecond and pads the time to ten characters, so the log's
    // direction column lines up.
    const auto ms = static_cast<uint64_t>(std::max(0.0, Sekunden()) * 1000 + 0.5);
    std::string zeile = zahl::Tausendstel_Text(ms);
    if (zeile.size() < 10)
        zeile.insert(0, 10 - zeile.size(), ' ');
    zeile += ' ';
    zeile += richtung;
    zeile += ' ';
    zeile += text;
    protokoll_(zeile);
}

bool Grbl_Steuerung::Verbinden(std::string& fehler)
{
    if (!leitung_.Offen()) {
        fehler = "Die Schnittstelle ist nicht offen.";
        return false;
    }
    const uint64_t vorher = neustarts_;
    // A greeting within 2.5 s shows a live board. Failing that, one status report within 1 s does
    // too; only when both fail does the connect fail.
    if (!Neustart_abwarten(vorher, 2500) && !Bericht_anfordern(1000)) {
        fehler = "Die Steuerung antwortet nicht (keine Begrüßung \"Grbl ...\" und kein Statusbericht). Ist GRBL "
                 "aufgespielt und stimmt die Baudrate?";
        return false;
    }
    // Unknown settings are read again before a job.
    Einstellungen_lesen(3000);
    // What a board says while it starts up (a boot loader, noise at the
    // wrong speed) is no fault of a job.
    stoerung_.reset();
    return true;
}

bool Grbl_Steuerung::Einstellungen_lesen(int ms)
{
    // "$$" must fit in the buffer; if it does not, all outstanding answers are waited for first.
    // `vorher` is the answer count once everything already queued is answered, so the next answer
    // is the "ok" of "$$", and the setting lines come before that "ok". Reading succeeds only if
    // at least one setting arrived.
    if (!Passt("$$") && !Antworten_abwarten(ms))
        return false;
    einstellungen_.clear();
    const uint64_t vorher = beantwortet_ + unterwegs_.size();
    return Zeile_senden("$$") && Warten_bis(ms, [&] { return beantwortet_ >= vorher + 1; }) &&
           !einstellungen_.empty();
}

bool Grbl_Steuerung::Passt(std::string_view zeile) const
{
    // The line and its newline must fit beside the bytes sent and not yet answered. Were the
    // buffer 128 bytes with 120 unanswered, a 7-character line (8 bytes) would fit and an
    // 8-character line would not.
    return unterwegs_bytes_ + zeile.size() + 1 <= Empfangspuffer;
}

bool Grbl_Steuerung::Zeile_senden(std::string_view zeile)
{
    std::string bytes(zeile);
    bytes += '\n';
    Protokollieren(">", zeile);
    if (!leitung_.Senden(bytes))
        return false;
    // The line is counted only after the send succeeded, so a failed send leaves the buffer
    // accounting unchanged.
    unterwegs_.emplace_back(zeile);
    unterwegs_bytes_ += bytes.size();
    return true;
}

bool Grbl_Steuerung::Echtzeit(char befehl)
{
    Protokollieren(">", Echtzeit_Name(befehl));
    // abfrage_offen_seit_ keeps the time of the oldest unanswered request across later ones, so
    // Bericht_ueberfaellig measures from it; only a report clears it.
    if (befehl == grbl::Statusabfrage) {
        ++abfragen_;
        if (!abfrage_offen_seit_)
            abfrage_offen_seit_ = Jetzt();
    }
    return leitung_.Senden(std::string_view(&befehl, 1));
}

double Grbl_Steuerung::Bericht_ueberfaellig() const
{
    if (!abfrage_offen_seit_)
        return 0;
    return static_cast<double>(uhr_.Zeitstempel() - *abfrage_offen_seit_) / static_cast<double>(uhr_.Frequenz());
}

void Grbl_Steuerung::Abholen(int wartezeit_ms)
{
    // A partial line stays in eingang_ until its newline arrives. Empty lines are dropped, which
    // Zeile_verarbeiten relies on when it reads front().
    eingang_ += leitung_.Empfangen(wartezeit_ms);
    size_t ende;
    while ((ende = eingang_.find('\n')) != std::string::npos) {
        std::string zeile = eingang_.substr(0, ende);
        eingang_.erase(0, ende + 1);
        while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == ' '))
            zeile.pop_back();
        if (!zeile.empty())
            Zeile_verarbeiten(zeile);
    }
}

void Grbl_Steuerung::Beantworten(std::optional<Grbl_Stoerung> stoerung)
{
    if (unterwegs_.empty()) {
        // An answer to nothing of ours, e.g. to a line sent before a reset;
        // one the protocol does not know is a fault all the same.
        if (stoerung && !stoerung->Unverstanden.empty() && !stoerung_)
            stoerung_ = std::move(stoerung);
        return;
    }
    // A fault belongs to the oldest unanswered line. Only the first fault is kept until something
    // resets stoerung_.
    if (stoerung) {
        stoerung->Zeile = unterwegs_.front();
        if (!stoerung_)
            stoerung_ = std::move(stoerung);
    }
    // Removes exactly what Zeile_senden added: the line plus its newline.
    unterwegs_bytes_ -= unterwegs_.front().size() + 1;
    unterwegs_.pop_front();
    ++beantwortet_;
}

void Grbl_Steuerung::Zeile_verarbeiten(std::string_view zeile)
{
    Protokollieren("<", zeile);
    if (zeile == "ok") {
        Beantworten(std::nullopt);
        return;
    }
    // "error:N" must be tried before the bare "error" prefix, or numbered errors would be taken as
    // not understood.
    if (const auto n = Nummer_nach(zeile, "error:")) {
        Beantworten(Grbl_Stoerung{false, *n, {}, {}});
        return;
    }
    if (Beginnt_mit(zeile, "error")) {
        // An answer to the line, but not one that says what happened to it.
        Beantworten(Grbl_Stoerung{false, 0, {}, std::string(zeile)});
        return;
    }
    // An alarm answers no line, so the queue stays as it is.
    if (const auto n = Nummer_nach(zeile, "ALARM:")) {
        if (!stoerung_)
            stoerung_ = Grbl_Stoerung{true, *n, {}, {}};
        return;
    }
    if (Beginnt_mit(zeile, "Grbl ") || Beginnt_mit(zeile, "GrblHAL ")) {
        // The board has started afresh: what was in its buffer is gone, and
        // requests answered before the reset may never be.
        Zuruecksetzen_annehmen();
        ++neustarts_;
        // After a restart the board's override is back at 100 %, and any wait for a report showing
        // it ends.
        override_ = 100;
        override_warten_ = 0;
        return;
    }
    if (const auto b = Grbl_Bericht_lesen(zeile)) {
        bericht_ = *b;
        if (b->WCO)
            wco_ = b->WCO;
        if (b->Ov_Vorschub)
            override_ = *b->Ov_Vorschub;
        // Keeps the largest free planner block count seen.
        if (b->Bf_Bloecke && *b->Bf_Bloecke > planerbloecke_)
            planerbloecke_ = *b->Bf_Bloecke;
        ++berichte_;
        abfrage_offen_seit_.reset();
        return;
    }
    if (Beginnt_mit(zeile, "[MSG:")) {
        // "[MSG:text]" gives "text": five characters are dropped at the front and one at the end.
        meldung_ = zeile.substr(5, zeile.size() - 6);
        return;
    }
    if (zeile.front() == '$') {
        // "$N=V" of "$$"; "$N0=..." of "$N" and the like are the board's too.
        const size_t gleich = zeile.find('=');
        // The digits between "$" and "=" are the setting's number. In "$N0=..." they are "N0",
        // which is no number, so that line is skipped.
        const auto n = gleich == std::string_view::npos ? std::nullopt : zahl::Streng_Ganzzahl(zeile.substr(1, gleich - 1));
        if (n)
            einstellungen_[*n] = zeile.substr(gleich + 1);
        return;
    }
    // The rest of what the protocol knows: messages in brackets ("[GC:...]",
    // "[VER:...]", "[HLP:...]", grblHAL's many more) and the echo of a
    // start-up block (">G54:ok"). Anything else is no answer of a board.
    if (zeile.front() == '[' || zeile.front() == '>')
        return;
    // Anything unknown becomes a fault with its text, unless a fault is already held.
    if (!stoerung_)
        stoerung_ = Grbl_Stoerung{false, 0, {}, std::string(zeile)};
}

bool Grbl_Steuerung::Warten_bis(int ms, const std::function<bool()>& erreicht)
{
    // The deadline is counted in clock ticks. The condition is checked before the deadline or the
    // line, so a condition that already holds returns true at once; after that, answers are read
    // in 5 ms slices.
    const uint64_t ende = Jetzt() + static_cast<uint64_t>(ms) * uhr_.Frequenz() / 1000;
    while (!erreicht()) {
        if (Jetzt() >= ende || !leitung_.Offen())
            return false;
        Abholen(5);
    }
    return true;
}

bool Grbl_Steuerung::Antworten_abwarten(int ms)
{
    return Warten_bis(ms, [this] { return unterwegs_.empty(); });
}

std::optional<Grbl_Bericht> Grbl_Steuerung::Bericht_anfordern(int ms)
{
    const uint64_t vorher = berichte_;
    if (!Echtzeit(grbl::Statusabfrage) || !Warten_bis(ms, [&] { return berichte_ != vorher; }))
        return std::nullopt;
    return bericht_;
}

bool Grbl_Steuerung::Neustart_abwarten(uint64_t neustarts_vorher, int ms)
{
    return Warten_bis(ms, [&] { return neustarts_ != neustarts_vorher; });
}

void Grbl_Steuerung::Zuruecksetzen_annehmen()
{
    unterwegs_.clear();
    unterwegs_bytes_ = 0;
    // Requests lost in the reset are dropped from the count, so the next request is matched by the
    // next report.
    abfragen_ = berichte_;
    abfrage_offen_seit_.reset();
}

std::optional<double> Grbl_Steuerung::Einstellung(int n) const
{
    const auto e = einstellungen_.find(n);
    if (e == einstellungen_.end())
        return std::nullopt;
    return zahl::Streng(e->second);
}

std::optional<Grbl_Achsen> Grbl_Steuerung::Maschinenposition() const
{
    // With only WPos reported, the machine position is WPos plus the work offset: WPos 10 with WCO
    // 5 gives 15. Without a known offset, WPos is returned as it is.
    if (bericht_.MPos)
        return bericht_.MPos;
    if (bericht_.WPos) {
        Grbl_Achsen m = *bericht_.WPos;
        if (wco_)
            for (size_t i = 0; i < m.size(); ++i)
                m[i] += (*wco_)[i];
        return m;
    }
    return std::nullopt;
}

std::optional<Grbl_Achsen> Grbl_Steuerung::Arbeitsposition() const
{
    if (bericht_.WPos)
        return bericht_.WPos;
    if (bericht_.MPos) {
        Grbl_Achsen w = *bericht_.MPos;
        if (wco_)
            for (size_t i = 0; i < w.size(); ++i)
                w[i] -= (*wco_)[i];
        return w;
    }
    return std::nullopt;
}

void Grbl_Steuerung::Vorschub_Override_setzen(int prozent)
{
    // Changes are ignored while a report confirming the last change is still awaited. The step
    // from 100 to 123 sends +10, +10, +1, +1, +1. If a send fails, override_ keeps its old value.
    prozent = std::clamp(prozent, 10, 200);
    if (berichte_ < override_warten_ || override_ == prozent)
        return;
    int rest = prozent - override_;
    while (rest != 0) {
        char befehl;
        if (rest >= 10) {
            befehl = grbl::Vorschub_plus_10;
            rest -= 10;
        } else if (rest <= -10) {
            befehl = grbl::Vorschub_minus_10;
            rest += 10;
        } else if (rest > 0) {
            befehl = grbl::Vorschub_plus_1;
            rest -= 1;
        } else {
            befehl = grbl::Vorschub_minus_1;
            rest += 1;
        }
        if (!Echtzeit(befehl))
            return;
    }
    // Reports leave the override out now and then; until one shows it, it
    // is taken to be where it was sent.
    override_ = prozent;
    // Changes are held off until the report to the next status request has arrived.
    override_warten_ = abfragen_ + 1;
}
