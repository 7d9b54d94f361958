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

namespace {

void Aufruf_zeigen(std::ostream& aus)
{
    aus << "Aufruf: kelvaro-grbl-sim [Optionen]\n"
           "  --zeitfaktor F              Bewegungen F-mal so schnell wie echt (0: sofort, Vorgabe)\n"
           "  --homing                    Referenzfahrt eingeschaltet ($22=1), Start gesperrt\n"
           "  --fehler-bei-zeile N[:CODE] Zeile N mit error:CODE beantworten (Vorgabe 20)\n"
           "  --alarm-bei-zeile N[:CODE]  ALARM:CODE, wenn Zeile N ausgeführt wird (Vorgabe 1)\n"
           "  --protokoll DATEI           Empfangenes und Gesendetes mit Zeit mitschreiben\n";
}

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

int main(int argc, char** argv)
{
    Grbl_Sim_Einstellungen einstellungen;
    std::map<int, int> fehler, alarme;
    std::string protokoll_datei;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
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
            gut = f && *f >= 0;
            if (gut)
                einstellungen.zeitfaktor = *f;
        } else if (a == "--fehler-bei-zeile" || a == "--alarm-bei-zeile") {
            const bool ist_fehler = a == "--fehler-bei-zeile";
            const auto w = wert();
            const auto nc = w ? Zeile_und_Code(*w, ist_fehler ? 20 : 1) : std::nullopt;
            gut = nc.has_value();
            if (gut)
                (ist_fehler ? fehler : alarme)[nc->first] = nc->second;
        } else if (a == "--protokoll") {
            const auto w = wert();
            gut = w && !w->empty();
            if (gut)
                protokoll_datei = *w;
        } else {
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

    const auto beginn = std::chrono::steady_clock::now();
    const auto vorbereiten = [&](Grbl_Simulator& sim) {
        for (const auto& [n, code] : fehler)
            sim.Fehler_bei_Zeile(n, code);
        for (const auto& [n, code] : alarme)
            sim.Alarm_bei_Zeile(n, code);
        if (!protokoll.is_open())
            return;
        sim.Mitschnitt([&protokoll, beginn](Grbl_Simulator::Mitschnitt_Art art, std::string_view text) {
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
            std::ostringstream zeile;
            zeile.imbue(std::locale::classic());
            zeile << std::fixed << std::setprecision(3) << std::setw(10) << t << ' ';
            switch (art) {
            case Grbl_Simulator::Mitschnitt_Art::Zeile: zeile << "> " << text; break;
            case Grbl_Simulator::Mitschnitt_Art::Echtzeit:
                zeile << "! " << Echtzeit_name(static_cast<unsigned char>(text.front()));
                break;
            case Grbl_Simulator::Mitschnitt_Art::Antwort: zeile << "< " << text; break;
            case Grbl_Simulator::Mitschnitt_Art::Hinweis: zeile << "# " << text; break;
            }
            protokoll << zeile.str() << std::endl;
        });
    };

    try {
        Grbl_Pty pty(einstellungen, vorbereiten);
        std::cout << pty.Geraet() << std::endl;
        std::cerr << "GRBL-Simulator bereit an " << pty.Geraet() << " (Strg+C beendet)\n";

        int signal = 0;
        sigwait(&signale, &signal);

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
        std::cerr << "kelvaro-grbl-sim: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
