#pragma once
#include "base/zustand.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

struct Kontext;

// What one undo step brings back: both contour tables with their pairing
// marks, the block geometry and the kerf (both change the drawing), and
// where the user stood: the current side and points, the side selectors
// and plane entries as they were.
struct Bearbeitungsstand {
    Konturtabelle Tabelle[2];  // X, Y and Objekt_L; the length columns stay empty
    Materialdaten Material;
    Schnittfuge Fuge;
    Konturseite Aktuelle_Seite = Konturseite::Unbestimmt;
    int16_t Aktueller_Punkt[2] = {0, 0};
    bool Seite_aktiv[2] = {false, false};
    int16_t Gewaehlte_Seite = -1;
    bool Ebene_aktiv[3] = {false, false, false};  // rechts, links, links u. rechts
    bool Ebene_Haken[3] = {false, false, false};
    uint64_t nummer = 0;  // tells the states apart; the saved one is remembered by it

    // Bytes the snapshot's tables take.
    size_t Groesse() const;
};

// Undo and redo for the job's tables, as a history of snapshots. Nothing
// tells the history what a command did: it is shown the record after every
// action of the user (`Beobachten`) and keeps the state before each change
// it sees. So every path that changes the tables (commands, mouse edits,
// entry fields, dialogs, imports) is covered alike.
//
// Bounded twice: at most Hoechste_Schritte steps back, and all snapshots
// together (back, forward and the current one) at most Hoechster_Speicher
// bytes; the oldest steps go first. Two full tables of 32 767 rows take
// about 1.3 MB, so even then more than 50 steps are kept.
//
// "Daten geändert" follows the history: undoing or redoing back to the state
// last saved (or opened) leaves nothing unsaved.
class Bearbeitungsverlauf {
public:
    static constexpr size_t Hoechste_Schritte = 100;
    static constexpr size_t Hoechster_Speicher = size_t{80} << 20;

    // The record after a user's action. A change of the tables, the block
    // geometry or the kerf since the last call becomes a step back; the
    // steps forward are dropped then. A different cut file opened (saved
    // tables under a new name) starts the history afresh: undoing into
    // another file's tables would let "speichern" write them over this one.
    void Beobachten(const Gemeinsamer_Zustand& z);
    // Back to the state before the last change, or forward again. False
    // when there is no such step. Writes the tables, geometry and kerf into
    // the record (and the geometry or kerf into their files when they
    // differ, as the material dialog would), sets Daten_geaendert, and asks
    // for the redraw.
    bool Rueckgaengig(Kontext& k);
    bool Wiederholen(Kontext& k);

    size_t Schritte_zurueck() const { return zurueck_.size(); }
    size_t Schritte_vor() const { return vor_.size(); }
    size_t Speicher() const { return speicher_; }

private:
    Bearbeitungsstand Aufnehmen(const Gemeinsamer_Zustand& z);
    bool Schritt(Kontext& k, std::deque<Bearbeitungsstand>& von, std::deque<Bearbeitungsstand>& nach);
    void Anwenden(Kontext& k);
    void Begrenzen();

    std::optional<Bearbeitungsstand> stand_;  // the record as last seen
    std::deque<Bearbeitungsstand> zurueck_, vor_;
    size_t speicher_ = 0;
    uint64_t naechste_nummer_ = 1;
    std::optional<uint64_t> gespeichert_;     // the state that equals the file
    std::string schnittdatei_;
};
