#include "contour/schnittdatei.h"

#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/konturoperationen.h"

#include <cerrno>
#include <cmath>

namespace {

constexpr std::string_view Trennzeile = "**********";
constexpr std::string_view Zeilenende = "\r\n";

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Zeilenumbruch(char c) { return c == '\r' || c == '\n'; }

// The items of a cut file: separated by commas or line ends, blanks around
// them ignored. Empty lines hold no item, so a stray line end at the end of a
// file is no truncated triple.
class Eintragsleser {
public:
    explicit Eintragsleser(std::string_view text) : s_(text) {}

    bool Ende()
    {
        while (i_ < s_.size() && (Blank(s_[i_]) || Zeilenumbruch(s_[i_])))
            ++i_;
        return i_ >= s_.size();
    }

    // The next item, or nothing when the file ends before it.
    std::optional<std::string_view> Naechster()
    {
        if (Ende())
            return std::nullopt;
        const size_t anfang = i_;
        while (i_ < s_.size() && s_[i_] != ',' && !Zeilenumbruch(s_[i_]))
            ++i_;
        size_t ende = i_;
        while (ende > anfang && Blank(s_[ende - 1]))
            --ende;
        if (i_ < s_.size() && s_[i_] == ',')
            ++i_;
        return s_.substr(anfang, ende - anfang);
    }

