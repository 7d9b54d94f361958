#include "app/batch/batch.h"

#include "app/batch/batch_bedienung.h"
#include "app/batch/batch_signale.h"
#include "app/batch/bearbeiten_befehl.h"
#include "app/batch/grbl_befehl.h"
#include "app/batch/sitzung.h"
#include "app/batch/vorschau_befehl.h"
#include "app/konfigurationsverzeichnis.h"
#include "app/programmstart.h"
#include "app/programmumgebung.h"
#include "app/spur.h"
#include "base/dateien.h"
#include "base/fehler_melden.h"
#include "base/kontext.h"
#include "base/zahlen.h"
#include "config/verbindung_datei.h"
#include "contour/dateibefehle.h"
#include "contour/hpgl_import.h"
#include "contour/profil_import.h"
#include "contour/sicherungsdatei.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/bildsteuerung.h"
#include "base/ui/bildflaeche.h"
#include "mainwindow/zeichenprotokoll.h"
#include "motion/g_code.h"
#include "motion/schnitt_vorbereiten.h"
#include "motion/schneiden.h"
#include "platform/simulierte_uhr.h"
#include "platform/simulierter_port.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace {

constexpr const char* Aufruf =
    "Aufruf: kelvaro-batch [--config VERZEICHNIS] [--status BYTE] [--port grbl:GERÄT[,BAUD]] BEFEHL ...\n"
    "  startup SPUR                      Programmstart, Spur der Portausgaben nach SPUR\n"
    "  import LINKS.plt RECHTS.plt ZIEL.sto\n"
    "                                    beide Seiten importieren und als Schnittdatei speichern;\n"
    "                                    Profildateien (.dat) mit [--chord MM | --chord-left MM\n"
    "                                    --chord-right MM] [--twist-left GRAD] [--twist-right GRAD]\n"
    "  cut [--stop-after ZEILE] DATEI.sto SPUR\n"
    "                                    Schnittdatei öffnen und schneiden (simulierter Port);\n"
    "                                    --stop-after hält an, sobald die Fahrt zu ZEILE endet;\n"
    "                                    mit --port grbl:... an die GRBL-Steuerung gestreamt, SPUR\n"
    "                                    ist dann das Protokoll aller Zeilen und Antworten\n"
    "  gcode [--dialect din|linuxcnc|grbl] DATEI.sto ZIEL\n"
    "                                    Schnittdatei öffnen und als G-Code speichern;\n"
    "                                    --dialect wählt die Steuerung (Vorgabe din)\n"
    "  edit DATEI.sto ZIEL.sto AKTION ...\n"
    "                                    bearbeiten wie im Fenster, dann speichern; AKTION:\n"
    "                                    left right point N pair+ pair- delete insert start reverse\n"
    "                                    move X Y  rotate CX CY WINKEL  mirror  scale FX [FY]\n"
    "                                    next prev point-move X Y\n"
    "  view DATEI.sto AUSGABE [--window BxH] [--material] [--marks] [--carriage]\n"
    "                                    Konturansicht zeichnen: Bild (.png) oder Zeichenprotokoll\n"
    "  preview DATEI.sto AUSGABE [--screen BxH] [--simulate fast|slow]\n"
    "                                    Daten schneiden Vorschau: Bild (.png) oder Zeichenprotokoll\n";

} // namespace

int Aufruffehler(const std::string& text)
{
    std::cerr << "kelvaro-batch: " << text << '\n' << Aufruf;
    return 2;
}

bool Sitzung::Start_in_Ordnung()
{
    const std::vector<std::string>& ersetzt = z.Konfig.Ersetzt_durch_Vorgaben;
    if (!bed.fehler_gezeigt && ersetzt.empty())
        return true;
    std::string was;
    for (const std::string& datei : ersetzt)
        was += (was.empty() ? "" : ", ") + datei;
    if (was.empty())
        was = "die Einstellungsdateien";
    Abbruch("Beim Programmstart ließen sich die Einstellungen nicht lesen oder schreiben; bitte " + was +
            " in " + z.Konfig.Verzeichnis + " prüfen. Es wurde nichts ausgeführt.");
    return false;
}

bool Sitzung::Oeffnen(const std::string& pfad)
{
    bed.dateien = {pfad};
    M_oefnen(k);
    bed.dateien.clear();
    return !z.Kontur.Schnittdatei.empty();
}

