#pragma once
#include "base/bedienung.h"

// Confirms every message and cancels every dialog, silently: the benchmarks
// measure the procedures, not the user.
class Stumme_Bedienung final : public Bedienung {
public:
    Antwort Meldung(std::string_view, std::string_view, Knoepfe, Symbol) override { return Antwort::OK; }
    Dateiwahl Datei_oeffnen(std::string_view, std::string_view, std::string_view) override { return {true, {}}; }
    Dateiwahl Datei_speichern(std::string_view, std::string_view, std::string_view) override { return {true, {}}; }
    void Ereignisse_verarbeiten() override {}
    long Sekundenzaehler() override { return 0; }
    Groesse Bildschirm() override { return bildschirm; }
    Groesse bildschirm{1920, 1080};
};
