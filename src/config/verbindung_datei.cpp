#include "config/verbindung_datei.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/eintragsleser.h"

#include <filesystem>

namespace {

constexpr size_t Groesste_Datei = 64u << 10;

std::string Pfad(const Kontext& k)
{
    std::string pfad = k.z.Konfig.Verzeichnis;
    pfad += '/';
    pfad += Verbindung_Datei;
    return pfad;
}

} // namespace

// Nothing slower than 1200 baud drives a machine.
std::optional<int> Grbl_Baudrate_lesen(std::string_view text)
{
    const auto wert = zahl::Streng(text);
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

namespace {

void Unbrauchbar(Kontext& k, const std::string& pfad, std::string_view name)
{
    std::string text = "In ";
    text += pfad;
    text += " ist ";
    text += name;
    text += " nicht brauchbar; es gilt der Vorgabewert.";
    k.bed.Fehlerhinweis(text);
}

} // namespace

void Verbindung_lesen(Kontext& k)
{
    Maschinenverbindung& v = k.z.Konfig.Verbindung;
    v = Maschinenverbindung{};
    const std::string pfad = Pfad(k);
    const Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Datei);
    if (inhalt.fehler) {
        if (inhalt.fehler->Nummer != dateifehler::Nicht_gefunden)
            Fehler_melden(k, *inhalt.fehler);
        return;
    }
    Einstellungszeilen_lesen(inhalt.text, [&](std::string_view name, std::string_view wert) {
        if (name == "Anschluss") {
            if (wert == "GRBL")
                v.Grbl = true;
            else if (wert == "Parallelport")
                v.Grbl = false;
            else
                Unbrauchbar(k, pfad, name);
        } else if (name == "Geraet") {
            if (Grbl_Geraet_brauchbar(wert))
                v.Geraet = wert;
            else
                Unbrauchbar(k, pfad, name);
        } else if (name == "Baud") {
            if (const auto baud = Grbl_Baudrate_lesen(wert))
                v.Baud = *baud;
            else
                Unbrauchbar(k, pfad, name);
        }
        return true;
    });
}

void Verbindung_schreiben(Kontext& k)
{
    const Maschinenverbindung& v = k.z.Konfig.Verbindung;
    const std::string pfad = Pfad(k);
    std::error_code fehler;
    if (v == Maschinenverbindung{} && !std::filesystem::exists(pfad, fehler))
        return;
    std::string text = "; Maschinenanschluss: Parallelport oder GRBL (serielle Schnittstelle)\r\n";
    text += "Anschluss=";
    text += v.Grbl ? "GRBL" : "Parallelport";
    text += "\r\nGeraet=";
    text += v.Geraet;
    text += "\r\nBaud=";
    text += zahl::Ganzzahl_Text(v.Baud);
    text += "\r\n";
    if (const auto f = Dateiinhalt_schreiben(pfad, text))
        Fehler_melden(k, *f);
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
