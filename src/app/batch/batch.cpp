/*
 * Runs the batch tool from its command line. Batch_ausfuehren reads the global options that come
 * before the command into a Batch_Aufruf, finds the command by name in the Befehle table, and
 * passes the remaining arguments to that entry's function, whose result it returns. Every usage
 * error goes through Aufruffehler, which prints the message, the header line and each entry's
 * usage text from the same table. So the help always lists exactly the commands that can be
 * dispatched. Arguments after the command name, including its own options such as --chord, are
 * left to the command.
 */
#include "app/batch/batch.h"

#include "app/batch/befehle.h"
#include "app/batch/sitzung.h"
#include "motion/grbl_anschluss.h"
#include "app/signale.h"
#include "base/zahlen.h"
#include "config/verbindung_datei.h"

#include <algorithm>
#include <iostream>
#include <iterator>

namespace {

// Printed after the message on every usage error; it names the options Batch_ausfuehren accepts
// before the command.
constexpr const char* Kopfzeile =
    "Aufruf: kelvaro-batch [--config VERZEICHNIS] [--status BYTE] [--port grbl:GERÄT[,BAUD]] BEFEHL ...\n";

// In the order the usage text lists them.
constexpr Batch_Befehl Befehle[] = {
    {"startup", "  startup SPUR                      Programmstart, Spur der Portausgaben nach SPUR\n", Start_befehl},
    {"import",
     "  import LINKS.plt RECHTS.plt ZIEL.sto\n"
     "                                    beide Seiten importieren und als Schnittdatei speichern;\n"
     "                                    Profildateien (.dat) mit [--chord MM | --chord-left MM\n"
     "                                    --chord-right MM] [--twist-left GRAD] [--twist-right GRAD];\n"
     "                                    Zeichnungen (.dxf, .svg) mit [--tolerance MM] (Sehnen-\n"
     "                                    toleranz 0.001 bis 1, Vorgabe 0.02) [--layer EBENE]\n",
     Import_befehl},
    {"cut",
     "  cut [--stop-after ZEILE] DATEI.sto SPUR\n"
     "                                    Schnittdatei öffnen und schneiden (simulierter Port);\n"
     "                                    --stop-after hält an, sobald die Fahrt zu ZEILE endet;\n"
     "                                    mit --port grbl:... an die GRBL-Steuerung gestreamt, SPUR\n"
     "                                    ist dann das Protokoll aller Zeilen und Antworten\n",
     Schneiden_befehl},
    {"gcode",
     "  gcode [--dialect din|linuxcnc|grbl] DATEI.sto ZIEL\n"
     "                                    Schnittdatei öffnen und als G-Code speichern;\n"
     "                                    --dialect wählt die Steuerung (Vorgabe din)\n",
     G_Code_befehl},
    {"edit",
     "  edit DATEI.sto ZIEL.sto AKTION ...\n"
     "                                    bearbeiten wie im Fenster, dann speichern; AKTION:\n"
     "                                    left right point N pair+ pair- delete insert start reverse\n"
     "                                    move X Y  rotate CX CY WINKEL  mirror  scale FX [FY]\n"
     "                                    next prev point-move X Y  undo redo\n",
     Bearbeiten_befehl},
    {"view",
     "  view DATEI.sto AUSGABE [--window BxH] [--material] [--marks] [--carriage]\n"
     "                                    Konturansicht zeichnen: Bild (.png) oder Zeichenprotokoll\n",
     Ansicht_befehl},
    {"preview",
     "  preview DATEI.sto AUSGABE [--screen BxH] [--simulate fast|slow]\n"
     "                                    Daten schneiden Vorschau: Bild (.png) oder Zeichenprotokoll\n",
     Vorschau_befehl},
    {"program",
     "  program DATEI.sto AUSGABE\n"
     "                                    Schnittprogramm schreiben: Fahrten, Draht, Meldungen,\n"
     "                                    Gesamtdauer (ohne Sicherung, Datei bleibt unverändert)\n",
     Programm_befehl},
    {"check",
     "  check DATEI.sto\n"
     "                                    Prüfbericht: Drahtgeschwindigkeit und Fuge je Seite,\n"
     "                                    Drahtlänge, Verfahrweg, Gesamtzeit und Ergebnis\n",
     Pruef_befehl},
    {"calibrate",
     "  calibrate [--speeds V,V,...] [--depth MM] [--spacing MM] [--output program|cut|preview]\n"
     "            [--screen BxH] [--simulate fast|slow] AUSGABE\n"
     "                                    Kalibrierschnitt: ein Schlitz je Geschwindigkeit (Vorgabe\n"
     "                                    40,60,80,120,160 mm/min, Tiefe 20 mm, Abstand 15 mm);\n"
     "                                    AUSGABE ist das Schnittprogramm (program, Vorgabe), die\n"
     "                                    Spur oder das GRBL-Protokoll des Schnitts (cut) oder das\n"
     "                                    Bild des Vorschaufensters (preview)\n",
     Kalibrieren_befehl},
    {"material",
     "  material [--height MM] [--length MM] [--width MM] [--position MM] [--carriage-distance MM]\n"
     "           [--kerf-left MM] [--kerf-right MM] [--open-side left|right] [--kerf-model fixed|speed]\n"
     "           [--points V:K,...] [--exact-feed yes|no] [--preheat S] [--wire-stretch MM]\n"
     "                                    Maschinen und Material Daten ändern wie im Dialog (Ok, Ja):\n"
     "                                    Block, Lage, Schlittenabstand, Schnittfuge, Fugenmodell,\n"
     "                                    Vorschub genau, Vorheizen, Drahtdehnung höchstens\n",
     Material_befehl},
    {"fit",
     "  fit [--store] V:K,V:K,...         Fugenmodell k = a + b / v aus gemessenen Fugenbreiten\n"
     "                                    (mm/min:mm): a, b und die Fuge je Geschwindigkeit;\n"
     "                                    --store trägt sie wie \"Fugenbreiten eintragen\" als\n"
     "                                    Fuge nach Geschwindigkeit ein\n",
     Fugenmodell_befehl},
};

} // namespace

