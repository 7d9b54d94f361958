#include "motion/grbl_anschluss.h"
#include "app/konfigurationsverzeichnis.h"
#include "app/programmstart.h"
#include "app/programmumgebung.h"
#include "app/signale.h"
#include "app/spur.h"
#include "app/ui/qt_bedienung.h"
#include "app/ui/signale.h"
#include "base/dateien.h"
#include "base/kontext.h"
#include "config/verbindung_datei.h"
#include "contour/dateibefehle.h"
#include "contour/rettung.h"
#include "motion/grbl_steuerung.h"
#include "motion/portausgabe.h"
#include "motion/schneiden.h"
#include "mainwindow/ui/hauptprog.h"
#include "platform/echtzeituhr.h"
#include "platform/portanschluss.h"
#include "platform/seriell/serielle_leitung.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

struct Optionen {
    std::string konfiguration;
    std::string port;
    std::string datei;  // a cut file to open at start, as a file manager passes it
    bool nach_start_beenden = false;  // for tests: end once the event loop runs
};

bool Optionen_lesen(const QStringList& args, Optionen& o)
{
    if (const char* p = std::getenv("KELVARO_PORT"))
        o.port = p;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == "--config" && i + 1 < args.size())
            o.konfiguration = args[++i].toStdString();
        else if (args[i] == "--port" && i + 1 < args.size())
            o.port = args[++i].toStdString();
        else if (args[i] == "--beenden-nach-start")
            o.nach_start_beenden = true;
        else if (!args[i].startsWith("-") && o.datei.empty() && !args[i].isEmpty())
            o.datei = QFileInfo(args[i]).absoluteFilePath().toStdString();
        else
            return false;
    }
    return true;
}

constexpr const char* Aufruf =
    "Aufruf: kelvaro [--config VERZEICHNIS] [--port sim|sim:DATEI|GERÄT|grbl:GERÄT[,BAUD]] [SCHNITTDATEI.sto]\n";

