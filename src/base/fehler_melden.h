#pragma once
#include <string_view>

struct Kontext;
struct Dateifehler;

// The error box of the file operations: "Fehler # ", the number (with a
// blank before it when not negative), " wurde ausgelöst von ", the source, a
// line break and the description.
void Fehler_melden(Kontext& k, int nummer, std::string_view quelle, std::string_view beschreibung);
void Fehler_melden(Kontext& k, const Dateifehler& fehler);
