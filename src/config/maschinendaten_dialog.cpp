/*
 * Maps the twenty text fields of the machine data dialog onto the configuration through one table.
 * Each row pairs a label and value range with a function that returns a pointer into the shared
 * state. Loading formats the pointed-to value as dialog text. Storing casts the parsed double to
 * the pointer's type, so both directions always address the same value. OK converts every field
 * before it stores anything, then writes the machine data file and the connection file. The three
 * check boxes write their inversion at once.
 */
#include "config/maschinendaten_dialog.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/maschinendaten.h"
#include "config/verbindung_datei.h"

#include <type_traits>
#include <variant>

namespace {

using Ziel = std::variant<int16_t*, int32_t*, double*>;

// One row of the table. Wert is a plain function pointer rather than a closure, which keeps Felder
// constexpr.
struct Maschinenfeld {
    Dialogfeld Feld;
    // The pointer's type (int16_t, int32_t or double) decides how Maschinendaten_OK casts the
    // parsed value.
    Ziel (*Wert)(Gemeinsamer_Zustand&);
};

// Points into the array that Vollsteps_der_Maschine returns, indexed by axis, instead of into
// Maschine like the other rows.
template <Achse A>
Ziel Steps(Gemeinsamer_Zustand& z)
{
    return &z.Konfig.Vollsteps_der_Maschine()[A];
}

// Glied is a pointer to an array-valued member of Maschinendatensatz; for example,
// Je_Achse<&M::Spiel, Achse::YL> yields &Maschine.Spiel[YL].
template <auto Glied, Achse A>
Ziel Je_Achse(Gemeinsamer_Zustand& z)
{
    return &(z.Konfig.Maschine.*Glied)[A];
}

// For scalar members, such as the two speeds, the key step count and the port address.
template <auto Glied>
Ziel Einzeln(Gemeinsamer_Zustand& z)
{
    return &(z.Konfig.Maschine.*Glied);
}

using M = Maschinendatensatz;
// Steigung_Feld and Weg_Feld pass a third Dialogfeld argument, true; steps and backlash leave it
// at its default.
constexpr Dialogfeld Steps_Feld(const char* name) { return {name, bereich::Vollsteps}; }
constexpr Dialogfeld Steigung_Feld(const char* name) { return {name, bereich::Spindelsteigung, true}; }
constexpr Dialogfeld Weg_Feld(const char* name) { return {name, bereich::Verfahrweg, true}; }
constexpr Dialogfeld Spiel_Feld(const char* name) { return {name, bereich::Spiel}; }

// Text1(0) .. Text1(19): the right carriage's frame, the left carriage's, the
// rows below them. The left carriage's travel (12, 13) is disabled and
// follows the right one's.
constexpr Maschinenfeld Felder[Maschinendatenfeldzahl] = {
    {Steps_Feld("Steps/Umdr. X (rechter Schlitten)"), Steps<Achse::XR>},
    {Steps_Feld("Steps/Umdr. Y (rechter Schlitten)"), Steps<Achse::YR>},
    {Steigung_Feld("Spindel Steigung X (rechter Schlitten)"), Je_Achse<&M::Spindelsteigung, Achse::XR>},
    {Steigung_Feld("Spindel Steigung Y (rechter Schlitten)"), Je_Achse<&M::Spindelsteigung, Achse::YR>},
    {Weg_Feld("Verfahrlänge X Schlitten (rechter Schlitten)"), Je_Achse<&M::Verfahrweg, Achse::XR>},
    {Weg_Feld("Verfahrlänge Y Schlitten (rechter Schlitten)"), Je_Achse<&M::Verfahrweg, Achse::YR>},
    {Spiel_Feld("Spiel X (rechter Schlitten)"), Je_Achse<&M::Spiel, Achse::XR>},
    {Spiel_Feld("Spiel Y (rechter Schlitten)"), Je_Achse<&M::Spiel, Achse::YR>},
    {Steps_Feld("Steps/Umdr. X (linker Schlitten)"), Steps<Achse::XL>},
    {Steps_Feld("Steps/Umdr. Y (linker Schlitten)"), Steps<Achse::YL>},
    {Steigung_Feld("Spindel Steigung X (linker Schlitten)"), Je_Achse<&M::Spindelsteigung, Achse::XL>},
    {Steigung_Feld("Spindel Steigung Y (linker Schlitten)"), Je_Achse<&M::Spindelsteigung, Achse::YL>},
    {Weg_Feld("Verfahrlänge X Schlitten (linker Schlitten)"), Je_Achse<&M::Verfahrweg, Achse::XL>},
    {Weg_Feld("Verfahrlänge Y Schlitten (linker Schlitten)"), Je_Achse<&M::Verfahrweg, Achse::YL>},
    {Spiel_Feld("Spiel X (linker Schlitten)"), Je_Achse<&M::Spiel, Achse::XL>},
    {Spiel_Feld("Spiel Y (linker Schlitten)"), Je_Achse<&M::Spiel, Achse::YL>},
    {{"Maximale Verfahrgeschwindigkeit zum Positionieren", bereich::Geschwindigkeit}, Einzeln<&M::V_Positionieren>},
    {{"Maximale Schneidgeschwindigkeit", bereich::Geschwindigkeit}, Einzeln<&M::V_Schneiden>},
    {{"Anzahl der Steps zum Positionieren über Tasten", bereich::Tastenschritt}, Einzeln<&M::Tastenschritt>},
    {{"LPT Adresse", bereich::Portadresse}, Einzeln<&M::Portadresse>},
};

// Check1(0) .. Check1(2).
Inversion& Inversion_der_Box(Konfiguration& c, int box)
{
    // Box 0 is wire and 1 is boost; every other number, not only 2, selects sleep.
    return box == 0 ? c.Inv_Draht : box == 1 ? c.Inv_Boost : c.Inv_Sleep;
}

} // namespace

