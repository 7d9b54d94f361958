#pragma once
#include <optional>
#include <string>

struct Gemeinsamer_Zustand;
struct Kontext;

// The refusal text when the machine data would make a move divide by zero
// (a step count or pitch of 0, or a pitch so small or large that the step
// length is no usable number); nothing when moves can run.
std::optional<std::string> Maschinendaten_fehler(const Gemeinsamer_Zustand& z);

// Shows the refusal, if there is one; true when moves can run.
bool Maschinendaten_pruefen(Kontext& k);
