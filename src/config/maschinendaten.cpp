#include "config/maschinendaten.h"

#include "app/dateien.h"
#include "app/fehler_melden.h"
#include "app/kontext.h"
#include "config/eintragsleser.h"
#include "config/zahlen.h"

#include <functional>
#include <optional>

namespace {

// No configuration file is anywhere near this size; a larger one is broken.
constexpr size_t Groesste_Datei = 16u << 20;

std::string Pfad(const Kontext& k, const char* name)
{
    return k.z.Konfig.Verzeichnis + "/" + name;
}

void Schreiben(Kontext& k, const char* name, const std::string& text)
{
    if (const auto fehler = Dateiinhalt_schreiben(Pfad(k, name), text))
        Fehler_melden(k, *fehler);
}

// Builds a file of CR LF ended lines.
struct Zeilen {
    std::string text;
    Zeilen& operator<<(const std::string& zeile)
    {
        text += zeile;
        text += "\r\n";
        return *this;
    }
};

// Reads items and converts them, remembering the first failure.
class Leser {
public:
    explicit Leser(std::string_view text) : eintraege_(text) {}
    std::optional<Dateifehler> fehler;

    bool Ende() const { return eintraege_.Ende(); }
    bool Eintrag(std::string& e)
    {
        if (fehler)
            return false;
        if (!eintraege_.Lesen(e)) {
            fehler = dateifehler::Dateiende_erreicht();
            return false;
        }
        return true;
    }
    // A failed conversion is either no number at all (only the strict ones
    // ask for that) or a number too large for its field.
    template <typename T>
    bool Zahl(T& ziel, std::optional<T> (*umwandlung)(std::string_view), bool streng)
    {
        std::string e;
        if (!Eintrag(e))
            return false;
        const auto wert = umwandlung(e);
        if (!wert) {
            fehler = streng && !zahl::Streng(e) && zahl::Nachsichtig(e) ? dateifehler::Keine_Zahl()
                                                                        : dateifehler::Zahl_zu_gross();
            return false;
        }
        ziel = *wert;
        return true;
    }
    bool Nachsichtig_Ganz(int16_t& ziel) { return Zahl(ziel, zahl::Nachsichtig_Ganzzahl, false); }
    bool Streng_Ganz(int16_t& ziel) { return Zahl(ziel, zahl::Streng_Ganzzahl, true); }
    bool Nachsichtig_Real(double& ziel) { return Zahl(ziel, zahl::Nachsichtig, false); }
    bool Streng_Real(double& ziel) { return Zahl(ziel, zahl::Streng, true); }

private:
    Eintragsleser eintraege_;
};

// Opens a configuration file for reading; a failure to open counts like a
// failure while reading.
Leser Oeffnen(const Kontext& k, const char* name, std::string& puffer)
{
    Dateiinhalt inhalt = Dateiinhalt_lesen(Pfad(k, name), Groesste_Datei);
    puffer = std::move(inhalt.text);
    Leser leser(puffer);
    leser.fehler = inhalt.fehler;
    return leser;
}

} // namespace

// --- port assignment ---------------------------------------------------------

void Portbelegung_schreiben(Kontext& k)
{
    Zeilen z;
    for (Signalwerte* s : k.z.Konfig.Belegung.Eintraege())
        z << zahl::Ini_Ganzzahl((*s)[1]);
    Schreiben(k, Portbelegung_Datei, z.text);
}

void Portbelegung_lesen(Kontext& k)
{
    Portbelegung& b = k.z.Konfig.Belegung;
    for (Signalwerte* s : b.Eintraege())
        (*s)[0] = 0;
    std::string puffer;
    Leser leser = Oeffnen(k, Portbelegung_Datei, puffer);
    for (Signalwerte* s : b.Eintraege())
        if (!leser.Streng_Ganz((*s)[1]))
            break;
    if (!leser.fehler)
        return;
    k.bed.Meldung("Ausgabe wurde auf Industriestandart vorbesetzt", "Daten Fehlen", Bedienung::Knoepfe::OK,
                  Bedienung::Symbol::Keins);
    b = Portbelegung{};
    Portbelegung_schreiben(k);
}

// --- fixed machine data --------------------------------------------------------

void Maschinendaten_Vorgaben(Konfiguration& c)
{
    c.Maschine = Maschinendatensatz{};
    c.Inv_Draht = c.Inv_Boost = c.Inv_Sleep = Normal;
}

