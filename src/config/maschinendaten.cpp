#include "config/maschinendaten.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/eintragsleser.h"

#include <filesystem>
#include <optional>
#include <system_error>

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
    bool Ganz(int16_t& ziel, Leseform art)
    {
        return art == Leseform::Streng ? Zahl(ziel, zahl::Streng_Ganzzahl, true)
                                       : Zahl(ziel, zahl::Nachsichtig_Ganzzahl, false);
    }
    bool Real(double& ziel, Leseform art)
    {
        return art == Leseform::Streng ? Zahl(ziel, zahl::Streng, true) : Zahl(ziel, zahl::Nachsichtig, false);
    }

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

// A file that is not there has nothing worth keeping; any other failure
// leaves a file behind that the rewrite would replace.
bool Datei_vorhanden(const Dateifehler& fehler)
{
    return fehler.Nummer != dateifehler::Nicht_gefunden && fehler.Nummer != dateifehler::Pfad;
}

// Copies a file that could not be read to its name plus Defekt_Endung, before
// it is rewritten with defaults; the line returned goes below the message
// that tells about the rewrite.
std::string Defekte_Datei_aufbewahren(const Kontext& k, const char* name)
{
    const std::string kopie = std::string(name) + Defekt_Endung;
    std::error_code fehler;
    std::filesystem::copy_file(Pfad(k, name), Pfad(k, kopie.c_str()),
                               std::filesystem::copy_options::overwrite_existing, fehler);
    if (fehler)
        return "\rDie bisherige Datei konnte nicht aufbewahrt werden.";
    return "\rDie bisherige Datei wurde als " + kopie + " aufbewahrt.";
}

// Keeps a file that could not be read and notes it among those replaced by
// defaults in this run. The line to add to the reader's message: empty when
// the file was missing.
std::string Aufbewahrung_melden(Kontext& k, const char* name, const Dateifehler& fehler)
{
    if (!Datei_vorhanden(fehler))
        return {};
    k.z.Konfig.Durch_Vorgaben_ersetzt(name);
    return Defekte_Datei_aufbewahren(k, name);
}

// --- sections ------------------------------------------------------------------

template <auto Glied>
Feldverweis Konfigurationsfeld(Konfiguration& c)
{
    return &(c.*Glied);
}

template <auto Glied>
Feldverweis Maschinenfeld(Konfiguration& c)
{
    return &(c.Maschine.*Glied);
}

template <auto Glied, Achse A>
Feldverweis Achsfeld(Konfiguration& c)
{
    return &(c.Maschine.*Glied)[A];
}

template <auto Glied>
Feldverweis Materialfeld(Konfiguration& c)
{
    return &(c.Material.*Glied);
}

// A section with one item per axis.
template <auto Glied>
constexpr Konfigurationsabschnitt Je_Achse(std::string_view ueberschrift, Schreibform s, Leseform l,
                                           const Wertebereich& b, const char* name)
{
    return {ueberschrift,
            {{Achsfeld<Glied, Achsreihenfolge[0]>, s, l, b, name, Achsreihenfolge[0]},
             {Achsfeld<Glied, Achsreihenfolge[1]>, s, l, b, name, Achsreihenfolge[1]},
             {Achsfeld<Glied, Achsreihenfolge[2]>, s, l, b, name, Achsreihenfolge[2]},
             {Achsfeld<Glied, Achsreihenfolge[3]>, s, l, b, name, Achsreihenfolge[3]}}};
}

// A section with one axis's pitch.
template <Achse A>
constexpr Konfigurationsabschnitt Steigung(std::string_view ueberschrift)
{
    return {ueberschrift,
            {{Achsfeld<&Maschinendatensatz::Spindelsteigung, A>, Schreibform::Real_Text, Leseform::Nachsichtig,
              bereich::Spindelsteigung, "Spindelsteigung", A}}};
}

using M = Maschinendatensatz;
constexpr Schreibform Ganz = Schreibform::Ganzzahl;
constexpr Schreibform Real_Text = Schreibform::Real_Text;
constexpr Schreibform Real_Zahl = Schreibform::Real_Zahl;
constexpr Leseform Nachsichtig = Leseform::Nachsichtig;
constexpr Leseform Streng = Leseform::Streng;
using namespace bereich;

