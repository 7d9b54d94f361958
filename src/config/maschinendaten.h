#pragma once
// The three configuration files in the configuration directory: port
// assignment, fixed machine data, block and carriage geometry.

struct Kontext;
struct Konfiguration;

inline constexpr const char* Portbelegung_Datei = "StoPort04_06_2006.INI";
inline constexpr const char* Maschinendaten_Datei = "Kelvaro_Parameter.INI";
inline constexpr const char* Materialdaten_Datei = "StrPos22_02_2003.INI";

void Portbelegung_lesen(Kontext& k);
void Portbelegung_schreiben(Kontext& k);

void Maschinendaten_Vorgaben(Konfiguration& c);
void Maschinendaten_lesen(Kontext& k);
void Maschinendaten_schreiben(Kontext& k);

void Materialdaten_lesen(Kontext& k);
void Materialdaten_schreiben(Kontext& k);
