#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/ui/bildflaeche.h"
#include "contour/konturzustand_aendern.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/zeichenprotokoll.h"
#include "motion/schnitt_vorbereiten.h"

#include <memory>

namespace {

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
        Konturtabelle gelesen[2] = {s.z.Kontur.Tabelle[0], s.z.Kontur.Tabelle[1]};
        const bool vorbereitet = Schnitt_vorbereiten(s.k);
        Tabellen_einsetzen(s.z.Kontur, gelesen);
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


} // namespace

int Ansicht_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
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
    Sitzung s(aufruf, bild.get());
    return Ansicht_zeichnen(s, w, bild.get());
}
