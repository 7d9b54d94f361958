#include "mainwindow/objekt_bearbeiten.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/konturoperationen.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/punktwahl.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

bool Eine_geladen(const Ansichtzustand& a) { return a.Seite_aktiv[0] || a.Seite_aktiv[1]; }
bool Beide_geladen(const Ansichtzustand& a) { return a.Seite_aktiv[0] && a.Seite_aktiv[1]; }

// The current side's table; none while no side is current.
Konturtabelle* Tabelle(Kontext& k)
{
    const int s = k.z.Kontur.Aktuelle_Seite;
    return s == 0 || s == 1 ? &k.z.Kontur.Tabelle[s] : nullptr;
}

// A field's value: its leading number ("," as separator); nothing usable
// (empty, a lone "-", a number too large) counts as 0.
double Feldwert(const std::string& text) { return zahl::Komma_Nachsichtig(text).value_or(0.0); }

// The largest X or Y of the contour rows, starting from 0.
double Groesstes(const std::vector<double>& werte)
{
    double m = 0;
    for (size_t i = 1; i + 1 < werte.size(); ++i)
        m = std::max(m, werte[i]);
    return m;
}

std::string Feldtext(double v) { return zahl::Dialogtext(v); }

const std::string Hundert = "100";

// Every value a cut file can hold and read back.
bool Darstellbar(double v) { return std::isfinite(v) && std::fabs(v) <= 1.79769313486231e308; }

bool Ausserhalb_melden(Kontext& k)
{
    k.bed.Fehlerhinweis("Das Ergebnis liegt außerhalb des Zahlenbereichs einer Schnittdatei; es wurde nichts "
                        "geändert.");
    return false;
}

} // namespace

void Objekt_verschieben(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    const Konturtabelle* t = Tabelle(k);
    if (!Eine_geladen(a) || t == nullptr || t->Zeilen() < 1)
        return;
    a.Bearbeitungsmodus = 6;
    a.Koordinaten_sichtbar = true;
    a.Eingabe[0] = Feldtext(t->X[0] / 1000);
    a.Eingabe[1] = Feldtext(t->Y[0] / 1000);
    a.Eingabefokus_X = true;
    Seite_waehlen(k, k.z.Kontur.Aktuelle_Seite);
}

void Objekt_Ursprung_setzen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    Konturtabelle* t = Tabelle(k);
    if (t == nullptr || t->Zeilen() < 1)
        return;
    for (int i = 0; i < 2; ++i)
        if (a.Eingabe[i].empty())
            a.Eingabe[i].assign(1, '0');
    const double x = Feldwert(a.Eingabe[0]) * 1000, y = Feldwert(a.Eingabe[1]) * 1000;
    if (!Darstellbar(x) || !Darstellbar(y)) {
        Ausserhalb_melden(k);
        return;
    }
    t->X[0] = x;
    t->Y[0] = y;
    k.z.Kontur.Daten_geaendert = true;
    a.Eingabemodus_beenden();
    Bild_zeichnen(k);
}

void Objekt_Ursprung_aus_Maus(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabe[0] = Feldtext(Maus_mm_X(a, a.Los_X));
    a.Eingabe[1] = Feldtext(Maus_mm_Y(a, a.Los_Y));
    Objekt_Ursprung_setzen(k);
}

void Objekt_drehen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    if (!Eine_geladen(a) || Tabelle(k) == nullptr)
        return;
    a.Bearbeitungsmodus = 5;
    a.Drehen_sichtbar = a.Koordinaten_sichtbar = true;
    a.Eingabe[0].assign(1, '0');
    a.Eingabe[1].assign(1, '0');
    a.Eingabefokus_X = true;
    Drehkreuz_aus_Eingabe(k);
}

void Drehkreuz_zeigen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Drehkreuz_X = a.Maus_X;
    a.Drehkreuz_Y = a.Maus_Y;
    a.Drehkreuz_sichtbar = true;
}

void Drehkreuz_aus_Eingabe(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Konturtabelle* t = Tabelle(k);
    if (t == nullptr || t->Zeilen() < 1)
        return;
    a.Maus_X = static_cast<float>((t->X[0] + Feldwert(a.Eingabe[0]) * 1000) * a.Massstab / 1000 + 50);
    a.Maus_Y = static_cast<float>(a.Nullpunkt_Y - (t->Y[0] + Feldwert(a.Eingabe[1]) * 1000) * a.Massstab / 1000);
    Drehkreuz_zeigen(k);
}

void Drehpunkt_aus_Maus(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Konturtabelle* t = Tabelle(k);
    if (t == nullptr || t->Zeilen() < 1)
        return;
    const double mx = Maus_mm_X(a, a.Los_X), my = Maus_mm_Y(a, a.Los_Y);
    a.Eingabe[0] = Feldtext(std::floor((mx - t->X[0] / 1000) * 100) / 100);
    a.Eingabe[1] = Feldtext(std::floor((my - t->Y[0] / 1000) * 100) / 100);
    a.Maus_X = a.Los_X;
    a.Maus_Y = a.Los_Y;
    Drehkreuz_zeigen(k);
}

std::pair<double, double> Punkt_drehen(double w, double x, double y)
{
    const double pi = 4 * std::atan(1.0);
    const double r = std::sqrt(x * x + y * y);
    double p = 0;
    if (x == 0 && y > 0)
        p = 90;
    else if (x == 0 && y < 0)
        p = 270;
    else if (y == 0)
        p = x < 0 ? 180 : 0;
    else
        p = std::atan(y / x) * 180 / pi + (x < 0 ? 180 : 0);
    double q = std::floor(p * 1000) / 1000 + w;
    q = std::floor(q * 1000) / 1000;
    return {std::floor(r * std::cos(q * pi / 180)), std::floor(r * std::sin(q * pi / 180))};
}