void Maschinendaten_schreiben(Kontext& k)
{
    const Konfiguration& c = k.z.Konfig;
    const Maschinendatensatz& m = c.Maschine;
    Zeilen z;
    z << "PIN 1 PIN 16 PIN17" << zahl::Ini_Ganzzahl(c.Inv_Draht[0]) << zahl::Ini_Ganzzahl(c.Inv_Boost[0])
      << zahl::Ini_Ganzzahl(c.Inv_Sleep[0]);
    z << "Form der Signalausgabe" << zahl::Ini_Ganzzahl(m.Signalform);
    z << "Drehrichtung der Motoren" << zahl::Ini_Ganzzahl(m.Drehrichtung_XR) << zahl::Ini_Ganzzahl(m.Drehrichtung_YR)
      << zahl::Ini_Ganzzahl(m.Drehrichtung_XL) << zahl::Ini_Ganzzahl(m.Drehrichtung_YL);
    z << "Verzogerungszeiten:" << zahl::Ini_Text(m.Verzoegerung) << zahl::Ini_Ganzzahl(m.V_Positionieren)
      << zahl::Ini_Ganzzahl(m.V_Schneiden) << zahl::Ini_Text(m.Tastenschritt);
    z << "Vollsteps der Motoren:" << zahl::Ini_Ganzzahl(m.Vollsteps_XR) << zahl::Ini_Ganzzahl(m.Vollsteps_YR)
      << zahl::Ini_Ganzzahl(m.Vollsteps_XL) << zahl::Ini_Ganzzahl(m.Vollsteps_YL);
    z << "Spindelsteigung   XR:" << zahl::Ini_Text(m.Spindelsteigung_XR);
    z << "Spindelsteigung   YR:" << zahl::Ini_Text(m.Spindelsteigung_YR);
    z << "Spindelsteigung   XL:" << zahl::Ini_Text(m.Spindelsteigung_XL);
    z << "Spindelsteigung   YL:" << zahl::Ini_Text(m.Spindelsteigung_YL);
    z << "Spindel Spiel in Steps :" << zahl::Ini_Zahl(m.Spiel_XR) << zahl::Ini_Zahl(m.Spiel_YR)
      << zahl::Ini_Zahl(m.Spiel_XL) << zahl::Ini_Zahl(m.Spiel_YL);
    z << "Arbeitsbereich  in mm  :" << zahl::Ini_Zahl(m.Verfahrweg_XR) << zahl::Ini_Zahl(m.Verfahrweg_YR)
      << zahl::Ini_Zahl(m.Verfahrweg_XL) << zahl::Ini_Zahl(m.Verfahrweg_YL);
    z << "Port Adresse" << zahl::Ini_Ganzzahl(m.Portadresse);
    Schreiben(k, Maschinendaten_Datei, z.text);
}

