#pragma once
#include "app/batch/batch_bedienung.h"
#include "app/programmumgebung.h"
#include "app/spur.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "config/fugenmodell.h"
#include "mainwindow/zeichenprotokoll.h"
#include "platform/simulierte_uhr.h"
#include "platform/simulierter_port.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

struct Batch_Aufruf;

// One run of the program without windows: the shared record, the simulated
// clock and port, and messages on standard error.
struct Sitzung {
    // The configuration folder and the status byte as the call chose them.
    // Draws into `bild` when given, else records what is drawn.
    explicit Sitzung(const Batch_Aufruf& aufruf, Zeichenflaeche* bild = nullptr,
                     Zeichenflaeche* vorschaubild = nullptr);

    Simulierte_Uhr uhr;
    Simulierter_Port port;
    Batch_Bedienung bed{std::cerr, uhr};
    Anzeige anz;
    Zeichenprotokoll protokoll;
    Zeichenprotokoll vorschauprotokoll;
    Programmumgebung umgebung;
    Gemeinsamer_Zustand& z = umgebung.z;
    Kontext& k = umgebung.k;
    Spurdatei spur{uhr.Frequenz()};

    int Ergebnis() const { return bed.fehler_gezeigt ? 1 : 0; }
    // The exit status after a cut: a job refused or ended by a fault failed;
    // one run to its end or stopped as asked is judged by its messages.
    int Auftragsergebnis() const
    {
        const Auftragsende e = z.Bewegung.Letztes_Auftragsende;
        return e == Auftragsende::Gelaufen || e == Auftragsende::Angehalten ? Ergebnis() : 1;
    }
    // A trace that cannot be written is reported before the run.
    bool Spur_oeffnen(const std::string& pfad)
    {
        if (const auto fehler = spur.Oeffnen(pfad)) {
            Fehler_melden(k, *fehler);
            return false;
        }
        return true;
    }
    void Spur_beginnen() { port.Spur_weitergeben(&uhr, &spur); }
    // A write to the trace failed (a full disk, a pipe whose reader quit).
    bool Spur_fehlerhaft() const { return spur.Fehlerhaft(); }
    bool Spur_schliessen()
    {
        port.Spur_weitergeben(nullptr, nullptr);
        if (const auto fehler = spur.Schliessen()) {
            Fehler_melden(k, *fehler);
            return false;
        }
        return true;
    }
    // After the start-up: false, with the reason on standard error, when it
    // showed an error box or put defaults in place of a file it could not
    // read. The machine data are then in doubt, and nothing may be driven,
    // streamed or written with them.
    bool Start_in_Ordnung();
    // "&Öffnen" with the dialog answered by `pfad`; false when no job was read.
    bool Oeffnen(const std::string& pfad);
    // Tells which file a command failed on; the error box said why.
    int Abbruch(const std::string& text)
    {
        bed.Fehlerhinweis(text);
        return 1;
    }
};

class Bildflaeche;

// The drawing surface for an output file ending in ".png" (nothing for any
// other name, which gets the record); false when no graphics can be had,
// which has been said on standard error.
bool Bild_bereitstellen(const std::string& ausgabe, std::unique_ptr<Bildflaeche>& bild);

// The drawing of a command: the picture as a PNG when there is one, else the
// record of what was drawn. The exit status of the command.
int Zeichnung_schreiben(Sitzung& s, const Bildflaeche* bild, const Zeichenprotokoll& protokoll,
                        const std::string& pfad);

// One option of a command with its value: takes the value (none when the
// option ends the call) and says what is wrong with it, or nothing.
struct Befehlsoption {
    const char* name;
    std::function<std::string(const std::string* wert)> lesen;
};
// The command's files in order, its options handed to their readers: the
// usage error (an unknown option, a value refused), or an empty text.
std::string Argumente_lesen(const std::vector<std::string>& rest, std::initializer_list<Befehlsoption> optionen,
                            std::vector<std::string>& dateien);

// The preview window's picture of a command: the screen it is drawn for
// (--screen BxH) and the simulation run after the silent pass (--simulate
// fast|slow, none: the silent pass alone).
struct Vorschauwahl {
    Bedienung::Groesse bildschirm{1920, 1080};
    std::string simulation;
    // The two options, writing into this.
    using Optionen = std::array<Befehlsoption, 2>;
    Optionen Optionen_lesen();
};
// The picture drawn as the window draws it: start-up, `oeffnen` (false: it
// has said why, exit 1), the window's creation and first activation, the
// simulation chosen, and the window closed; written to `ausgabe`.
int Vorschau_zeichnen(const Batch_Aufruf& aufruf, const Vorschauwahl& w, const std::string& ausgabe,
                      const std::function<bool(Sitzung&)>& oeffnen);

// A file the command writes must not be one it reads or this run's backup:
// a trace opened over the job would empty it before it is read, a cut file
// written over a plot file would destroy the drawing. Checked before
// anything is opened for writing: the reason, or an empty text when the
// names lead to different files.
std::string Ziel_kollidiert(const std::string& ziel, std::initializer_list<std::string> eingaben,
                            const std::string& sicherung = {});

// Measured points "V:K,V:K,..." of the command line (";" separates as well,
// as in the kerf file), read as the kerf file reads them.
Messpunktliste Messpunkte_der_Befehlszeile(std::string text);

// The parts of a list option's value between any of the separators ("40,60"
// gives "40" and "60"; an empty text one empty part).
std::vector<std::string> Listenteile(const std::string& text, const char* trenner);

// A usage error: the message and the usage text on standard error, exit 2.
int Aufruffehler(const std::string& text);
// Whether the output file is a picture: its name ends in ".png".
bool Als_PNG(const std::string& pfad);
// "BxH" in whole pixels, each 1 to 32767.
std::optional<Bedienung::Groesse> Groesse_lesen(const std::string& text);