void Drehung_ausfuehren(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    Konturtabelle* t = Tabelle(k);
    // Without contour rows there is nothing to turn or to shift back.
    if (t == nullptr || t->Zeilen() < 3)
        return;
    const double w = Feldwert(a.Eingabe[2]);
    const double cx = Feldwert(a.Eingabe[0]) * 1000, cy = Feldwert(a.Eingabe[1]) * 1000;
    const double ax = std::floor(t->X[0] + cx), ay = std::floor(t->Y[0] + cy);
    // Worked out on a copy first: a result out of range changes nothing.
    {
        Konturtabelle probe = *t;
        bool gut = Darstellbar(w) && Darstellbar(ax) && Darstellbar(ay);
        for (int i = 1; gut && i <= probe.Zeilen() - 2; ++i) {
            const auto [x, y] = Punkt_drehen(w, probe.X[i], probe.Y[i]);
            gut = Darstellbar(x) && Darstellbar(y);
        }
        if (!gut) {
            Ausserhalb_melden(k);
            return;
        }
    }
    a.Fadenkreuz_X = static_cast<float>(ax / 1000 * a.Massstab + 50);
    a.Fadenkreuz_Y = static_cast<float>(a.Nullpunkt_Y - ay / 1000 * a.Massstab);
    for (int i = 1; i <= t->Zeilen() - 2; ++i)
        std::tie(t->X[i], t->Y[i]) = Punkt_drehen(w, t->X[i], t->Y[i]);
    const auto [rx, ry] = Punkt_drehen(w, cx, cy);
    const double mx = Minimum_abziehen(k, Spalte::X);
    const double my = Minimum_abziehen(k, Spalte::Y);
    t->X[0] = std::max(ax - rx + mx, 0.0);
    t->Y[0] = std::max(ay - ry + my, 0.0);
    a.Eingabemodus_beenden();
    a.Eingabe[2].assign(1, '0');
    k.z.Kontur.Daten_geaendert = true;
    Bild_zeichnen(k);
}

void Objekt_spiegeln(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    if (!Beide_geladen(a)) {
        k.bed.Fehlerhinweis("Eine Seite Wurde nicht Importiert");
        return;
    }
    Konturtabelle* t = Tabelle(k);
    if (t == nullptr)
        return;
    const double m = Groesstes(t->X);
    for (int i = 1; i <= t->Zeilen() - 2; ++i)
        t->X[i] = m - t->X[i];
    // The job changed: without this the program would end without asking.
    k.z.Kontur.Daten_geaendert = true;
    Bild_zeichnen(k);
}

void Objekt_skalieren(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    if (!Beide_geladen(a)) {
        k.bed.Fehlerhinweis("Eine Seite Wurde nicht Importiert");
        return;
    }
    a.Eingabemodus_beenden();
    const Konturtabelle* t = Tabelle(k);
    if (t == nullptr)
        return;
    a.Bearbeitungsmodus = 8;
    a.Gleich_skalieren_sichtbar = true;
    a.Gleich_skalieren = true;
    a.Koordinaten_sichtbar = true;
    a.Eingabe[0] = Hundert;
    a.Eingabefokus_X = true;
    a.Eingabe_Y_aktiv = false;
    a.Eingabe[1] = Hundert;
    a.Skalier_Max_X = Groesstes(t->X);
    a.Skalier_Max_Y = Groesstes(t->Y);
    a.X_Pos_Text = Feldtext(std::floor(a.Skalier_Max_X / 10) / 100);
    a.Y_Pos_Text = Feldtext(std::floor(a.Skalier_Max_Y / 10) / 100);
    a.Ansicht_gesperrt = true;
}

void Gleich_skalieren_umschalten(Kontext& k, bool an)
{
    k.z.Ansicht.Gleich_skalieren = an;
    k.z.Ansicht.Eingabe_Y_aktiv = !an;
}

void Eingabe_geaendert(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    if (a.Bearbeitungsmodus != 8)
        return;
    if (a.Gleich_skalieren)
        a.Eingabe[1] = a.Eingabe[0];
    a.X_Pos_Text = Feldtext(std::floor(a.Skalier_Max_X / 10) / 100 / 100 * Feldwert(a.Eingabe[0]));
    a.Y_Pos_Text = Feldtext(std::floor(a.Skalier_Max_Y / 10) / 100 / 100 * Feldwert(a.Eingabe[1]));
}

void Skalierung_ausfuehren(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    k.z.Kontur.Daten_geaendert = true;
    const double fx = Feldwert(a.Eingabe[0]), fy = Feldwert(a.Eingabe[1]);
    Konturtabelle* t = Tabelle(k);
    if (t != nullptr) {
        for (int i = 1; i <= t->Zeilen() - 2; ++i)
            if (!Darstellbar(std::floor(t->X[i]) / 100 * fx) || !Darstellbar(std::floor(t->Y[i]) / 100 * fy)) {
                Ausserhalb_melden(k);
                Bild_zeichnen(k);
                return;
            }
        for (int i = 1; i <= t->Zeilen() - 2; ++i) {
            t->X[i] = std::floor(t->X[i]) / 100 * fx;
            t->Y[i] = std::floor(t->Y[i]) / 100 * fy;
        }
    }
    Bild_zeichnen(k);
}
