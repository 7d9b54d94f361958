#pragma once

// What the procedures ask of the windows. The windows read everything else
// from the shared record; these calls tell them when to look, and hand them
// what only the contour view can do.
class Anzeige {
public:
    virtual ~Anzeige() = default;
    // Captions, enabled states, check marks and texts of the record changed.
    virtual void Bedienelemente_aktualisieren() {}
    // The contour view: a full redraw, and its picture cleared.
    virtual void Bild_zeichnen() {}
    virtual void Bild_loeschen() {}
    // The preview window: open it (or bring it to the front), and show its
    // drawing and texts now, in the middle of a pass that handles no input.
    virtual void Vorschaufenster_zeigen() {}
    virtual void Vorschau_zeigen() {}
    // The progress of a running job (row, share, remaining time) changed, or
    // the job ended.
    virtual void Fortschritt_zeigen() {}
    // The material dialog over the preview window, which it leaves usable
    // by nothing else until it closes; closing activates the preview again.
    // False when no dialog was shown (no windows, or one is open already):
    // the caller then goes on as if it had closed at once.
    virtual bool Materialdialog_zeigen() { return false; }
    // The jog window: show it, or bring it to the front when it is open.
    virtual void Manuellfenster_zeigen() {}
    // A move ended, or the wire or the speed factor changed: the machine's
    // positions (step counters), wire and speed are to be shown. Windows
    // show them at most a few times a second, so a cut of many short rows
    // costs nothing; while a move runs they look by themselves.
    virtual void Maschinenstand_zeigen() {}
    // The GRBL board's state and position in the record changed.
    virtual void Steuerung_zeigen() {}
};
