#pragma once
#include "base/zustand/ansichtzustand.h"

struct Kontext;

// The part of the picture the contour view shows, and every command that
// moves it. Each ends with the full redraw.

// The view window while no zoom command has set it: the whole picture.
Ansichtzustand::Fenster Sichtbares_Fenster(const Ansichtzustand& a);

// The whole work area; both scroll bars hidden.
void Ansicht_gesamt(Kontext& k);
// After the top edge was set: a top above the picture or below the last
// window-height of it puts the window at the picture's bottom, where the
// world origin lies.
void Ansicht_oben_begrenzen(Ansichtzustand& a);
// Half the size about the centre (nothing below 100 units a side).
void Zoom_plus_Mitte(Kontext& k);
// 1.5 times the size about the centre, or the whole work area when that
// would not fit the picture.
void Zoom_minus_Mitte(Kontext& k);
// The mouse wheel: the same steps as Zoom_plus_Mitte and Zoom_minus_Mitte,
// but about the point (x, y) in drawing units, which stays under the
// pointer. Zooming out past the picture shows the whole work area.
void Zoom_plus_bei(Kontext& k, double x, double y);
void Zoom_minus_bei(Kontext& k, double x, double y);
// Fits the rectangle between two corners (drawing units) into the window,
// keeping the window's aspect; rectangles under 30 units a side are ignored.
void Zoom_Rahmen(Kontext& k, double x1, double y1, double x2, double y2);
// Fits the current side's contour, 100 units around it.
void Zoom_auf_Objekt(Kontext& k);
// Puts the current point in the middle of a zoomed view.
void Punkt_zentrieren(Kontext& k);
// Shows the scroll bars at the window's position; a value that changes moves
// the window as the user's scrolling would.
void Rollbalken_anpassen(Kontext& k);
// The user moved a scroll bar to `wert` (clamped to its range).
void HScroll_geaendert(Kontext& k, int wert);
void VScroll_geaendert(Kontext& k, int wert);

// The main window was resized or activated.
void Fenster_veraendert(Kontext& k);
void Fenster_aktiviert(Kontext& k);

// The plane view menu items and the side options "rechts" (1) / "links" (0).
void Ebene_Rechts_waehlen(Kontext& k);
void Ebene_Links_waehlen(Kontext& k);
void Ebene_Links_und_Rechts_waehlen(Kontext& k);
void Seite_waehlen(Kontext& k, int seite);