// The captions carry their blanks exactly as the file has always had them.
constexpr Konfigurationsabschnitt Maschinendatentabelle[] = {
    {"PIN 1 PIN 16 PIN17",
     {{Konfigurationsfeld<&Konfiguration::Inv_Draht>, Ganz, Nachsichtig, Null_oder_Eins, "PIN 1 (Draht) invertiert"},
      {Konfigurationsfeld<&Konfiguration::Inv_Boost>, Ganz, Nachsichtig, Null_oder_Eins, "PIN 16 (Boost) invertiert"},
      {Konfigurationsfeld<&Konfiguration::Inv_Sleep>, Ganz, Nachsichtig, Null_oder_Eins,
       "PIN 17 (Sleep) invertiert"}}},
    {"Form der Signalausgabe",
     {{Maschinenfeld<&M::Signalform>, Ganz, Nachsichtig, Null_oder_Eins, "Form der Signalausgabe"}}},
    Je_Achse<&M::Drehrichtung>("Drehrichtung der Motoren", Ganz, Nachsichtig, Null_oder_Eins, "Drehrichtung"),
    {"Verzogerungszeiten:",
     {{Maschinenfeld<&M::Verzoegerung>, Real_Text, Nachsichtig, Verzoegerung, "Verzögerungszeit"},
      {Maschinenfeld<&M::V_Positionieren>, Ganz, Nachsichtig, Geschwindigkeit,
       "Verfahrgeschwindigkeit zum Positionieren"},
      {Maschinenfeld<&M::V_Schneiden>, Ganz, Nachsichtig, Geschwindigkeit, "Schneidgeschwindigkeit"},
      {Maschinenfeld<&M::Tastenschritt>, Real_Text, Nachsichtig, Tastenschritt, "Tastenschritt"}}},
    Je_Achse<&M::Vollsteps>("Vollsteps der Motoren:", Ganz, Nachsichtig, Vollsteps, "Vollsteps"),
    Steigung<Achse::XR>("Spindelsteigung   XR:"),
    Steigung<Achse::YR>("Spindelsteigung   YR:"),
    Steigung<Achse::XL>("Spindelsteigung   XL:"),
    Steigung<Achse::YL>("Spindelsteigung   YL:"),
    Je_Achse<&M::Spiel>("Spindel Spiel in Steps :", Real_Zahl, Nachsichtig, Spiel, "Spindel Spiel"),
    Je_Achse<&M::Verfahrweg>("Arbeitsbereich  in mm  :", Real_Zahl, Streng, Verfahrweg, "Arbeitsbereich"),
    {"Port Adresse", {{Maschinenfeld<&M::Portadresse>, Ganz, Nachsichtig, Portadresse, "Port Adresse"}}},
};

// The captions' spelling is the file's, typing errors included.
constexpr Konfigurationsabschnitt Materialdatentabelle[] = {
    {"Abmasse des Materiales :",
     {{Materialfeld<&Materialdaten::Blockhoehe>, Real_Zahl, Nachsichtig, Blockmass, "Styroblockhöhe"},
      {Materialfeld<&Materialdaten::Blockbreite>, Real_Zahl, Nachsichtig, Blockmass, "Styroblockbreite"},
      {Materialfeld<&Materialdaten::Blocklaenge>, Real_Zahl, Nachsichtig, Blockmass, "Styroblocklänge"}}},
    {"Schlitten abstand zueinander und Mateial lage",
     {{Materialfeld<&Materialdaten::Schlittenabstand>, Ganz, Nachsichtig, Schlittenabstand, "Schlittenabstand"},
      {Materialfeld<&Materialdaten::Materiallage>, Ganz, Nachsichtig, Materiallage,
       "Abstand linker Schlitten zum Styroblock"}}},
};

std::string Posten_Text(const Konfigurationsposten& p, Konfiguration& c)
{
    const Feldverweis feld = p.Feld(c);
    switch (p.Schreibweise) {
    case Schreibform::Ganzzahl:
        if (Inversion* const* inv = std::get_if<Inversion*>(&feld))
            return zahl::Ini_Ganzzahl((**inv)[0]);
        if (int32_t* const* breit = std::get_if<int32_t*>(&feld))
            return zahl::Ini_Ganzzahl(**breit);
        return zahl::Ini_Ganzzahl(*std::get<int16_t*>(feld));
    case Schreibform::Real_Text: return zahl::Ini_Text(*std::get<double*>(feld));
    case Schreibform::Real_Zahl: return zahl::Ini_Zahl(*std::get<double*>(feld));
    }
    return {};
}