// feld must lie in 0..19, because it indexes Felder unchecked.
const char* Maschinendatenfeld_Name(int feld)
{
    return Felder[feld].Feld.Name;
}

Maschinendatenfelder Maschinendaten_Dialog_laden(Kontext& k)
{
    Maschinendatenfelder f;
    const Maschinendatensatz& m = k.z.Konfig.Maschine;
    // Another output form in the file leaves the bipolar one chosen.
    f.Option10 = m.Signalform == 1;
    // Calling Maschinendaten_Check_geklickt writes Invertiert or Normal back according to the box,
    // so a stored element 0 other than 1 becomes Normal.
    for (int box = 0; box < 3; ++box) {
        f.Check1[box] = Inversion_der_Box(k.z.Konfig, box)[0] == 1;
        Maschinendaten_Check_geklickt(k, box, f.Check1[box]);
    }
    for (int i = 0; i < Maschinendatenfeldzahl; ++i)
        f.Text1[i] = std::visit([](auto* wert) { return zahl::Dialogtext(*wert); }, Felder[i].Wert(k.z));
    for (Achse a : Achsreihenfolge)
        f.Links[a] = m.Links_drehend(a);
    // The connection in use, which --port may have chosen over the file's.
    const Maschinenverbindung& v = k.z.Grbl.Verbindung.Grbl ? k.z.Grbl.Verbindung : k.z.Konfig.Verbindung;
    // Device and baud come from the same connection as the flag, so the form never mixes the two
    // sources.
    f.Grbl = v.Grbl;
    f.Grbl_Geraet = v.Geraet;
    f.Grbl_Baud = zahl::Ganzzahl_Text(v.Baud);
    return f;
}

void Maschinendaten_Check_geklickt(Kontext& k, int box, bool an)
{
    // Takes effect without the OK confirmation, and Cancel does not undo it.
    Inversion_der_Box(k.z.Konfig, box) = an ? Invertiert : Normal;
}

void Maschinendaten_Feld_verlassen(Maschinendatenfelder& f, int feld)
{
    // Fields 4 and 5 are the right carriage's X and Y travel. Leaving field 5 copies Text1[5] into
    // Text1[13], the left carriage's Y travel.
    if (feld == 4 || feld == 5)
        f.Text1[feld + 8] = f.Text1[feld];
}

