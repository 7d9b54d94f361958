/*
 * Reads, writes and parses the machine connection. Verbindung_lesen fills the configuration's
 * Maschinenverbindung from its settings file, Verbindung_schreiben writes it back, and
 * Grbl_Wahl_lesen builds one from a command-line port choice. The device and baud checks are
 * shared by the file and the command line, so both accept the same values.
 */
#include "config/verbindung_datei.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/einstellungsdatei.h"

// Nothing slower than 1200 baud drives a machine.
std::optional<int> Grbl_Baudrate_lesen(std::string_view text)
{
    const auto wert = zahl::Streng(text);
    // The whole-number test comes after the range test, so the cast to int only ever sees values
    // up to 4000000: "9600" passes, while "9600.5" and "600" do not.
    if (!wert || *wert < 1200 || *wert > 4000000 || *wert != static_cast<double>(static_cast<int>(*wert)))
        return std::nullopt;
    return static_cast<int>(*wert);
}

bool Grbl_Geraet_brauchbar(std::string_view geraet)
{
    if (geraet.size() < 2 || geraet.front() != '/')
        return false;
    for (char c : geraet)
        if (static_cast<unsigned char>(c) < ' ' || c == ',')
            return false;
    return true;
}

void Verbindung_lesen(Kontext& k)
{
    Maschinenverbindung& v = k.z.Konfig.Verbindung;
    // Reset first, so any name missing from the file keeps its default.
    v = Maschinenverbindung{};
    const std::string pfad = Einstellungsdatei_pfad(k, Verbindung_Datei);
    const bool gelesen = Einstellungsdatei_lesen(k, pfad, [&](std::string_view name, std::string_view wert) {
        const auto unbrauchbar = [&] { Einstellung_unbrauchbar(k, pfad, name, "nicht brauchbar"); };
        if (name == "Anschluss") {
            if (wert == "GRBL")
                v.Grbl = true;
            else if (wert == "Parallelport")
                v.Grbl = false;
            else
                unbrauchbar();
        } else if (name == "Geraet") {
            if (Grbl_Geraet_brauchbar(wert))
                v.Geraet = wert;
            else
                unbrauchbar();
        } else if (name == "Baud") {
            if (const auto baud = Grbl_Baudrate_lesen(wert))
                v.Baud = *baud;
            else
                unbrauchbar();
        }
        // Returning true goes on to the next line; an unusable value is only reported, and its
        // field keeps its earlier value.
        return true;
    });
    // Shown already; the defaults stand in for the whole file.
    if (!gelesen)
        k.z.Konfig.Durch_Vorgaben_ersetzt(Verbindung_Datei);
}

void Verbindung_schreiben(Kontext& k)
{
    const Maschinenverbindung& v = k.z.Konfig.Verbindung;
    std::string text = "; Maschinenanschluss: Parallelport oder GRBL (serielle Schnittstelle)\r\n";
    text += "Anschluss=";
    text += v.Grbl ? "GRBL" : "Parallelport";
    text += "\r\nGeraet=";
    text += v.Geraet;
    text += "\r\nBaud=";
    text += zahl::Ganzzahl_Text(v.Baud);
    text += "\r\n";
    // The last argument says whether every field still equals its default.
    Einstellungsdatei_schreiben(k, Einstellungsdatei_pfad(k, Verbindung_Datei), text, v == Maschinenverbindung{});
}

std::optional<Maschinenverbindung> Grbl_Wahl_lesen(std::string_view wahl, std::string& fehler)
{
    constexpr std::string_view vorsatz = "grbl:";
    if (wahl.substr(0, vorsatz.size()) != vorsatz)
        return std::nullopt;
    wahl.remove_prefix(vorsatz.size());
    Maschinenverbindung v;
    v.Grbl = true;
    const size_t komma = wahl.find(',');
    // Without a comma, find gives npos and substr takes the rest: "grbl:/dev/ttyUSB0,57600" gives
    // the device "/dev/ttyUSB0" and 57600 baud, while "grbl:/dev/ttyUSB0" keeps the default baud.
    v.Geraet = wahl.substr(0, komma);
    if (!Grbl_Geraet_brauchbar(v.Geraet)) {
        fehler = "grbl: verlangt den Pfad der seriellen Schnittstelle, z. B. grbl:/dev/ttyUSB0";
        return std::nullopt;
    }
    if (komma != std::string_view::npos) {
        const auto baud = Grbl_Baudrate_lesen(wahl.substr(komma + 1));
        if (!baud) {
            fehler = "grbl:GERÄT,BAUD verlangt eine ganze Baudrate von 1200 bis 4000000";
            return std::nullopt;
        }
        v.Baud = *baud;
    }
    return v;
}

std::string Verbindung_Text(const Maschinenverbindung& v)
{
    std::string text = v.Geraet;
    text += ", ";
    text += zahl::Ganzzahl_Text(v.Baud);
    text += " Baud";
    return text;
}