// A value within its field's range into the field, and back.
void Zuweisen(int16_t& ziel, double wert) { ziel = static_cast<int16_t>(wert); }
void Zuweisen(int32_t& ziel, double wert) { ziel = static_cast<int32_t>(wert); }
void Zuweisen(double& ziel, double wert) { ziel = wert; }
void Zuweisen(Inversion& ziel, double wert) { ziel = wert != 0 ? Invertiert : Normal; }
double Zahlwert(int16_t wert) { return wert; }
double Zahlwert(int32_t wert) { return wert; }
double Zahlwert(double wert) { return wert; }
double Zahlwert(const Inversion& wert) { return wert[0]; }

std::string Posten_Name(const Konfigurationsposten& p)
{
    std::string name = p.Name;
    if (p.Achse_des_Postens) {
        name += ' ';
        name += Achsnamen[*p.Achse_des_Postens];
    }
    return name;
}

// A value outside its field's range, or a caption the file lacks: the file
// is there but cannot be right. Numbered apart from the conversion failures;
// the messages show only the words.
constexpr int Unbrauchbarer_Inhalt = 380;

// Reads one item. A value outside its range is a failure like one that does
// not convert, and leaves the field as it was.
bool Posten_lesen(Leser& l, const Konfigurationsposten& p, Konfiguration& c)
{
    const Feldverweis feld = p.Feld(c);
    double wert = 0;
    if (std::holds_alternative<int16_t*>(feld) || std::holds_alternative<Inversion*>(feld)) {
        int16_t ganz = 0;
        if (!l.Ganz(ganz, p.Lesart))
            return false;
        wert = ganz;
    } else {
        if (!l.Real(wert, p.Lesart))
            return false;
        if (std::holds_alternative<int32_t*>(feld))
            wert = zahl::Runden_gerade(wert);
    }
    if (!Im_Bereich(wert, p.Bereich)) {
        l.fehler = Dateifehler{Unbrauchbarer_Inhalt, Posten_Name(p) + " ist " + zahl::Dialogtext(wert) +
                                                         " (erlaubt: " + Bereich_Text(p.Bereich) + ")."};
        return false;
    }
    std::visit([wert](auto* ziel) { Zuweisen(*ziel, wert); }, feld);
    return true;
}

// Reads a section's items up to the first that fails.
bool Posten_lesen(Leser& l, const Konfigurationsabschnitt& a, Konfiguration& c)
{
    for (const Konfigurationsposten& p : a.Posten())
        if (!Posten_lesen(l, p, c))
            return false;
    return true;
}

void Abschnitte_schreiben(Kontext& k, const char* name, std::span<const Konfigurationsabschnitt> tabelle,
                         Konfiguration& c)
{
    Zeilen z;
    for (const Konfigurationsabschnitt& a : tabelle) {
        z << std::string(a.Ueberschrift);
        for (const Konfigurationsposten& p : a.Posten())
            z << Posten_Text(p, c);
    }
    Schreiben(k, name, z.text);
}

} // namespace

double Posten_Wert(const Konfigurationsposten& p, Konfiguration& c)
{
    return std::visit([](auto* feld) { return Zahlwert(*feld); }, p.Feld(c));
}

std::span<const Konfigurationsabschnitt> Maschinendaten_Abschnitte()
{
    return Maschinendatentabelle;
}

std::span<const Konfigurationsabschnitt> Materialdaten_Abschnitte()
{
    return Materialdatentabelle;
}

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
        if (!leser.Ganz((*s)[1], Leseform::Streng))
            break;
    if (!leser.fehler)
        return;
    const std::string aufbewahrt = Aufbewahrung_melden(k, Portbelegung_Datei, *leser.fehler);
    k.bed.Meldung("Ausgabe wurde auf Industriestandart vorbesetzt" + aufbewahrt, "Daten Fehlen",
                  Bedienung::Knoepfe::OK, Bedienung::Symbol::Keins);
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
    // While the preview simulates with 5 steps a turn, the file still gets
    // the machine's real counts.
    Konfiguration c = k.z.Konfig;
    c.Maschine.Vollsteps = k.z.Konfig.Vollsteps_der_Maschine();
    Abschnitte_schreiben(k, Maschinendaten_Datei, Maschinendatentabelle, c);
}