Feldtaste Maschinendaten_Taste(int taste)
{
    // The key passes zahl::Zifferntaste_filtern like any other; only code 13 also asks for focus
    // on OK.
    return {zahl::Zifferntaste_filtern(taste), taste == 13};
}

Dialogausgang Maschinendaten_OK(Kontext& k, const Maschinendatenfelder& f)
{
    // Yes goes on, No closes with nothing stored, and any other answer returns a
    // default-constructed Dialogausgang.
    switch (k.bed.Meldung("Maschinendaten ändern ?", "Daten ändern", Bedienung::Knoepfe::JaNeinAbbrechen,
                          Bedienung::Symbol::Frage)) {
    case Bedienung::Antwort::Ja: break;
    case Bedienung::Antwort::Nein: return {.Schliessen = true};
    default: return {};
    }
    // All values are converted first. The first refused field returns its index 0..19 before
    // anything in the configuration changes.
    double wert[Maschinendatenfeldzahl];
    for (int i = 0; i < Maschinendatenfeldzahl; ++i) {
        const Feldwert w = Feld_umwandeln(f.Text1[i], Felder[i].Feld);
        if (!w.Wert) {
            Feld_ablehnen(k, w.Meldung);
            return {.Feld = i};
        }
        wert[i] = *w.Wert;
    }
    // Starts from the file's connection, not the --port one, so a refused device or baud leaves
    // the stored connection as it was.
    Maschinenverbindung verbindung = k.z.Konfig.Verbindung;
    verbindung.Grbl = f.Grbl;
    // The device and speed are checked only where they are used; with the
    // parallel port chosen they are kept as typed for another time.
    if (f.Grbl) {
        if (!Grbl_Geraet_brauchbar(f.Grbl_Geraet)) {
            Feld_ablehnen(k, "Schnittstelle: bitte den Pfad der seriellen Schnittstelle eingeben, z. B. /dev/ttyUSB0.");
            return {.Feld = Feld_Grbl_Geraet};
        }
        const auto baud = Grbl_Baudrate_lesen(f.Grbl_Baud);
        if (!baud) {
            Feld_ablehnen(k, "Baud: bitte eine ganze Zahl von 1200 bis 4000000 eingeben.");
            return {.Feld = Feld_Grbl_Baud};
        }
        verbindung.Geraet = f.Grbl_Geraet;
        verbindung.Baud = *baud;
    }
    Maschinendatensatz& m = k.z.Konfig.Maschine;
    m.Signalform = f.Option10 ? 1 : 0;
    k.z.Ansicht.Init_zeigen(f.Option10);
    for (int i = 0; i < Maschinendatenfeldzahl; ++i)
        std::visit([w = wert[i]](auto* ziel) { *ziel = static_cast<std::remove_pointer_t<decltype(ziel)>>(w); },
                   Felder[i].Wert(k.z));
    for (Achse a : Achsreihenfolge)
        m.Drehrichtung[a] = f.Links[a] ? 1 : 0;
    // The machine data file is written before the new connection is assigned and written in its
    // own file.
    Maschinendaten_schreiben(k);
    k.z.Konfig.Verbindung = verbindung;
    Verbindung_schreiben(k);
    // A new address may mean another device behind the port. A GRBL board's
    // state stays in the status bar; the window reconnects on a change.
    k.port.Basisadresse_melden(static_cast<uint16_t>(m.Portadresse));
    // The port description is shown only while no GRBL board is connected.
    if (k.grbl == nullptr)
        k.z.Ansicht.Port_zeigen(k.port.Beschreibung());
    // Closing and Steuerbyte_schreiben tell the window to write the control byte and close.
    return {.Schliessen = true, .Steuerbyte_schreiben = true};
}

void Maschinendaten_Dialog_schliessen(Kontext& k)
{
    k.anz.Bedienelemente_aktualisieren();
}
