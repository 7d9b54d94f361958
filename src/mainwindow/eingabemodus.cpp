#include "mainwindow/eingabemodus.h"

#include "app/kontext.h"

// No edit mode can be pending yet: the point edits of the contour view come
// later and will end their modes here.
void Eingabemodus_beenden(Kontext&) {}
