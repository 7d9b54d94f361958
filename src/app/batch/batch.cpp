#include "app/batch/batch.h"

#include "app/batch/batch_bedienung.h"
#include "app/konfigurationsverzeichnis.h"
#include "app/programmstart.h"
#include "app/programmumgebung.h"
#include "app/spur.h"
#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/dateibefehle.h"
#include "contour/hpgl_import.h"
#include "contour/punktbearbeitung.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/objekt_bearbeiten.h"
#include "mainwindow/punktwahl.h"
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/ui/bildflaeche.h"
#include "mainwindow/zeichenprotokoll.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schneiden.h"
#include "platform/simulierte_uhr.h"
#include "platform/simulierter_port.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace {

constexpr const char* Aufruf =
    "Aufruf: kelvaro-batch [--config VERZEICHNIS] [--status BYTE] BEFEHL ...\n"
    "  startup SPUR                      Programmstart, Spur der Portausgaben nach SPUR\n"
    "  import LINKS.plt RECHTS.plt ZIEL.sto\n"
    "                                    beide Seiten importieren und als Schnittdatei speichern\n"
    "  cut DATEI.sto SPUR                Schnittdatei öffnen und schneiden (simulierter Port)\n"
    "  edit DATEI.sto ZIEL.sto SCHRITT ...\n"
    "                                    Punkte bearbeiten wie im Fenster, dann speichern; SCHRITT:\n"
    "                                    links rechts punkt N vor zurueck plus minus loeschen\n"
    "                                    einfuegen anfang richtung verschieben X Y\n"
    "                                    objekt X Y  drehen CX CY WINKEL  spiegeln  skalieren FX FY\n"
    "  view DATEI.sto AUSGABE [--window BxH] [--material] [--marks] [--carriage]\n"
    "                                    Konturansicht zeichnen: Bild (.png) oder Zeichenprotokoll\n";

int Aufruffehler(const std::string& text)
{
    std::cerr << "kelvaro-batch: " << text << '\n' << Aufruf;
    return 2;
}

// One run of the program without windows: the shared record, the simulated
// clock and port, and messages on standard error.
struct Sitzung {
    // Draws into `bild` when given, else records what is drawn.
    explicit Sitzung(Zeichenflaeche* bild = nullptr) : umgebung{bed, anz, port, uhr, bild ? bild : &protokoll} {}

    Simulierte_Uhr uhr;
    Simulierter_Port port;
    Batch_Bedienung bed{std::cerr, uhr};
    Anzeige anz;
    Zeichenprotokoll protokoll;
    Programmumgebung umgebung;
    Gemeinsamer_Zustand& z = umgebung.z;
    Kontext& k = umgebung.k;
    Spurdatei spur{uhr.Frequenz()};

    int Ergebnis() const { return bed.fehler_gezeigt ? 1 : 0; }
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
    bool Spur_schliessen()
    {
        port.Spur_weitergeben(nullptr, nullptr);
        if (const auto fehler = spur.Schliessen()) {
            Fehler_melden(k, *fehler);
            return false;
        }
        return true;
    }
    // Tells which file a command failed on; the error box said why.
    int Abbruch(const std::string& text)
    {
        bed.Fehlerhinweis(text);
        return 1;
    }
};

// Imports one side; false (with the reason shown) when the file could not be
// read or holds no contour point.
bool Seite_importieren(Sitzung& s, int seite, const std::string& pfad)
{
    s.bed.fehler_gezeigt = false;
    s.bed.dateien = {pfad};
    Datei_importieren(s.k, seite);
    if (s.bed.fehler_gezeigt)
        return false;
    // Offset row, end row and at least one point between them.
    return s.z.Kontur.Tabelle[seite].Zeilen() >= 3;
}