    // Line number (from 1) of a place in the text; CR LF, CR and LF each end a line.
    size_t Zeile(std::string_view eintrag) const
    {
        const size_t bis = eintrag.data() - s_.data();
        size_t zeile = 1;
        for (size_t j = 0; j < bis; ++j)
            if (s_[j] == '\n' || (s_[j] == '\r' && (j + 1 >= s_.size() || s_[j + 1] != '\n')))
                ++zeile;
        return zeile;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

Dateifehler In_Zeile(Dateifehler f, size_t zeile)
{
    f.Beschreibung += " (Zeile " + zahl::Ganzzahl_Text(static_cast<long long>(zeile)) + ")";
    return f;
}

Dateifehler Zu_viele_Zeilen()
{
    return {dateifehler::Ueberlauf, "Zu viele Punkte: eine Seite fasst höchstens 32767 Zeilen"};
}

Dateifehler Falsche_Marke()
{
    return {dateifehler::Typ, "Ungültige Zuordnungsmarke: Marken sind ganze Zahlen von 0 bis 32767, "
                              "die entlang der Kontur nicht abnehmen"};
}

// Beyond this the preparation's lengths (sums of squares) would overflow
// and the job fail with a misleading reason; a cut file holding such a
// coordinate is refused, and none is written.
constexpr double Groesste_Koordinate_um = 1e150;

Dateifehler Koordinate_ausserhalb(std::string_view wert, std::string_view wo)
{
    std::string t = "Überlauf: die Koordinate ";
    t += wert;
    t += wo;
    t += " liegt außerhalb von -";
    t += zahl::Text(Groesste_Koordinate_um);
    t += " bis ";
    t += zahl::Text(Groesste_Koordinate_um);
    t += " µm";
    return {dateifehler::Ueberlauf, t};
}

bool Koordinate_erlaubt(double v) { return std::fabs(v) <= Groesste_Koordinate_um; }

// Appends one row, keeping the table's invariants: marks whole, within 16
// bits and never decreasing along the contour, and room left for the end row.
// A failure names the item at fault (0, 1 or 2), so the message can point at
// its line.
std::optional<Dateifehler> Zeile_aufnehmen(Konturtabelle& t, const std::string_view (&e)[3], int& falsch)
{
    std::optional<double> wert[3];
    for (falsch = 0; falsch < 3; ++falsch)
        if (!(wert[falsch] = zahl::Nachsichtig(e[falsch])))
            return dateifehler::Zahl_zu_gross();
    for (falsch = 0; falsch < 2; ++falsch)
        if (!Koordinate_erlaubt(*wert[falsch]))
            return Koordinate_ausserhalb(e[falsch], {});
    falsch = 0;
    if (t.Zeilen() >= Konturtabelle::Max_Zeilen - 1)
        return Zu_viele_Zeilen();
    falsch = 2;
    const double marke = zahl::Runden_gerade(*wert[2]);
    if (!(marke >= 0 && marke <= 32767) || (t.Zeilen() >= 2 && marke < t.Objekt_L.back()))
        return Falsche_Marke();
    t.Zeile_anhaengen(*wert[0], *wert[1], static_cast<int32_t>(marke));
    return std::nullopt;
}

// The writer never writes what the reader would refuse: a job whose file
// could not be opened again, or a backup not read back, would be lost.
std::optional<Dateifehler> Koordinaten_pruefen(const Konturtabelle (&t)[2])
{
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r <= t[s].Zeilen() - 2; ++r)
            for (const double v : {t[s].X[static_cast<size_t>(r)], t[s].Y[static_cast<size_t>(r)]})
                if (!Koordinate_erlaubt(v))
                    return Koordinate_ausserhalb(zahl::Text(v), " (Punkt " + zahl::Ganzzahl_Text(r) + " der " +
                                                                    (s == 0 ? "linken" : "rechten") + " Seite)");
    return std::nullopt;
}

void Zahlzeile(std::string& s, double v)
{
    s += zahl::Dateizahl(v);
    s += Zeilenende;
}

void Seite_schreiben(std::string& s, const Konturtabelle& t)
{
    for (int r = 0; r <= t.Zeilen() - 2; ++r) {
        Zahlzeile(s, t.X[r]);
        Zahlzeile(s, t.Y[r]);
        Zahlzeile(s, t.Objekt_L[r]);
    }
}

} // namespace

std::string Schnittdatei_Text(const Materialdaten& m, const Konturtabelle (&t)[2])
{
    std::string s;
    s.reserve(128 + (static_cast<size_t>(t[0].Zeilen()) + t[1].Zeilen()) * 3 * 16);
    Zahlzeile(s, m.Blockhoehe);
    Zahlzeile(s, m.Blocklaenge);
    Zahlzeile(s, m.Blockbreite);
    Zahlzeile(s, m.Materiallage);
    Zahlzeile(s, m.Schlittenabstand);
    (s += Trennzeile) += Zeilenende;
    Seite_schreiben(s, t[0]);
    for (int i = 0; i < 3; ++i)
        (s += Trennzeile) += Zeilenende;
    Seite_schreiben(s, t[1]);
    return s;
}

std::optional<Dateifehler> Schnittdatei_einlesen(std::string_view text, Materialdaten& m,
                                                 Konturtabelle (&t)[2])
{
    Eintragsleser leser(text);
    // 0 geometry, 2 left side, 3 right side, 4 done; each separator triple
    // moves on, the first one straight from 0 to 2.
    int abschnitt = 0;
    while (abschnitt != 4 && !leser.Ende()) {
        std::string_view e[3];
        // The loop's test guarantees the first item; the file may end before
        // the other two. The missing item belongs on the line after the last
        // one read.
        for (int i = 0; i < 3; ++i) {
            const auto gelesen = leser.Naechster();
            if (!gelesen)
                return In_Zeile(dateifehler::Dateiende_erreicht(), i > 0 ? leser.Zeile(e[i - 1]) + 1 : 1);
            e[i] = *gelesen;
        }
        const bool trenner = e[2] == Trennzeile;
        if (abschnitt == 0 && !trenner) {
            double* ziel[3] = {&m.Blockhoehe, &m.Blocklaenge, &m.Blockbreite};
            for (int i = 0; i < 3; ++i) {
                const auto wert = zahl::Nachsichtig(e[i]);
                if (!wert)
                    return In_Zeile(dateifehler::Zahl_zu_gross(), leser.Zeile(e[i]));
                *ziel[i] = *wert;
            }
        } else if (abschnitt == 0) {
            const auto lage = zahl::Nachsichtig_Ganzzahl(e[0]);
            if (!lage)
                return In_Zeile(dateifehler::Zahl_zu_gross(), leser.Zeile(e[0]));
            const auto abstand = zahl::Nachsichtig_Ganzzahl(e[1]);
            if (!abstand)
                return In_Zeile(dateifehler::Zahl_zu_gross(), leser.Zeile(e[1]));
            m.Materiallage = *lage;
            m.Schlittenabstand = *abstand;
            abschnitt = 2;
        } else if (trenner) {
            ++abschnitt;
        } else {
            int falsch = 0;
            if (auto fehler = Zeile_aufnehmen(t[abschnitt - 2], e, falsch))
                return In_Zeile(*fehler, leser.Zeile(e[falsch]));
        }
    }
    return std::nullopt;
}

bool Datei_schreiben(Kontext& k, std::string_view bei_fehler)
{
    return Datei_schreiben(k, k.z.Kontur.Dateipfad, bei_fehler);
}

bool Datei_schreiben(Kontext& k, const std::string& pfad, std::string_view bei_fehler)
{
    Konturzustand& c = k.z.Kontur;
    const std::string text = Schnittdatei_Text(k.z.Konfig.Material, c.Tabelle);
    // An empty name would leave a stray temporary file in the working directory.
    auto fehler = Koordinaten_pruefen(c.Tabelle);
    if (!fehler)
        fehler = pfad.empty() ? std::optional(dateifehler::Aus_errno(ENOENT)) : Dateiinhalt_schreiben(pfad, text);
    if (fehler) {
        if (!bei_fehler.empty())
            (fehler->Beschreibung += '\r') += bei_fehler;
        Fehler_melden(k, *fehler);
        return false;
    }
    c.Daten_geaendert = false;
    k.anz.Bedienelemente_aktualisieren();
    return true;
}

bool Datei_lesen(Kontext& k) { return Datei_lesen(k, k.z.Kontur.Dateipfad); }

bool Datei_lesen(Kontext& k, const std::string& pfad)
{
    Konturzustand& c = k.z.Kontur;
    c.Aktuelle_Seite = Konturseite::Keine;
    Seite_zuruecksetzen(k);
    // No point can be current in an emptied table.
    c.Aktueller_Punkt[0] = c.Aktueller_Punkt[1] = 0;

    // Read into copies: a file that fails half way leaves no half job that
    // could be cut or saved, and the block geometry as it was.
    Materialdaten material = k.z.Konfig.Material;
    Konturtabelle tabelle[2];
    const Dateiinhalt inhalt = Dateiinhalt_lesen(pfad, Groesste_Schnittdatei);
    std::optional<Dateifehler> fehler = inhalt.fehler;
    if (!fehler)
        fehler = Schnittdatei_einlesen(inhalt.text, material, tabelle);
    if (fehler) {
        Fehler_melden(k, *fehler);
        k.anz.Bedienelemente_aktualisieren();
        return false;
    }

    k.z.Konfig.Material_uebernehmen(material);
    for (int s = 0; s < 2; ++s) {
        c.Tabelle[s] = std::move(tabelle[s]);
        c.Tabelle[s].Zeile_anhaengen(0, 0, 0);
    }
    k.z.Ansicht.Beide_Seiten_geladen();
    c.Aktuelle_Seite = Konturseite::Rechts;
    // Point 1 is current on each side that has one; a side without contour
    // rows has none.
    for (int s = 0; s < 2; ++s)
        c.Aktueller_Punkt[s] = c.Tabelle[s].Zeilen() >= 3 ? 1 : 0;
    k.anz.Bild_loeschen();
    k.anz.Bild_zeichnen();
    k.anz.Bedienelemente_aktualisieren();
    return true;
}