// Answered before the toolkit starts, so they work on a terminal without a
// display.
std::optional<int> Auskunft(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << Aufruf
                      << "Steuert eine Styroporschneidemaschine mit vier Achsen (Heißdraht) über den Parallelport.\n"
                         "  --config VERZEICHNIS  Ordner der Maschinen-, Material- und Portdaten\n"
                         "  --port sim            Parallelport nur simulieren\n"
                         "  --port sim:DATEI      simulieren und jede Portausgabe in DATEI schreiben\n"
                         "  --port GERÄT          diese ppdev-Schnittstelle verwenden (z. B. /dev/parport0)\n"
                         "  --port grbl:GERÄT[,BAUD]\n"
                         "                        eine GRBL-Steuerung an dieser seriellen Schnittstelle\n"
                         "                        (z. B. grbl:/dev/ttyUSB0, Vorgabe 115200 Baud)\n"
                         "  --version             Versionsnummer zeigen\n"
                         "  SCHNITTDATEI.sto      diese Schnittdatei beim Start öffnen\n"
                         "Ohne --port gilt die Umgebungsvariable KELVARO_PORT, sonst der in den Maschinendaten\n"
                         "gewählte Anschluss (Parallelport der eingestellten Portadresse oder GRBL).\n";
            return 0;
        }
        if (a == "--version") {
            std::cout << "kelvaro " << KELVARO_VERSION << '\n';
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto ende = Auskunft(argc, argv))
        return *ende;
    // Qt's file dialog writes dates and file sizes the way the system locale
    // says; on a desktop that is not German the program's dialogs still show
    // German ones. Set before the toolkit reads the environment; a user's
    // LC_ALL is left alone. The program's own numbers do not depend on the
    // locale (base/zahlen.h), and nothing of it reads the time locale.
    if (std::getenv("LC_ALL") == nullptr)
        for (const char* kategorie : {"LC_TIME", "LC_NUMERIC"}) {
            const char* gesetzt = std::getenv(kategorie) != nullptr ? std::getenv(kategorie) : std::getenv("LANG");
            if (gesetzt == nullptr || std::string_view(gesetzt).substr(0, 2) != "de")
                ::setenv(kategorie, "de_DE.UTF-8", 1);
        }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvaro");
    // The toolkit's own dialogs (file dialogs, message box buttons) speak
    // German like the rest of the program, where the translations are
    // installed, and show dates and numbers the German way (the file
    // dialog's dates and sizes).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qt_deutsch;
    if (qt_deutsch.load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_deutsch);
    Optionen o;
    if (!Optionen_lesen(QApplication::arguments(), o)) {
        std::cerr << Aufruf;
        return 2;
    }

    std::string wahl_fehler;
    const std::optional<Maschinenverbindung> grbl_wahl = Grbl_Wahl_lesen(o.port, wahl_fehler);
    if (!wahl_fehler.empty()) {
        std::cerr << "kelvaro: " << wahl_fehler << '\n' << Aufruf;
        return 2;
    }

    Echtzeituhr uhr;
    // With a GRBL board the parallel port stays out of it.
    Portanschluss port(grbl_wahl ? "sim" : o.port);
    Qt_Bedienung bed;
    Hauptprog fenster;
    Programmumgebung umgebung{bed, fenster, port, uhr, &fenster.Zeichnung(), &fenster.Vorschauzeichnung()};
    Gemeinsamer_Zustand& z = umgebung.z;
    Kontext& k = umgebung.k;
    z.Konfig.Verzeichnis = Konfigurationsverzeichnis_waehlen(o.konfiguration, Programmverzeichnis());
    fenster.Verbinden(k);

    // The trace is opened before the start-up writes, so it holds them and a
    // trace that cannot be written is said at once.
    Spurdatei spur(uhr.Frequenz());
    std::string spur_fehler;
    if (!port.Spurdatei().empty()) {
        if (const auto fehler = spur.Oeffnen(port.Spurdatei()))
            spur_fehler = port.Spurdatei() + ": " + fehler->Beschreibung;
        else
            port.Simulation().Spur_weitergeben(&uhr, &spur);
    }

    Programmstart(k);
    Grbl_Anschluss grbl(Grbl_Leitung_oeffnen);
    {
        std::string fehler;
        Maschinenverbindung gewaehlt;
        if (!grbl.Beim_Start_verbinden(k, grbl_wahl, !o.port.empty(), fehler, gewaehlt))
            std::cerr << "kelvaro: GRBL an " << Verbindung_Text(gewaehlt) << ": " << fehler << '\n';
    }
    // The machine data dialog changed the connection.
    fenster.Anschluss_wechseln_setzen([&] {
        std::string fehler;
        if (!grbl.Verbindung_uebernehmen(k, fehler))
            bed.Fehlerhinweis("Die GRBL-Steuerung an " + Verbindung_Text(z.Konfig.Verbindung) +
                              " antwortet nicht: " + fehler);
    });
    // A missing board is looked for every three seconds and taken up once it
    // is there; not while a dialog waits for the user.
    QTimer wiederverbinden;
    wiederverbinden.setInterval(3000);
    QObject::connect(&wiederverbinden, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == nullptr)
            grbl.Erneut_versuchen(k);
    });
    wiederverbinden.start();
    if (!spur_fehler.empty()) {
        z.Ansicht.Port_zeigen(z.Ansicht.Port_Text + " – Spur nicht möglich: " + spur_fehler);
        std::cerr << "kelvaro: Spur nicht möglich: " << spur_fehler << '\n';
    }
    bed.Besitzer_setzen(&fenster);
    fenster.Bedienelemente_aktualisieren();
    // The size the window returns to when the user restores it from
    // maximised: most of the screen, centred.
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const QRect frei = schirm->availableGeometry();
        fenster.resize(frei.width() * 4 / 5, frei.height() * 4 / 5);
        fenster.move(frei.center() - fenster.rect().center());
    }
    fenster.showMaximized();
    // Tables kept when the desktop ended the last run are offered once the
    // window stands.
    // A cut file named on the command line (a double click in the file
    // manager) opens first, the recovery offer after it.
    QTimer::singleShot(0, &fenster, [&] {
        if (!o.datei.empty())
            Schnittdatei_oeffnen(k, o.datei);
        Rettung_anbieten(k);
        fenster.Bedienelemente_aktualisieren();
    });

    // The desktop's signal: a running job stops where it stands (the wire
    // off first), no box waits for an answer, and the program ends once the
    // job has unwound, its unsaved tables kept in a recovery file.
    bool durch_signal = false;
    Rohrbruch_ignorieren();
    Signale_abfangen signale;
    Beenden_bei_Signal(&app, [&] {
        if (durch_signal)
            return;
        durch_signal = true;
        bed.Stumm_schalten();
        Auftrag_anhalten_und_beenden(k);
    });
    if (o.nach_start_beenden)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int ergebnis = app.exec();

    if (durch_signal) {
        Rettung_schreiben(k);
        std::cerr << "kelvaro: " << Signal_Text(Signal_gekommen()) << '\n';
    }
    Programmende(k);
    grbl.Trennen(k);
    port.Simulation().Spur_weitergeben(nullptr, nullptr);
    if (const auto fehler = spur.Schliessen())
        std::cerr << "kelvaro: Spur nicht vollständig geschrieben: " << fehler->Beschreibung << '\n';
    return ergebnis;
}
