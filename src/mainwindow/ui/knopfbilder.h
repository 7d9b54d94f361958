#pragma once
#include <QCursor>
#include <QIcon>

// The main window's pictures, drawn in code so that they need no image files
// and stay sharp on any screen: each icon carries the picture at the button's
// size and at twice that size.

// Edge of a toolbar button in pixels: 550 twips at 15 twips to the pixel.
inline constexpr int Knopfbild_Kante = 37;

// The picture of the toolbar button BTN(nummer), 0 to 13; a null icon for any
// other number (BTN(14) carries the caption "Init" instead of a picture).
// BTN(10)'s icon also holds its pressed picture as the "on" state, so a
// checkable button checked while zoom-by-mouse lasts shows it by itself.
QIcon Knopfbild(int nummer);

// The second picture of a button for its pressed state, alone. Only BTN(10),
// the zoom-by-mouse mode, has one; every other number gives a null icon.
QIcon Knopfbild_gedrueckt(int nummer);

// The window icon: a hot-wire cutter with its two carriages cutting a wing.
QIcon Fensterbild();

// The contour view's pointer in zoom-by-mouse mode: a magnifier with a "+",
// its hot spot in the middle of the lens.
QCursor Zoomzeiger();
