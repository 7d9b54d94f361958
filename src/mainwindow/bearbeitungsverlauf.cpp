/*
 * Undo and redo work by comparing snapshots, not by logging commands. Beobachten compares the
 * record bit for bit with stand_. Equal content only refreshes the position. The first call, or
 * unchanged data under a new cut file name, restarts the history. Any other difference pushes the
 * previous snapshot onto zurueck_, drops the redo steps and enforces the bounds. Rueckgaengig and
 * Wiederholen go through Schritt, which observes first, then exchanges stand_ with the back of one
 * deque, and Anwenden writes the result into the record. gespeichert_ holds the number of the
 * snapshot that matches the file, which is how Daten_geaendert is worked out again.
 */
#include "mainwindow/bearbeitungsverlauf.h"

#include "base/kontext.h"
#include "config/maschinendaten.h"
#include "config/schnittfuge_datei.h"

#include <cstring>
#include <utility>

namespace {

// Bit for bit: an empty cell (NaN) equals itself, so a table holding one
// does not count as changed at every look.
template <typename T>
bool Gleich(const std::vector<T>& a, const std::vector<T>& b)
{
    // memcmp instead of operator==, which is false for NaN. The emptiness test keeps memcmp away
    // from the data pointers of empty vectors.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool Tabelle_gleich(const Konturtabelle& a, const Konturtabelle& b)
{
    return Gleich(a.X, b.X) && Gleich(a.Y, b.Y) && Gleich(a.Objekt_L, b.Objekt_L);
}

bool Inhalt_gleich(const Bearbeitungsstand& s, const Gemeinsamer_Zustand& z)
{
    // Only tables, block geometry and kerf count as content; moving the current point or side
    // makes no step.
    return Tabelle_gleich(s.Tabelle[0], z.Kontur.Tabelle[0]) && Tabelle_gleich(s.Tabelle[1], z.Kontur.Tabelle[1]) &&
           s.Material == z.Konfig.Material && s.Fuge == z.Konfig.Fuge;
}

// Where the user stands, taken anew at every look: undoing a change returns
// to the side and point it was made on.
void Standort_nehmen(Bearbeitungsstand& s, const Gemeinsamer_Zustand& z)
{
    const Ansichtzustand& a = z.Ansicht;
    s.Aktuelle_Seite = z.Kontur.Aktuelle_Seite;
    s.Aktueller_Punkt[0] = z.Kontur.Aktueller_Punkt[0];
    s.Aktueller_Punkt[1] = z.Kontur.Aktueller_Punkt[1];
    s.Seite_aktiv[0] = a.Seite_aktiv[0];
    s.Seite_aktiv[1] = a.Seite_aktiv[1];
    s.Gewaehlte_Seite = a.Gewaehlte_Seite;
    const bool aktiv[3] = {a.Ebene_Rechts_aktiv, a.Ebene_Links_aktiv, a.Ebene_LR_aktiv};
    const bool haken[3] = {a.Ebene_Rechts_Haken, a.Ebene_Links_Haken, a.Ebene_LR_Haken};
    for (int i = 0; i < 3; ++i) {
        s.Ebene_aktiv[i] = aktiv[i];
        s.Ebene_Haken[i] = haken[i];
    }
}

} // namespace

size_t Bearbeitungsstand::Groesse() const
{
    // sizeof *this counts the fixed part, including the vector headers; the element bytes of each
    // table are added on top.
    size_t n = sizeof *this;
    for (const Konturtabelle& t : Tabelle)
        n += t.X.size() * sizeof(double) + t.Y.size() * sizeof(double) + t.Objekt_L.size() * sizeof(int32_t);
    return n;
}

Bearbeitungsstand Bearbeitungsverlauf::Aufnehmen(const Gemeinsamer_Zustand& z)
{
    Bearbeitungsstand s;
    for (int i = 0; i < 2; ++i) {
        s.Tabelle[i].X = z.Kontur.Tabelle[i].X;
        s.Tabelle[i].Y = z.Kontur.Tabelle[i].Y;
        s.Tabelle[i].Objekt_L = z.Kontur.Tabelle[i].Objekt_L;
    }
    s.Material = z.Konfig.Material;
    s.Fuge = z.Konfig.Fuge;
    Standort_nehmen(s, z);
    // Numbers rise from 1 and are never reused, so gespeichert_ matches only the one snapshot
    // taken while the data equalled the file.
    s.nummer = naechste_nummer_++;
    return s;
}

void Bearbeitungsverlauf::Beobachten(const Gemeinsamer_Zustand& z)
{
    const Konturzustand& c = z.Kontur;
    if (stand_ && Inhalt_gleich(*stand_, z)) {
        Standort_nehmen(*stand_, z);
    } else if (!stand_ || (!c.Daten_geaendert && c.Schnittdatei != schnittdatei_)) {
        zurueck_.clear();
        vor_.clear();
        stand_ = Aufnehmen(z);
        // The count restarts with this one snapshot.
        speicher_ = stand_->Groesse();
        gespeichert_.reset();
    } else {
        // The old state moves back, its bytes stay counted.
        zurueck_.push_back(std::move(*stand_));
        // The redo steps are discarded, so their bytes leave the count.
        for (const Bearbeitungsstand& s : vor_)
            speicher_ -= s.Groesse();
        vor_.clear();
        stand_ = Aufnehmen(z);
        speicher_ += stand_->Groesse();
        Begrenzen();
    }
    // Unchanged data means the record equals the file, so this snapshot becomes the saved one.
    if (!c.Daten_geaendert)
        gespeichert_ = stand_->nummer;
    schnittdatei_ = c.Schnittdatei;
}

void Bearbeitungsverlauf::Begrenzen()
{
    // Drops the oldest until both bounds hold. stand_ and vor_ are never dropped, so speicher_ can
    // stay above the limit once zurueck_ is empty.
    while (!zurueck_.empty() && (zurueck_.size() > Hoechste_Schritte || speicher_ > Hoechster_Speicher)) {
        speicher_ -= zurueck_.front().Groesse();
        zurueck_.pop_front();
    }
}

bool Bearbeitungsverlauf::Rueckgaengig(Kontext& k) { return Schritt(k, zurueck_, vor_); }

bool Bearbeitungsverlauf::Wiederholen(Kontext& k) { return Schritt(k, vor_, zurueck_); }

bool Bearbeitungsverlauf::Schritt(Kontext& k, std::deque<Bearbeitungsstand>& von, std::deque<Bearbeitungsstand>& nach)
{
    // A change not yet seen counts first: it is the step to undo, and it
    // drops the steps forward.
    Beobachten(k.z);
    if (von.empty() || !stand_)
        return false;
    // The current snapshot goes onto the other deque so the opposite step returns to it; the
    // snapshots only move, so speicher_ is unchanged.
    nach.push_back(std::move(*stand_));
    stand_ = std::move(von.back());
    von.pop_back();
    Anwenden(k);
    return true;
}

void Bearbeitungsverlauf::Anwenden(Kontext& k)
{
    const Bearbeitungsstand& s = *stand_;
    Gemeinsamer_Zustand& z = k.z;
    Konturzustand& c = z.Kontur;
    Ansichtzustand& a = z.Ansicht;
    // A half-finished edit refers to points that may be gone now.
    a.Eingabemodus_beenden();
    for (int i = 0; i < 2; ++i) {
        Konturtabelle& t = c.Tabelle[i];
        // Emptying first also clears the length columns, which the snapshot does not hold.
        t.Alles_leeren();
        t.X = s.Tabelle[i].X;
        t.Y = s.Tabelle[i].Y;
        t.Objekt_L = s.Tabelle[i].Objekt_L;
    }
    c.Aktuelle_Seite = s.Aktuelle_Seite;
    c.Aktueller_Punkt[0] = s.Aktueller_Punkt[0];
    c.Aktueller_Punkt[1] = s.Aktueller_Punkt[1];
    a.Seite_aktiv[0] = s.Seite_aktiv[0];
    a.Seite_aktiv[1] = s.Seite_aktiv[1];
    a.Gewaehlte_Seite = s.Gewaehlte_Seite;
    a.Ebene_Rechts_aktiv = s.Ebene_aktiv[0];
    a.Ebene_Links_aktiv = s.Ebene_aktiv[1];
    a.Ebene_LR_aktiv = s.Ebene_aktiv[2];
    a.Ebene_Rechts_Haken = s.Ebene_Haken[0];
    a.Ebene_Links_Haken = s.Ebene_Haken[1];
    a.Ebene_LR_Haken = s.Ebene_Haken[2];
    // The files hold what the material dialog confirmed; they follow.
    if (!(z.Konfig.Material == s.Material)) {
        z.Konfig.Material_uebernehmen(s.Material);
        Materialdaten_schreiben(k);
    }
    if (!(z.Konfig.Fuge == s.Fuge)) {
        z.Konfig.Fuge_uebernehmen(s.Fuge);
        Schnittfuge_schreiben(k);
    }
    // Example: saved as number 5; returning to 5 gives false, and returning to 4 gives true.
    c.Daten_geaendert = !gespeichert_ || *gespeichert_ != s.nummer;
    k.anz.Bedienelemente_aktualisieren();
    k.anz.Bild_zeichnen();
}