namespace {

bool Inversion_lesen(Leser& l, Inversion& inv)
{
    int16_t wert = 0;
    if (!l.Nachsichtig_Ganz(wert))
        return false;
    inv = wert != 0 ? Invertiert : Normal;
    return true;
}

// Reads the items that follow a caption; false when the caption is unknown.
bool Abschnitt_lesen(const std::string& titel, Leser& l, Konfiguration& c)
{
    Maschinendatensatz& m = c.Maschine;
    if (titel == "PIN 1 PIN 16 PIN17")
        Inversion_lesen(l, c.Inv_Draht) && Inversion_lesen(l, c.Inv_Boost) && Inversion_lesen(l, c.Inv_Sleep);
    else if (titel == "Form der Signalausgabe")
        l.Nachsichtig_Ganz(m.Signalform);
    else if (titel == "Drehrichtung der Motoren")
        l.Nachsichtig_Ganz(m.Drehrichtung_XR) && l.Nachsichtig_Ganz(m.Drehrichtung_YR) &&
            l.Nachsichtig_Ganz(m.Drehrichtung_XL) && l.Nachsichtig_Ganz(m.Drehrichtung_YL);
    else if (titel == "Verzogerungszeiten:")
        l.Nachsichtig_Real(m.Verzoegerung) && l.Nachsichtig_Ganz(m.V_Positionieren) &&
            l.Nachsichtig_Ganz(m.V_Schneiden) && l.Nachsichtig_Real(m.Tastenschritt);
    else if (titel == "Vollsteps der Motoren:")
        l.Nachsichtig_Ganz(m.Vollsteps_XR) && l.Nachsichtig_Ganz(m.Vollsteps_YR) &&
            l.Nachsichtig_Ganz(m.Vollsteps_XL) && l.Nachsichtig_Ganz(m.Vollsteps_YL);
    else if (titel == "Spindelsteigung   XR:")
        l.Nachsichtig_Real(m.Spindelsteigung_XR);
    else if (titel == "Spindelsteigung   YR:")
        l.Nachsichtig_Real(m.Spindelsteigung_YR);
    else if (titel == "Spindelsteigung   XL:")
        l.Nachsichtig_Real(m.Spindelsteigung_XL);
    else if (titel == "Spindelsteigung   YL:")
        l.Nachsichtig_Real(m.Spindelsteigung_YL);
    else if (titel == "Spindel Spiel in Steps :")
        l.Nachsichtig_Real(m.Spiel_XR) && l.Nachsichtig_Real(m.Spiel_YR) && l.Nachsichtig_Real(m.Spiel_XL) &&
            l.Nachsichtig_Real(m.Spiel_YL);
    else if (titel == "Arbeitsbereich  in mm  :")
        l.Streng_Real(m.Verfahrweg_XR) && l.Streng_Real(m.Verfahrweg_YR) && l.Streng_Real(m.Verfahrweg_XL) &&
            l.Streng_Real(m.Verfahrweg_YL);
    else if (titel == "Port Adresse")
        l.Nachsichtig_Ganz(m.Portadresse);
    else
        return false;
    return true;
}

} // namespace

void Maschinendaten_lesen(Kontext& k)
{
    Maschinendaten_Vorgaben(k.z.Konfig);
    std::string puffer;
    Leser leser = Oeffnen(k, Maschinendaten_Datei, puffer);
    std::string eintrag;
    while (!leser.fehler && !leser.Ende() && leser.Eintrag(eintrag))
        Abschnitt_lesen(eintrag, leser, k.z.Konfig);
    if (!leser.fehler)
        return;
    k.bed.Meldung("! Achtung !\rdie festen Maschinen Daten fehlen\rBitte Einstellen", "Daten Eintragen",
                  Bedienung::Knoepfe::OK, Bedienung::Symbol::Information);
    Maschinendaten_schreiben(k);
    k.bed.Meldung("Maschinendaten fehlen \r Bitte neu einstellen\r" + leser.fehler->Beschreibung, "Fehler",
                  Bedienung::Knoepfe::OK, Bedienung::Symbol::Keins);
}

// --- block and carriage geometry ----------------------------------------------

void Materialdaten_schreiben(Kontext& k)
{
    const Materialdaten& d = k.z.Konfig.Material;
    Zeilen z;
    z << "Abmasse des Materiales :" << zahl::Ini_Zahl(d.Blockhoehe) << zahl::Ini_Zahl(d.Blockbreite)
      << zahl::Ini_Zahl(d.Blocklaenge);
    z << "Schlitten abstand zueinander und Mateial lage" << zahl::Ini_Ganzzahl(d.Schlittenabstand)
      << zahl::Ini_Ganzzahl(d.Materiallage);
    Schreiben(k, Materialdaten_Datei, z.text);
}

namespace {

bool Materialdatei_lesen(Kontext& k)
{
    std::string puffer;
    Leser l = Oeffnen(k, Materialdaten_Datei, puffer);
    Materialdaten d = k.z.Konfig.Material;
    std::string ueberschrift;
    l.Eintrag(ueberschrift) && l.Nachsichtig_Real(d.Blockhoehe) && l.Nachsichtig_Real(d.Blockbreite) &&
        l.Nachsichtig_Real(d.Blocklaenge) && l.Eintrag(ueberschrift) && l.Nachsichtig_Ganz(d.Schlittenabstand) &&
        l.Nachsichtig_Ganz(d.Materiallage);
    if (l.fehler)
        return false;
    k.z.Konfig.Material = d;
    return true;
}

} // namespace

void Materialdaten_lesen(Kontext& k)
{
    if (Materialdatei_lesen(k))
        return;
    k.z.Konfig.Material = Materialdaten{};
    Materialdaten_schreiben(k);
    // Read the rewritten file once more; should the write have failed, the
    // defaults simply stay.
    if (!Materialdatei_lesen(k))
        k.z.Konfig.Material = Materialdaten{};
}
