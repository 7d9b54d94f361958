#pragma once
#include <string>

struct Kontext;
struct Schrittplan;

// Where a prepared move goes: the port's output loop, or the preview's
// simulation while the preview is active. Chosen per move, so motion needs
// to know nothing of how the preview draws.
class Schrittsenke {
public:
    virtual ~Schrittsenke() = default;
    virtual void Schritte(Kontext& k, const Schrittplan& plan) = 0;
};

// What the cut driver tells the preview besides the steps; the preview owns
// the fields these show. A program without a preview window ignores them.
class Vorschau_Anschluss : public Schrittsenke {
public:
    // Around the message that the wire goes off.
    virtual void Draht_Linie_umschalten(Kontext&) {}
    // The time field: the estimate, and the elapsed time of a run.
    virtual void Zeit_anzeigen(Kontext&, const std::string&) {}
    // Whether the steps of the next moves leave a path in the drawing.
    virtual void Pfad_zeichnen(Kontext&, bool) {}
};
