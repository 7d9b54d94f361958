#pragma once
#include "base/zustand/konfiguration.h"
#include "motion/grbl_steuerung.h"
#include "platform/echtzeituhr.h"
#include "platform/grbl_leitung.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct Kontext;

// Which machine a run drives, for both programs: the parallel port or a GRBL
// board, the board's line, its clock and the controller, and the record told
// about them. Opening the device is the executable's business (it needs the
// serial port module), so it hands in how to open one.
class Grbl_Anschluss {
public:
    using Oeffner = std::function<std::unique_ptr<Grbl_Leitung>(const Maschinenverbindung&, std::string& fehler)>;

    explicit Grbl_Anschluss(Oeffner oeffner) : oeffner_(std::move(oeffner)) {}
    ~Grbl_Anschluss();
    Grbl_Anschluss(const Grbl_Anschluss&) = delete;
    Grbl_Anschluss& operator=(const Grbl_Anschluss&) = delete;

    // The board drives the machine from now on, whether it answers or not:
    // a board that cannot be reached refuses every job rather than letting a
    // cut go to a parallel port nobody uses. False when it did not answer;
    // `fehler` says why, and the status bar says so too. `v` is a copy: the
    // record's own connection is cleared on the way.
    bool Verbinden(Kontext& k, Maschinenverbindung v, std::string& fehler);
    // The parallel port again.
    void Trennen(Kontext& k);

    // At start: the board named on the command line, else, when the command
    // line named no port at all, the one of the machine data; nothing when
    // the parallel port drives. False when a chosen board did not answer;
    // `fehler` says why and `gewaehlt` which board it was.
    bool Beim_Start_verbinden(Kontext& k, const std::optional<Maschinenverbindung>& befehlszeile,
                              bool port_genannt, std::string& fehler, Maschinenverbindung& gewaehlt);
    // The machine data dialog changed the connection: the parallel port again
    // (told its address) or the board now chosen; false when that did not
    // answer.
    bool Verbindung_uebernehmen(Kontext& k, std::string& fehler);
    // A board whose device was missing (not plugged in, or unplugged) is
    // tried again; one that opens but does not answer is left open rather
    // than waited for again and again, and nothing is tried while a job runs.
    void Erneut_versuchen(Kontext& k);

    // Every line sent and every answer, from now on.
    void Protokoll_setzen(std::function<void(const std::string&)> schreiber);
    Grbl_Steuerung* Steuerung() { return steuerung_.get(); }

private:
    Oeffner oeffner_;
    Echtzeituhr uhr_;
    std::unique_ptr<Grbl_Leitung> leitung_;
    std::unique_ptr<Grbl_Steuerung> steuerung_;
    std::function<void(const std::string&)> protokoll_;
};