// The point commands of the main window, one word each, applied in order to
// the opened job; numbers as typed into the window's fields.
int Bearbeiten(Sitzung& s, const std::vector<std::string>& rest)
{
    // A mistyped step is a call error, found before anything is opened.
    for (size_t i = 2; i < rest.size(); ++i) {
        const std::string& w = rest[i];
        const size_t werte = w == "punkt" ? 1 : w == "drehen" ? 3 : w == "verschieben" || w == "objekt" || w == "skalieren" ? 2 : 0;
        static const char* const worte[] = {"vor",      "zurueck", "plus",     "minus",       "loeschen",
                                            "einfuegen", "anfang", "richtung", "links",       "rechts",
                                            "punkt",    "verschieben", "objekt", "drehen", "spiegeln", "skalieren"};
        if (std::find(std::begin(worte), std::end(worte), w) == std::end(worte) || i + werte >= rest.size())
            return Aufruffehler("unbekannter oder unvollständiger Schritt " + w);
        i += werte;
    }
    Programmstart(s.k);
    s.bed.dateien = {rest[0]};
    M_oefnen(s.k);
    if (s.z.Kontur.Schnittdatei.empty())
        return s.Abbruch("Die Datei " + rest[0] + " konnte nicht geöffnet werden; es wurde nichts bearbeitet.");
    using Befehl = void (*)(Kontext&);
    const std::pair<const char*, Befehl> befehle[] = {
        {"vor", Punkt_vor},          {"zurueck", Punkt_zurueck},       {"plus", Zuordnung_plus},
        {"minus", Zuordnung_minus},  {"loeschen", Punkt_loeschen},     {"einfuegen", Punkt_einfuegen},
        {"anfang", Objekt_anfang_aendern}, {"richtung", Schneiderichtung_aendern},
        {"links", [](Kontext& k) { Seite_waehlen(k, 0); }}, {"rechts", [](Kontext& k) { Seite_waehlen(k, 1); }},
        {"spiegeln", Objekt_spiegeln},
    };
    // A command that opens the entry fields, the fields typed, then Enter.
    const auto mit_feldern = [&](Befehl befehl, size_t& i, std::initializer_list<int> felder) {
        befehl(s.k);
        for (int feld : felder)
            s.z.Ansicht.Eingabe[feld] = rest[++i];
        Eingabe_Taste(s.k, 0, 13);
    };
    for (size_t i = 2; i < rest.size(); ++i) {
        const std::string& schritt = rest[i];
        const auto befehl = std::find_if(std::begin(befehle), std::end(befehle),
                                         [&](const auto& b) { return schritt == b.first; });
        if (befehl != std::end(befehle)) {
            befehl->second(s.k);
        } else if (schritt == "punkt" && i + 1 < rest.size()) {
            const auto n = zahl::Streng_Ganzzahl(rest[++i]);
            if (!n)
                return Aufruffehler("punkt verlangt eine Zahl");
            const int seite = s.z.Kontur.Aktuelle_Seite;
            if (seite == 0 || seite == 1)
                s.z.Kontur.Aktueller_Punkt[seite] = *n;
        } else if (schritt == "verschieben") {
            mit_feldern(Punkt_verschieben, i, {0, 1});
        } else if (schritt == "objekt") {
            mit_feldern(Objekt_verschieben, i, {0, 1});
        } else if (schritt == "drehen") {
            mit_feldern(Objekt_drehen, i, {0, 1, 2});
        } else if (schritt == "skalieren") {
            // Both percentages as typed, "X = Y skalieren" unchecked.
            Objekt_skalieren(s.k);
            Gleich_skalieren_umschalten(s.k, false);
            s.z.Ansicht.Eingabe[0] = rest[++i];
            s.z.Ansicht.Eingabe[1] = rest[++i];
            Eingabe_Taste(s.k, 0, 13);
        } else {
            return Aufruffehler("unbekannter Schritt " + schritt);
        }
    }
    s.bed.dateien = {rest[1]};
    M_speichern_unter(s.k);
    return s.Ergebnis();
}