// Returns 2 so a wrong call is set apart from the 1 a command such as view returns when its work
// fails.
int Aufruffehler(const std::string& text)
{
    std::cerr << "kelvaro-batch: " << text << '\n' << Kopfzeile;
    // Each usage text ends in a newline, so the entries are written back to back in table order.
    for (const Batch_Befehl& b : Befehle)
        std::cerr << b.aufruf;
    return 2;
}

// Example: "--config d --status 7 cut a.sto s" sets verzeichnis to "d" and status to 7, then calls
// Schneiden_befehl with {"a.sto", "s"} and returns its status. argv[0] is not part of args.
int Batch_ausfuehren(int argc, char** argv)
{
    Rohrbruch_ignorieren();
    std::vector<std::string> args(argv + 1, argv + argc);
    Batch_Aufruf aufruf;
    size_t i = 0;
    // The loop stops at the first argument that does not start with "--", which is taken as the
    // command; rfind with position 0 tests only the prefix.
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        // Every global option takes a value, so an option in last place is refused before its name
        // is checked: a lone "--foo" reports a missing value, not an unknown option.
        if (i + 1 >= args.size())
            return Aufruffehler(args[i] + " ohne Wert");
        if (args[i] == "--config") {
            aufruf.verzeichnis = args[++i];
        } else if (args[i] == "--port") {
            // Grbl_Wahl_lesen may leave fehler empty; the message below then falls back to the
            // usage of --port.
            std::string fehler;
            aufruf.grbl = Grbl_Wahl_lesen(args[++i], fehler);
            // The batch tool drives the parallel port only in simulation.
            if (!aufruf.grbl && args[i] != "sim")
                return Aufruffehler(fehler.empty() ? "--port verlangt grbl:GERÄT[,BAUD] oder sim" : fehler);
        } else if (args[i] == "--status") {
            // A number outside 0 to 255 is refused here, because the cast below would otherwise
            // wrap it; for example, 256 would become 0.
            const auto wert = zahl::Streng_Ganzzahl(args[++i]);
            if (!wert || *wert < 0 || *wert > 255)
                return Aufruffehler("--status verlangt eine Zahl von 0 bis 255");
            aufruf.status = static_cast<uint8_t>(*wert);
        } else {
            return Aufruffehler("unbekannte Option " + args[i]);
        }
    }
    // Reached when there are no arguments at all, or when the options used up all of them.
    if (i >= args.size())
        return Aufruffehler("kein Befehl");
    const std::string befehl = args[i++];
    // i is at most args.size() at this point, so the range may be empty; the command then sees no
    // arguments.
    const Befehlsargumente rest(args.begin() + static_cast<long>(i), args.end());
    // Looks the name up by exact match, in the order of the usage text; the first entry with that
    // name wins.
    const auto b = std::find_if(std::begin(Befehle), std::end(Befehle),
                                [&](const Batch_Befehl& x) { return befehl == x.name; });
    if (b == std::end(Befehle))
        return Aufruffehler("unbekannter Befehl " + befehl);
    // The command's return value becomes the tool's exit status, so a command's own usage errors,
    // reported through Aufruffehler, also end the tool with 2.
    return b->ausfuehren(aufruf, rest);
}
