/*
 * Runs the whole-contour commands of the current side (move, rotate, mirror, scale) as edit modes.
 * A command opens its mode and fills the entry fields, mouse releases and typed text update the
 * fields, and Enter applies the geometry through Ergebnis_uebernehmen and redraws. Table values
 * are thousandths of a millimetre while the fields show millimetres, hence the factor 1000
 * throughout. Row 0 is the offset row that places the whole contour.
 */
#include "mainwindow/objekt_bearbeiten.h"

#include "base/kontext.h"
#include "base/zahlen.h"
#include "contour/konturgeometrie.h"
#include "contour/konturoperationen.h"
#include "contour/konturzustand_aendern.h"
#include "mainwindow/ansichtsfenster.h"
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/punktwahl.h"

#include <cmath>

namespace {

const Konturtabelle* Tabelle(const Kontext& k) { return k.z.Kontur.Aktuelle_Tabelle(); }

std::string Feldtext(double v) { return zahl::Dialogtext(v); }

const std::string Hundert = "100";

} // namespace

// value_or(0.0) turns every failed parse into 0, so the commands here never see a missing value.
// Punkt_Position_setzen needs to reject bad input, so it parses on its own instead.
double Feldwert(const std::string& text) { return zahl::Komma_Nachsichtig(text).value_or(0.0); }

void Objekt_verschieben(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    const Konturtabelle* t = Tabelle(k);
    if (!a.Eine_Seite_aktiv() || t == nullptr || t->Zeilen() < 1)
        return;
    a.Bearbeitungsmodus = Bearbeitung::Verschieben;
    a.Koordinaten_sichtbar = true;
    // The fields start at the current placement: an offset row of 12500 thousandths shows as 12,5
    // mm.
    a.Eingabe[0] = Feldtext(t->X[0] / 1000);
    a.Eingabe[1] = Feldtext(t->Y[0] / 1000);
    a.Eingabefokus_X = true;
    Seite_waehlen(k, k.z.Kontur.Seitennr());
}

void Objekt_Ursprung_setzen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Konturtabelle* t = Tabelle(k);
    if (t == nullptr || t->Zeilen() < 1)
        return;
    // An emptied field is written back as "0", so the field shows exactly the value that is
    // applied.
    for (int i = 0; i < 2; ++i)
        if (a.Eingabe[i].empty())
            a.Eingabe[i].assign(1, '0');
    const double x = Feldwert(a.Eingabe[0]) * 1000, y = Feldwert(a.Eingabe[1]) * 1000;
    // A refused placement keeps the mode and its fields open; only a result that was taken ends
    // the mode and redraws.
    if (!Ergebnis_uebernehmen(k, Kontur_platzieren(*t, x, y)))
        return;
    a.Eingabemodus_beenden();
    Bild_zeichnen(k);
}

void Objekt_Ursprung_aus_Maus(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    // The release point goes through the same 0.01 mm rounding as the position display, so the new
    // origin matches the numbers the user saw.
    a.Eingabe[0] = Feldtext(Maus_mm_X(a, a.Los_X));
    a.Eingabe[1] = Feldtext(Maus_mm_Y(a, a.Los_Y));
    Objekt_Ursprung_setzen(k);
}

void Objekt_drehen(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    if (!a.Eine_Seite_aktiv() || Tabelle(k) == nullptr)
        return;
    a.Bearbeitungsmodus = Bearbeitung::Drehen;
    a.Drehen_sichtbar = a.Koordinaten_sichtbar = true;
    a.Eingabe[0].assign(1, '0');
    a.Eingabe[1].assign(1, '0');
    a.Eingabefokus_X = true;
    // With both centre fields at 0, the cross first appears on the offset row's position.
    Drehkreuz_aus_Eingabe(k);
}

void Drehkreuz_aus_Eingabe(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Konturtabelle* t = Tabelle(k);
    if (t == nullptr || t->Zeilen() < 1)
        return;
    // Centre in drawing units is (offset + field mm * 1000) * Massstab / 1000 + 50. For example,
    // offset 10000, field 5 and Massstab 2 give 15000 * 2 / 1000 + 50 = 80. Y is subtracted from
    // Nullpunkt_Y because the picture's y grows downward.
    a.Maus_X = static_cast<float>((t->X[0] + Feldwert(a.Eingabe[0]) * 1000) * a.Massstab / 1000 + 50);
    a.Maus_Y = static_cast<float>(a.Nullpunkt_Y - (t->Y[0] + Feldwert(a.Eingabe[1]) * 1000) * a.Massstab / 1000);
    a.Drehkreuz_an_Maus();
}

void Drehpunkt_aus_Maus(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Konturtabelle* t = Tabelle(k);
    if (t == nullptr || t->Zeilen() < 1)
        return;
    const double mx = Maus_mm_X(a, a.Los_X), my = Maus_mm_Y(a, a.Los_Y);
    // The fields hold the centre relative to the offset row, floored to 0.01 mm: a release at 30
    // mm with an offset of 10000 gives 20.
    a.Eingabe[0] = Feldtext(std::floor((mx - t->X[0] / 1000) * 100) / 100);
    a.Eingabe[1] = Feldtext(std::floor((my - t->Y[0] / 1000) * 100) / 100);
    // The cross sits on the release point itself, not on the rounded centre.
    a.Maus_X = a.Los_X;
    a.Maus_Y = a.Los_Y;
    a.Drehkreuz_an_Maus();
}

