// kelvaro-grbl-sim: a simulated GRBL board on a pseudo-terminal, for trying
// the program's streaming by hand. Prints the device to open as its first
// line and runs until Ctrl+C or SIGTERM.
#include "support/grbl_pty.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Shown on stdout for the help options, and on stderr after a bad option.
void Aufruf_zeigen(std::ostream& aus)
{
    aus << "Aufruf: kelvaro-grbl-sim [Optionen]\n"
           "  --zeitfaktor F              Bewegungen F-mal so schnell wie echt (0: sofort, Vorgabe)\n"
           "  --homing                    Referenzfahrt eingeschaltet ($22=1), Start gesperrt\n"
           "  --fehler-bei-zeile N[:CODE] Zeile N mit error:CODE beantworten (Vorgabe 20)\n"
           "  --alarm-bei-zeile N[:CODE]  ALARM:CODE, wenn Zeile N ausgeführt wird (Vorgabe 1)\n"
           "  --antwort-bei-zeile N:TEXT  Zeile N mit TEXT beantworten (z. B. \"error:\") und nicht ausführen\n"
           "  --verstummen-bei-zeile N    nach Zeile N nichts mehr annehmen, beantworten oder bewegen\n"
           "  --auflegen-bei-zeile N      nach Zeile N auflegen (die Leitung reißt ab wie ein gezogenes Kabel)\n"
           "  --zeile-verlieren N         die N-te ankommende Zeile geht auf dem Weg verloren\n"
           "  --planer N                  Blöcke im Planer (Vorgabe 15; grblHAL 100)\n"
           "  --puffer N                  Bytes im Empfangspuffer (Vorgabe 128; grblHAL 1024)\n"
           "  --ohne-begruessung          keine Begrüßung beim Öffnen (wie grblHAL)\n"
           "  --einstellung N=WERT        Einstellung $N, z. B. 32=1, 376=1, 392=2.5\n"
           "  --halt-beginn S             nach \"!\" noch S Sekunden Run melden und fahren\n"
           "  --halt-verzoegerung S       S Sekunden bremsen (Hold:1), Vorgabe 0.05\n"
           "  --protokoll DATEI           Empfangenes und Gesendetes mit Zeit mitschreiben\n";
}

// Parses the whole view as a T. A range error or any leftover character yields nullopt, so "12x"
// or an empty text give none.
template <class T>
std::optional<T> Zahl(std::string_view t)
{
    T wert{};
    const auto r = std::from_chars(t.data(), t.data() + t.size(), wert);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size())
        return std::nullopt;
    return wert;
}

// "N" or "N:CODE".
std::optional<std::pair<int, int>> Zeile_und_Code(std::string_view t, int vorgabe)
{
    const auto doppelpunkt = t.find(':');
    const auto n = Zahl<int>(t.substr(0, doppelpunkt));
    if (!n || *n < 1)
        return std::nullopt;
    if (doppelpunkt == std::string_view::npos)
        return std::pair{*n, vorgabe};
    const auto code = Zahl<int>(t.substr(doppelpunkt + 1));
    if (!code || *code < 0)
        return std::nullopt;
    return std::pair{*n, *code};
}

// Gives a readable label for a realtime byte in the log. Unknown bytes fall back to their hex
// form, for example 0x87 becomes "0x87".
std::string Echtzeit_name(unsigned char c)
{
    static const std::map<unsigned char, const char*> namen = {
        {'?', "? (Statusabfrage)"},          {'!', "! (Vorschub halten)"},
        {'~', "~ (Fortsetzen)"},             {0x18, "0x18 (Soft-Reset)"},
        {0x85, "0x85 (Joggen abbrechen)"},   {0x90, "0x90 (Vorschub 100 %)"},
        {0x91, "0x91 (Vorschub +10 %)"},     {0x92, "0x92 (Vorschub -10 %)"},
        {0x93, "0x93 (Vorschub +1 %)"},      {0x94, "0x94 (Vorschub -1 %)"},
    };
    if (const auto n = namen.find(c); n != namen.end())
        return n->second;
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", c);
    return text;
}

} // namespace

