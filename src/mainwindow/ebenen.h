#pragma once

struct Kontext;

// The plane entries of the view menu and the side selectors.
// A side received data: its plane entries are enabled, its selector enabled
// and chosen, and only its own plane is checked.
void Seite_sichtbar_machen(Kontext& k, int seite);
// A side lost its data: its plane entry and selector are disabled; the other
// side, when loaded, is shown alone, else nothing is enabled.
void Seite_geleert(Kontext& k, int seite);
// Nothing loaded: the three plane entries disabled and unchecked, both
// selectors disabled.
void Ebenen_sperren(Kontext& k);
// Both sides loaded: all three plane entries enabled, both planes shown.
void Ebenen_beide_freigeben(Kontext& k);