int Zeichnung_schreiben(Sitzung& s, const Bildflaeche* bild, const Zeichenprotokoll& protokoll,
                        const std::string& pfad)
{
    const auto fehler =
        bild != nullptr ? Als_PNG_speichern(*bild, pfad) : Dateiinhalt_schreiben(pfad, protokoll.Text());
    if (fehler) {
        Fehler_melden(s.k, *fehler);
        return 1;
    }
    return s.Ergebnis();
}

bool Bild_bereitstellen(const std::string& ausgabe, std::unique_ptr<Bildflaeche>& bild)
{
    if (!Als_PNG(ausgabe))
        return true;
    if (!Grafik_bereitstellen()) {
        std::cerr << "kelvaro-batch: keine Grafik für das Bild verfügbar\n";
        return false;
    }
    bild = std::make_unique<Bildflaeche>();
    // As large as a screen may be.
    bild->Groesste_seite_setzen(16384.0 * 15);
    return true;
}

bool Als_PNG(const std::string& pfad)
{
    return pfad.size() >= 4 && pfad.compare(pfad.size() - 4, 4, ".png") == 0;
}

std::optional<Bedienung::Groesse> Groesse_lesen(const std::string& text)
{
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    const auto b = zahl::Streng_Ganzzahl(text.substr(0, x));
    const auto h = zahl::Streng_Ganzzahl(text.substr(x + 1));
    if (!b || !h || *b < 1 || *h < 1)
        return std::nullopt;
    return Bedienung::Groesse{*b, *h};
}

namespace {

// Whether two names lead to one file: the same existing file (through links
// too) or, for one not yet there, the same place.
bool Gleicher_Ort(const std::string& a, const std::string& b)
{
    if (Dieselbe_Datei(a, b))
        return true;
    std::error_code ec1, ec2;
    const auto pa = std::filesystem::weakly_canonical(a, ec1);
    const auto pb = std::filesystem::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && pa == pb;
}

} // namespace

std::string Ziel_kollidiert(const std::string& ziel, std::initializer_list<std::string> eingaben,
                            const std::string& sicherung)
{
    for (const std::string& e : eingaben)
        if (Gleicher_Ort(ziel, e))
            return ziel + " ist zugleich die Eingabe " + e + "; es wird nichts überschrieben.";
    if (!sicherung.empty() && Gleicher_Ort(ziel, sicherung))
        return ziel + " ist zugleich die Sicherungskopie " + sicherung + " dieses Laufs; es wird nichts überschrieben.";
    return {};
}

namespace {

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

// Airfoil files come from many programs, some writing ".DAT".
bool Endet_auf_dat(const std::string& pfad)
{
    if (pfad.size() < 4)
        return false;
    std::string endung = pfad.substr(pfad.size() - 4);
    for (char& c : endung)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return endung == ".dat";
}

// An airfoil coordinate file for one side, as "Profil importieren..." reads it.
bool Profilseite_importieren(Sitzung& s, int seite, const std::string& pfad, const Profilvorgaben& v)
{
    s.bed.fehler_gezeigt = false;
    return Profil_importieren(s.k, seite, pfad, v) && !s.bed.fehler_gezeigt;
}

// The import command's options for airfoil files; the rest stays in `dateien`.
// An empty text when all were understood, else the usage error.
std::string Profiloptionen_lesen(const std::vector<std::string>& rest, std::vector<std::string>& dateien,
                                 Profilvorgaben (&v)[2])
{
    for (size_t j = 0; j < rest.size(); ++j) {
        const std::string& a = rest[j];
        if (a.rfind("--", 0) != 0) {
            dateien.push_back(a);
            continue;
        }
        const bool sehne = a == "--chord" || a == "--chord-left" || a == "--chord-right";
        const bool drehung = a == "--twist-left" || a == "--twist-right";
        if (!sehne && !drehung) {
            std::string t = "unbekannte Option ";
            t += a;
            return t;
        }
        const auto wert = j + 1 < rest.size() ? zahl::Streng(rest[++j]) : std::nullopt;
        if (!wert || (sehne && !(*wert > 0))) {
            std::string t = a;
            t += sehne ? " verlangt eine Profiltiefe in mm größer als 0" : " verlangt einen Winkel in Grad";
            return t;
        }
        for (int seite = 0; seite < 2; ++seite) {
            const bool gilt = a == "--chord" || a.ends_with(seite == 0 ? "-left" : "-right");
            if (gilt)
                (sehne ? v[seite].Sehne_mm : v[seite].Verwindung_Grad) = *wert;
        }
    }
    return {};
}

struct Ansichtswahl {
    std::string datei, ausgabe;
    double breite = 1920, hoehe = 1080;  // pixels of the main window's outer size
    bool material = false, marken = false, schlittenbahn = false;
};

bool Fenstergroesse_lesen(const std::string& text, Ansichtswahl& w)
{
    const auto g = Groesse_lesen(text);
    if (!g)
        return false;
    w.breite = g->breite;
    w.hoehe = g->hoehe;
    return true;
}

// The picture of a job as the main window shows it after "&Öffnen", or its
// carriage path view: the job is prepared on copies, so the tables stay as
// they were read. A ".png" gets the whole picture, unzoomed; any other name
// the record of what was drawn.
int Ansicht_zeichnen(Sitzung& s, const Ansichtswahl& w, const Bildflaeche* bild)
{
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    if (!s.Oeffnen(w.datei))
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
        a.Tabellenansicht = Ansichtsart::Schlittenbahn;
    }
    s.protokoll.Leeren();
    if (w.schlittenbahn)
        Schlittenbahn_zeichnen(s.k);
    else
        Bild_zeichnen(s.k);
    return Zeichnung_schreiben(s, bild, s.protokoll, w.ausgabe);
}