void Maschinendaten_lesen(Kontext& k)
{
    Maschinendaten_Vorgaben(k.z.Konfig);
    std::string puffer;
    Leser leser = Oeffnen(k, Maschinendaten_Datei, puffer);
    std::array<bool, std::size(Maschinendatentabelle)> gefunden{};
    std::string eintrag;
    // Lines that are no caption are passed over.
    while (!leser.fehler && !leser.Ende() && leser.Eintrag(eintrag))
        for (size_t i = 0; i < gefunden.size(); ++i)
            if (Maschinendatentabelle[i].Ueberschrift == eintrag) {
                gefunden[i] = true;
                Posten_lesen(leser, Maschinendatentabelle[i], k.z.Konfig);
                break;
            }
    // The program writes every caption; a file without one (a caption
    // misspelt, a file of something else) would leave fields at defaults
    // nobody chose.
    for (size_t i = 0; i < gefunden.size() && !leser.fehler; ++i)
        if (!gefunden[i])
            leser.fehler = Dateifehler{Unbrauchbarer_Inhalt, "Die Überschrift \"" +
                                                                 std::string(Maschinendatentabelle[i].Ueberschrift) +
                                                                 "\" fehlt."};
    if (!leser.fehler)
        return;
    const std::string aufbewahrt = Aufbewahrung_melden(k, Maschinendaten_Datei, *leser.fehler);
    k.bed.Meldung("! Achtung !\rdie festen Maschinen Daten fehlen\rBitte Einstellen", "Daten Eintragen",
                  Bedienung::Knoepfe::OK, Bedienung::Symbol::Information);
    // What was read before the failure stays; the rest keeps its default.
    Maschinendaten_schreiben(k);
    k.bed.Meldung("Maschinendaten fehlen \r Bitte neu einstellen\r" + leser.fehler->Beschreibung + aufbewahrt,
                  "Fehler", Bedienung::Knoepfe::OK, Bedienung::Symbol::Keins);
}

// --- block and carriage geometry ----------------------------------------------

void Materialdaten_schreiben(Kontext& k)
{
    Abschnitte_schreiben(k, Materialdaten_Datei, Materialdatentabelle, k.z.Konfig);
}

namespace {

// The values take effect only when the whole file could be read.
std::optional<Dateifehler> Materialdatei_lesen(Kontext& k)
{
    std::string puffer;
    Leser l = Oeffnen(k, Materialdaten_Datei, puffer);
    Konfiguration gelesen;
    std::string ueberschrift;
    for (const Konfigurationsabschnitt& a : Materialdatentabelle)
        if (!l.Eintrag(ueberschrift) || !Posten_lesen(l, a, gelesen))
            break;
    if (l.fehler)
        return l.fehler;
    k.z.Konfig.Material = gelesen.Material;
    return std::nullopt;
}

} // namespace

void Materialdaten_lesen(Kontext& k)
{
    const std::optional<Dateifehler> fehler = Materialdatei_lesen(k);
    if (!fehler)
        return;
    const std::string aufbewahrt = Aufbewahrung_melden(k, Materialdaten_Datei, *fehler);
    // A value out of its range is named; the other failures say no more than
    // they always have.
    const std::string grund = fehler->Nummer == Unbrauchbarer_Inhalt ? "\r" + fehler->Beschreibung : std::string();
    if (!aufbewahrt.empty())
        k.bed.Meldung("Die Materialdaten konnten nicht gelesen werden und wurden auf die Vorgaben gesetzt." + grund +
                          aufbewahrt,
                      "Daten Fehlen", Bedienung::Knoepfe::OK, Bedienung::Symbol::Keins);
    k.z.Konfig.Material = Materialdaten{};
    Materialdaten_schreiben(k);
    // Read the rewritten file once more; should the write have failed, the
    // defaults simply stay.
    if (Materialdatei_lesen(k))
        k.z.Konfig.Material = Materialdaten{};
}