struct Ansichtswahl {
    std::string datei, ausgabe;
    double breite = 1920, hoehe = 1080;  // pixels of the main window's outer size
    bool material = false, marken = false, schlittenbahn = false;
};

// "BxH" in whole pixels, each at least 1.
bool Fenstergroesse_lesen(const std::string& text, Ansichtswahl& w)
{
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const auto b = zahl::Streng_Ganzzahl(text.substr(0, x));
    const auto h = zahl::Streng_Ganzzahl(text.substr(x + 1));
    if (!b || !h || *b < 1 || *h < 1)
        return false;
    w.breite = *b;
    w.hoehe = *h;
    return true;
}

bool Als_PNG(const std::string& pfad)
{
    return pfad.size() >= 4 && pfad.compare(pfad.size() - 4, 4, ".png") == 0;
}

// The picture of a job as the main window shows it after "&Öffnen", or its
// carriage path view: the job is prepared on copies, so the tables stay as
// they were read. A ".png" gets the whole picture, unzoomed; any other name
// the record of what was drawn.
int Ansicht_zeichnen(Sitzung& s, const Ansichtswahl& w, const Bildflaeche* bild)
{
    Programmstart(s.k);
    s.bed.fehler_gezeigt = false;
    s.bed.dateien = {w.datei};
    M_oefnen(s.k);
    s.bed.dateien.clear();
    if (s.z.Kontur.Schnittdatei.empty())
        return s.Abbruch("Die Datei " + w.datei + " konnte nicht geöffnet werden; es wurde nichts gezeichnet.");
    Ansichtzustand& a = s.z.Ansicht;
    // 15 drawing units to the pixel.
    a.Fensterbreite = w.breite * 15;
    a.Fensterhoehe = w.hoehe * 15;
    a.Material_Anzeigen = w.material;
    a.Stuetzstellen_Anzeige = w.marken;
    Massstab_berechnen(s.k);
    if (w.schlittenbahn) {
        const Konturtabelle gelesen[2] = {s.z.Kontur.Tabelle[0], s.z.Kontur.Tabelle[1]};
        const bool vorbereitet = Schnitt_vorbereiten(s.k);
        s.z.Kontur.Tabelle[0] = gelesen[0];
        s.z.Kontur.Tabelle[1] = gelesen[1];
        if (!vorbereitet)
            return 1;
        a.Tabellenansicht = 1;
    }
    s.protokoll.Leeren();
    if (w.schlittenbahn)
        Schlittenbahn_zeichnen(s.k);
    else
        Bild_zeichnen(s.k);
    const auto fehler = bild != nullptr ? Als_PNG_speichern(*bild, w.ausgabe)
                                        : Dateiinhalt_schreiben(w.ausgabe, s.protokoll.Text());
    if (fehler) {
        Fehler_melden(s.k, *fehler);
        return 1;
    }
    return s.Ergebnis();
}

} // namespace