// The cut on the simulated port, its writes traced. SIGTERM, SIGINT and
// SIGHUP, and a trace that cannot be written any more, stop it as the stop
// key does: the wire off and the drivers asleep first, then the stop message
// and exit status 1.
int Port_schneiden_befehl(Sitzung& s, const std::string& datei, const std::string& spur, int stopp_nach)
{
    Signale_abfangen signale;
    Programmstart(s.k);
    if (!s.Start_in_Ordnung() || !s.Spur_oeffnen(spur))
        return 1;
    if (!s.Oeffnen(datei))
        return s.Abbruch("Die Datei " + datei + " konnte nicht geöffnet werden; es wurde nicht geschnitten.");
    // As if the stop key were pressed once the move to that row ended.
    s.z.Bewegung.Stopp_nach_Zeile = stopp_nach;
    // The trace holds what the cut writes, not the start-up's idle bytes.
    s.Spur_beginnen();
    s.bed.bei_ereignissen = [&s] {
        if (Signal_gekommen() != 0 || s.Spur_fehlerhaft())
            Stopp_anfordern(s.k);
    };
    const bool geschnitten = Signal_gekommen() == 0 && Daten_schneiden(s.k);
    s.bed.bei_ereignissen = nullptr;
    const bool spur_abgerissen = s.Spur_fehlerhaft();
    const bool spur_ok = s.Spur_schliessen();
    if (spur_abgerissen)
        s.Abbruch("Die Spur " + spur + " ließ sich nicht weiter schreiben; der Schnitt wurde deshalb angehalten.");
    const bool gestoert = Durch_Stoerung_angehalten(s.z.Bewegung);
    if (Signal_gekommen() != 0)
        return s.Abbruch(Signal_Text(Signal_gekommen()));
    return geschnitten && spur_ok && !gestoert ? s.Ergebnis() : 1;
}

} // namespace