void Drehung_ausfuehren(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    const Konturtabelle* t = Tabelle(k);
    // Without contour rows there is nothing to turn or to shift back.
    if (t == nullptr || t->Zeilen() < 3)
        return;
    const double w = Feldwert(a.Eingabe[2]);
    const double cx = Feldwert(a.Eingabe[0]) * 1000, cy = Feldwert(a.Eingabe[1]) * 1000;
    // The point is taken from the table as it is before the turn; after the turn it places the
    // cross-hair.
    const auto [ax, ay] = Drehpunkt(*t, cx, cy);
    if (!Ergebnis_uebernehmen(k, Kontur_drehen(*t, cx, cy, w)))
        return;
    a.Fadenkreuz_X = static_cast<float>(ax / 1000 * a.Massstab + 50);
    a.Fadenkreuz_Y = static_cast<float>(a.Nullpunkt_Y - ay / 1000 * a.Massstab);
    a.Eingabemodus_beenden();
    // Only the angle goes back to 0; the centre fields keep their text.
    a.Eingabe[2].assign(1, '0');
    Bild_zeichnen(k);
}

void Objekt_spiegeln(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    // Mirroring needs both sides loaded, otherwise the user gets the Eine_Seite_fehlt message.
    if (!a.Beide_Seiten_aktiv()) {
        k.bed.Fehlerhinweis(Eine_Seite_fehlt);
        return;
    }
    const Konturtabelle* t = Tabelle(k);
    if (t == nullptr)
        return;
    // The job changed even when the side holds no contour row: the program
    // asks before it ends, as it always did after this command.
    Ergebnis_uebernehmen(k, {Kontur_spiegeln(*t), {}});
    Bild_zeichnen(k);
}

void Objekt_skalieren(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    if (!a.Beide_Seiten_aktiv()) {
        k.bed.Fehlerhinweis(Eine_Seite_fehlt);
        return;
    }
    a.Eingabemodus_beenden();
    const Konturtabelle* t = Tabelle(k);
    if (t == nullptr)
        return;
    a.Bearbeitungsmodus = Bearbeitung::Skalieren;
    a.Gleich_skalieren_sichtbar = true;
    // Both fields start at 100 % and are linked, with the Y field disabled until the link is
    // released.
    a.Gleich_skalieren = true;
    a.Koordinaten_sichtbar = true;
    a.Eingabe[0] = Hundert;
    a.Eingabefokus_X = true;
    a.Eingabe_Y_aktiv = false;
    a.Eingabe[1] = Hundert;
    // The table's largest X and Y are kept for the preview. floor(v / 10) / 100 turns thousandths
    // into mm cut to 0.01, so 123456 shows as 123,45.
    a.Skalier_Max_X = Groesster_Wert(*t, Spalte::X);
    a.Skalier_Max_Y = Groesster_Wert(*t, Spalte::Y);
    a.X_Pos_Text = Feldtext(std::floor(a.Skalier_Max_X / 10) / 100);
    a.Y_Pos_Text = Feldtext(std::floor(a.Skalier_Max_Y / 10) / 100);
    a.Ansicht_gesperrt = true;
}

void Gleich_skalieren_umschalten(Kontext& k, bool an)
{
    k.z.Ansicht.Gleich_skalieren = an;
    // Linked scaling disables the Y field, because Eingabe_geaendert then copies X into it.
    k.z.Ansicht.Eingabe_Y_aktiv = !an;
}

void Eingabe_geaendert(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    if (a.Bearbeitungsmodus != Bearbeitung::Skalieren)
        return;
    if (a.Gleich_skalieren)
        a.Eingabe[1] = a.Eingabe[0];
    // The preview is the size in mm times percent / 100: a largest X of 200000 at 150 % shows 300.
    a.X_Pos_Text = Feldtext(std::floor(a.Skalier_Max_X / 10) / 100 / 100 * Feldwert(a.Eingabe[0]));
    a.Y_Pos_Text = Feldtext(std::floor(a.Skalier_Max_Y / 10) / 100 / 100 * Feldwert(a.Eingabe[1]));
}

void Skalierung_ausfuehren(Kontext& k)
{
    Ansichtzustand& a = k.z.Ansicht;
    a.Eingabemodus_beenden();
    // The job counts as changed even when no table is found below.
    Als_geaendert_markieren(k.z.Kontur);
    const double fx = Feldwert(a.Eingabe[0]), fy = Feldwert(a.Eingabe[1]);
    const Konturtabelle* t = Tabelle(k);
    if (t != nullptr)
        Ergebnis_uebernehmen(k, Kontur_skalieren(*t, fx, fy));
    Bild_zeichnen(k);
}