int Batch_ausfuehren(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string verzeichnis;
    std::optional<uint8_t> status;
    size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (i + 1 >= args.size())
            return Aufruffehler(args[i] + " ohne Wert");
        if (args[i] == "--config") {
            verzeichnis = args[++i];
        } else if (args[i] == "--status") {
            const auto wert = zahl::Streng_Ganzzahl(args[++i]);
            if (!wert || *wert < 0 || *wert > 255)
                return Aufruffehler("--status verlangt eine Zahl von 0 bis 255");
            status = static_cast<uint8_t>(*wert);
        } else {
            return Aufruffehler("unbekannte Option " + args[i]);
        }
    }
    if (i >= args.size())
        return Aufruffehler("kein Befehl");
    const std::string befehl = args[i++];
    const std::vector<std::string> rest(args.begin() + static_cast<long>(i), args.end());

    if (befehl == "view") {
        Ansichtswahl w;
        size_t n = 0;
        for (size_t j = 0; j < rest.size(); ++j) {
            const std::string& a = rest[j];
            if (a == "--material")
                w.material = true;
            else if (a == "--marks")
                w.marken = true;
            else if (a == "--carriage")
                w.schlittenbahn = true;
            else if (a == "--window") {
                if (j + 1 >= rest.size() || !Fenstergroesse_lesen(rest[++j], w))
                    return Aufruffehler("--window verlangt BREITExHÖHE in Pixeln");
            } else if (a.rfind("--", 0) == 0)
                return Aufruffehler("unbekannte Option " + a);
            else if (n++ == 0)
                w.datei = a;
            else if (n == 2)
                w.ausgabe = a;
            else
                return Aufruffehler("view verlangt DATEI.sto AUSGABE");
        }
        if (n != 2)
            return Aufruffehler("view verlangt DATEI.sto AUSGABE");
        std::unique_ptr<Bildflaeche> bild;
        if (Als_PNG(w.ausgabe)) {
            if (!Grafik_bereitstellen()) {
                std::cerr << "kelvaro-batch: keine Grafik für das Bild verfügbar\n";
                return 1;
            }
            bild = std::make_unique<Bildflaeche>();
        }
        Sitzung s(bild.get());
        s.z.Konfig.Verzeichnis = Konfigurationsverzeichnis_waehlen(verzeichnis, Programmverzeichnis());
        return Ansicht_zeichnen(s, w, bild.get());
    }
    Sitzung s;
    s.z.Konfig.Verzeichnis = Konfigurationsverzeichnis_waehlen(verzeichnis, Programmverzeichnis());
    if (status)
        s.port.Statusbyte_setzen(*status);

    if (befehl == "startup") {
        if (rest.size() != 1)
            return Aufruffehler("startup verlangt die Spurdatei");
        if (!s.Spur_oeffnen(rest[0]))
            return 1;
        s.Spur_beginnen();
        Programmstart(s.k);
        s.Spur_schliessen();
        return s.Ergebnis();
    }
    if (befehl == "import") {
        if (rest.size() != 3)
            return Aufruffehler("import verlangt LINKS.plt RECHTS.plt ZIEL.sto");
        Programmstart(s.k);
        const bool start_fehler = s.bed.fehler_gezeigt;
        for (int seite = 0; seite < 2; ++seite)
            if (!Seite_importieren(s, seite, rest[static_cast<size_t>(seite)]))
                return s.Abbruch("Die Datei " + rest[static_cast<size_t>(seite)] +
                                 " ergab keine Kontur; es wurde keine Schnittdatei geschrieben.");
        s.bed.fehler_gezeigt = start_fehler;
        s.bed.dateien = {rest[2]};
        M_speichern_unter(s.k);
        return s.Ergebnis();
    }
    if (befehl == "edit") {
        if (rest.size() < 2)
            return Aufruffehler("edit verlangt DATEI.sto ZIEL.sto und Schritte");
        return Bearbeiten(s, rest);
    }
    if (befehl == "cut") {
        if (rest.size() != 2)
            return Aufruffehler("cut verlangt DATEI.sto SPUR");
        if (!s.Spur_oeffnen(rest[1]))
            return 1;
        Programmstart(s.k);
        s.bed.dateien = {rest[0]};
        M_oefnen(s.k);
        s.bed.dateien.clear();
        if (s.z.Kontur.Schnittdatei.empty())
            return s.Abbruch("Die Datei " + rest[0] + " konnte nicht geöffnet werden; es wurde nicht geschnitten.");
        // The trace holds what the cut writes, not the start-up's idle bytes.
        s.Spur_beginnen();
        const bool geschnitten = Daten_schneiden(s.k);
        const bool spur_ok = s.Spur_schliessen();
        return geschnitten && spur_ok ? s.Ergebnis() : 1;
    }
    return Aufruffehler("unbekannter Befehl " + befehl);
}