int Batch_ausfuehren(int argc, char** argv)
{
    Batch_Signale_einrichten();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string verzeichnis;
    std::optional<uint8_t> status;
    std::optional<Maschinenverbindung> grbl;
    size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (i + 1 >= args.size())
            return Aufruffehler(args[i] + " ohne Wert");
        if (args[i] == "--config") {
            verzeichnis = args[++i];
        } else if (args[i] == "--port") {
            std::string fehler;
            grbl = Grbl_Wahl_lesen(args[++i], fehler);
            // The batch tool drives the parallel port only in simulation.
            if (!grbl && args[i] != "sim")
                return Aufruffehler(fehler.empty() ? "--port verlangt grbl:GERÄT[,BAUD] oder sim" : fehler);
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

    if (befehl == "preview")
        return Vorschau_befehl(verzeichnis, rest);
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
        if (const std::string t = Ziel_kollidiert(w.ausgabe, {w.datei}); !t.empty())
            return Aufruffehler(t);
        std::unique_ptr<Bildflaeche> bild;
        if (!Bild_bereitstellen(w.ausgabe, bild))
            return 1;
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
        const bool spur_ok = s.Spur_schliessen();
        // The trace shows the start-up as it was; a file put back to its
        // defaults is a failed start all the same.
        return spur_ok && s.z.Konfig.Ersetzt_durch_Vorgaben.empty() ? s.Ergebnis() : 1;
    }
    if (befehl == "import") {
        std::vector<std::string> dateien;
        Profilvorgaben vorgaben[2];
        if (const std::string falsch = Profiloptionen_lesen(rest, dateien, vorgaben); !falsch.empty())
            return Aufruffehler(falsch);
        if (dateien.size() != 3)
            return Aufruffehler("import verlangt LINKS.plt RECHTS.plt ZIEL.sto");
        if (const std::string t = Ziel_kollidiert(Mit_Endung(dateien[2], ".sto"), {dateien[0], dateien[1]});
            !t.empty())
            return Aufruffehler(t);
        Programmstart(s.k);
        if (!s.Start_in_Ordnung())
            return 1;
        for (int seite = 0; seite < 2; ++seite) {
            const std::string& pfad = dateien[static_cast<size_t>(seite)];
            const bool gelesen = Endet_auf_dat(pfad) ? Profilseite_importieren(s, seite, pfad, vorgaben[seite])
                                                     : Seite_importieren(s, seite, pfad);
            if (!gelesen)
                return s.Abbruch("Die Datei " + pfad + " ergab keine Kontur; es wurde keine Schnittdatei geschrieben.");
        }
        s.bed.fehler_gezeigt = false;
        s.bed.dateien = {dateien[2]};
        M_speichern_unter(s.k);
        return s.Ergebnis();
    }
    if (befehl == "edit")
        return Bearbeiten_befehl(s, rest);
    if (befehl == "cut") {
        std::vector<std::string> dateien;
        int stopp_nach = -1;
        for (size_t j = 0; j < rest.size(); ++j) {
            if (rest[j] == "--stop-after") {
                const auto zeile = j + 1 < rest.size() ? zahl::Streng_Ganzzahl(rest[++j]) : std::nullopt;
                if (!zeile || *zeile < 0)
                    return Aufruffehler("--stop-after verlangt eine Zeilennummer ab 0");
                stopp_nach = *zeile;
            } else if (rest[j].rfind("--", 0) == 0) {
                return Aufruffehler("unbekannte Option " + rest[j]);
            } else {
                dateien.push_back(rest[j]);
            }
        }
        if (dateien.size() != 2)
            return Aufruffehler("cut verlangt DATEI.sto SPUR");
        if (const std::string t = Ziel_kollidiert(dateien[1], {dateien[0]}, Sicherungsname(dateien[0])); !t.empty())
            return Aufruffehler(t);
        if (grbl)
            return Grbl_schneiden_befehl(s, *grbl, dateien[0], dateien[1], stopp_nach);
        return Port_schneiden_befehl(s, dateien[0], dateien[1], stopp_nach);
    }
    if (befehl == "gcode") {
        std::vector<std::string> dateien;
        // The option, not the target's extension, names the dialect: without
        // it a target "x.ngc" still gives "x.din", as it always did.
        G_Code_Dialekt dialekt = G_Code_Dialekt::Din;
        for (size_t j = 0; j < rest.size(); ++j) {
            if (rest[j] == "--dialect") {
                const auto gewaehlt = j + 1 < rest.size() ? G_Code_Dialekt_namens(rest[++j]) : std::nullopt;
                if (!gewaehlt)
                    return Aufruffehler("--dialect verlangt din, linuxcnc oder grbl");
                dialekt = *gewaehlt;
            } else if (rest[j].rfind("--", 0) == 0) {
                return Aufruffehler("unbekannte Option " + rest[j]);
            } else {
                dateien.push_back(rest[j]);
            }
        }
        if (dateien.size() != 2)
            return Aufruffehler("gcode verlangt DATEI.sto ZIEL.din");
        if (const std::string t =
                Ziel_kollidiert(G_Code_Dateiname(dateien[1], dialekt), {dateien[0]}, Sicherungsname(dateien[0]));
            !t.empty())
            return Aufruffehler(t);
        Programmstart(s.k);
        if (!s.Start_in_Ordnung())
            return 1;
        if (!s.Oeffnen(dateien[0]))
            return s.Abbruch("Die Datei " + dateien[0] + " konnte nicht geöffnet werden; es wurde kein G-Code geschrieben.");
        // The save dialog answered with the target, so its name is completed
        // as the window's dialog would have it.
        s.bed.dateien = {dateien[1]};
        const bool geschrieben = G_Code_Speichern(s.k, dialekt);
        return geschrieben ? s.Ergebnis() : 1;
    }
    return Aufruffehler("unbekannter Befehl " + befehl);
}
