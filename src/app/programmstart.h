#pragma once

struct Kontext;

// Everything that happens from the start of the program until the main
// window is shown: configuration read, port in its idle state (wire off),
// unipolar motors without current.
void Programmstart(Kontext& k);

// At every normal end of the program: the wire heating goes off on the port,
// whatever state a cut, a jog or the preview left it in.
void Programmende(Kontext& k);
