#pragma once

// What the procedures ask of the windows. The windows read everything else
// from the shared record; these calls only tell them when to look.
class Anzeige {
public:
    virtual ~Anzeige() = default;
    // Captions, enabled states, check marks and texts of the record changed.
    virtual void Bedienelemente_aktualisieren() {}
    // The contour view's picture was drawn anew and should be shown.
    virtual void Bild_anzeigen() {}
};