// Parses the options into settings and per-line fault tables and opens the optional log. It then
// blocks SIGINT and SIGTERM, starts the simulator on a pseudo-terminal and prints its device. When
// a signal arrives, it reports the simulator's final state on stderr. The exit status is 0 on a
// normal end, 2 for a bad option, and 1 for a log or startup failure.
int main(int argc, char** argv)
{
    Grbl_Sim_Einstellungen einstellungen;
    // These are keyed by line number, so repeating an option for the same line keeps only the last
    // code.
    std::map<int, int> fehler, alarme;
    std::map<int, std::string> antworten;
    std::map<int, double> werte;
    // These may repeat, and every given line is passed on, duplicates included.
    std::vector<int> verstummen, auflegen, verlieren;
    std::string protokoll_datei;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as the option's value by advancing i. At the end of argv it
        // returns nullopt, which makes the option invalid.
        const auto wert = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string_view(argv[++i]);
        };
        bool gut = true;
        if (a == "--hilfe" || a == "-h" || a == "--help") {
            Aufruf_zeigen(std::cout);
            return 0;
        } else if (a == "--homing") {
            einstellungen.homing = true;
        } else if (a == "--zeitfaktor") {
            const auto w = wert();
            const auto f = w ? Zahl<double>(*w) : std::nullopt;
            // Zero is allowed; the help text calls it immediate motion.
            gut = f && *f >= 0;
            if (gut)
                einstellungen.zeitfaktor = *f;
        } else if (a == "--fehler-bei-zeile" || a == "--alarm-bei-zeile") {
            const bool ist_fehler = a == "--fehler-bei-zeile";
            const auto w = wert();
            // When no code is given, errors default to 20 and alarms to 1.
            const auto nc = w ? Zeile_und_Code(*w, ist_fehler ? 20 : 1) : std::nullopt;
            gut = nc.has_value();
            if (gut)
                (ist_fehler ? fehler : alarme)[nc->first] = nc->second;
        } else if (a == "--antwort-bei-zeile") {
            const auto w = wert();
            const auto doppelpunkt = w ? w->find(':') : std::string_view::npos;
            const auto n = doppelpunkt == std::string_view::npos ? std::nullopt : Zahl<int>(w->substr(0, doppelpunkt));
            gut = n && *n >= 1;
            if (gut)
                antworten[*n] = std::string(w->substr(doppelpunkt + 1));
        } else if (a == "--verstummen-bei-zeile" || a == "--auflegen-bei-zeile" || a == "--zeile-verlieren") {
            const auto w = wert();
            const auto n = w ? Zahl<int>(*w) : std::nullopt;
            gut = n && *n >= 1;
            if (gut)
                (a == "--zeile-verlieren" ? verlieren : a == "--auflegen-bei-zeile" ? auflegen : verstummen).push_back(*n);
        } else if (a == "--planer" || a == "--puffer") {
            const auto w = wert();
            const auto n = w ? Zahl<std::size_t>(*w) : std::nullopt;
            // Values below 2 are rejected for both sizes.
            gut = n && *n >= 2;
            if (gut)
                (a == "--planer" ? einstellungen.planer_bloecke : einstellungen.rx_puffer) = *n;
        } else if (a == "--ohne-begruessung") {
            einstellungen.begruessung = false;
        } else if (a == "--einstellung") {
            const auto w = wert();
            const auto gleich = w ? w->find('=') : std::string_view::npos;
            const auto n = gleich == std::string_view::npos ? std::nullopt : Zahl<int>(w->substr(0, gleich));
            const auto v = gleich == std::string_view::npos ? std::nullopt : Zahl<double>(w->substr(gleich + 1));
            // Number and value must both parse completely and be non-negative; "392=2.5" stores
            // 2.5 under 392.
            gut = n && v && *n >= 0 && *v >= 0;
            if (gut)
                werte[*n] = *v;
        } else if (a == "--halt-beginn" || a == "--halt-verzoegerung") {
            const auto w = wert();
            const auto f = w ? Zahl<double>(*w) : std::nullopt;
            gut = f && *f >= 0;
            if (gut)
                (a == "--halt-beginn" ? einstellungen.halt_beginn : einstellungen.halt_verzoegerung) = *f;
        } else if (a == "--protokoll") {
            const auto w = wert();
            gut = w && !w->empty();
            if (gut)
                protokoll_datei = *w;
        } else {
            // Unknown options and stray positional arguments are both errors.
            gut = false;
        }
        if (!gut) {
            std::cerr << "kelvaro-grbl-sim: unverständliche Angabe bei „" << a << "“\n";
            Aufruf_zeigen(std::cerr);
            return 2;
        }
    }

    std::ofstream protokoll;
    if (!protokoll_datei.empty()) {
        // The log opens before the simulator starts, so a bad path ends the program early with
        // status 1.
        protokoll.open(protokoll_datei);
        if (!protokoll) {
            std::cerr << "kelvaro-grbl-sim: Protokolldatei „" << protokoll_datei
                      << "“ lässt sich nicht anlegen\n";
            return 1;
        }
    }

    // The signals are taken by sigwait below; blocked before the runner's
    // thread starts, so that thread inherits the mask and never gets them.
    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGINT);
    sigaddset(&signale, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signale, nullptr);

    // Log timestamps count seconds from this point.
    const auto beginn = std::chrono::steady_clock::now();
    // Applies every collected fault, answer and setting to a simulator; it is handed to Grbl_Pty's
    // constructor.
    const auto vorbereiten = [&](Grbl_Simulator& sim) {
        for (const auto& [n, code] : fehler)
            sim.Fehler_bei_Zeile(n, code);
        for (const auto& [n, code] : alarme)
            sim.Alarm_bei_Zeile(n, code);
        for (const auto& [n, text] : antworten)
            sim.Antwort_bei_Zeile(n, text);
        for (const auto& [n, v] : werte)
            sim.Einstellung_setzen(n, v);
        for (const int n : verstummen)
            sim.Verstummen_bei_Zeile(n);
        for (const int n : auflegen)
            sim.Auflegen_bei_Zeile(n);
        for (const int n : verlieren)
            sim.Zeile_verlieren(n);
        // Without a log, no recording callback is installed.
        if (!protokoll.is_open())
            return;
        sim.Mitschnitt([&protokoll, beginn](Grbl_Simulator::Mitschnitt_Art art, std::string_view text) {
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
            std::ostringstream zeile;
            // The classic locale keeps the decimal point a dot whatever the environment's locale
            // is.
            zeile.imbue(std::locale::classic());
            // Each log line starts with the seconds, three decimals wide in a field of 10. A
            // marker follows: > for a received line, ! for a realtime byte, < for a reply and #
            // for a note.
            zeile << std::fixed << std::setprecision(3) << std::setw(10) << t << ' ';
            switch (art) {
            case Grbl_Simulator::Mitschnitt_Art::Zeile: zeile << "> " << text; break;
            case Grbl_Simulator::Mitschnitt_Art::Echtzeit:
                // Realtime entries use only the first character of text.
                zeile << "! " << Echtzeit_name(static_cast<unsigned char>(text.front()));
                break;
            case Grbl_Simulator::Mitschnitt_Art::Antwort: zeile << "< " << text; break;
            case Grbl_Simulator::Mitschnitt_Art::Hinweis: zeile << "# " << text; break;
            }
            // std::endl flushes each line, so the log can be read while the simulator runs.
            protokoll << zeile.str() << std::endl;
        });
    };

    try {
        Grbl_Pty pty(einstellungen, vorbereiten);
        // The device path goes alone to stdout as the first line so a script can read it, while
        // the human notice goes to stderr.
        std::cout << pty.Geraet() << std::endl;
        std::cerr << "GRBL-Simulator bereit an " << pty.Geraet() << " (Strg+C beendet)\n";

        int signal = 0;
        // Waits here until SIGINT or SIGTERM arrives; the mask set above keeps them pending
        // instead of ending the process.
        sigwait(&signale, &signal);

        // Reads the final counters and position through Mit, which hands over the simulator; p is
        // printed from indices 0 to 3 as X, Y, Z and A.
        pty.Mit([](Grbl_Simulator& sim) {
            const auto p = sim.Maschinenposition();
            std::ostringstream z;
            z.imbue(std::locale::classic());
            z << std::fixed << std::setprecision(3);
            z << "Angenommene Zeilen:   " << sim.Angenommene_Zeilen().size() << '\n'
              << "Höchster Pufferstand: " << sim.Hoechster_Pufferstand() << " Bytes\n"
              << "Überläufe:            " << sim.Ueberlaeufe() << " Bytes\n"
              << "Maschinenposition:    X " << p[0] << "  Y " << p[1] << "  Z " << p[2] << "  A " << p[3] << '\n'
              << "Spindel:              " << (sim.Spindel_an() ? "an" : "aus") << '\n'
              << "Zustand:              " << sim.Zustand() << '\n';
            std::cerr << z.str();
        });
    } catch (const std::exception& e) {
        // A failure to start the pseudo-terminal or simulator ends the program with status 1.
        std::cerr << "kelvaro-grbl-sim: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
