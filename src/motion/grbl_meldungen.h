#pragma once
// What the numbers of a GRBL board's "error:N" and "ALARM:N" answers mean,
// in the user's words. Unknown numbers (a fork's own) are named as such.
#include <string>
#include <string_view>

std::string Grbl_Fehlertext(int nummer);
std::string Grbl_Alarmtext(int nummer);
// "ALARM:1 – Endschalter ausgelöst. …" / "error:20 – Nicht unterstützter …":
// the board's answer and what it means.
std::string Grbl_Meldung(bool alarm, int nummer);
// An answer the protocol does not know ("error:" without a number, a report
// that cannot be read), in the same form.
std::string Grbl_Unverstanden_Text(std::string_view antwort);
