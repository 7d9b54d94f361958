/*
 * Turns GRBL's numbered refusals and alarms into German texts for messages. Each table pairs a
 * number with its text and is searched front to back. A number not in the table, such as error 18
 * or 19, which the error table skips, yields an "unknown" sentence with the number instead.
 * Grbl_Meldung puts the protocol's prefix and the number in front, so error 22 reads as "error:",
 * the number, a dash and "Kein Vorschub gesetzt.". Grbl_Unverstanden_Text quotes a reply that fits
 * neither form.
 */
#include "motion/grbl_meldungen.h"

#include "base/zahlen.h"

#include <array>
#include <string_view>

namespace {

// The text views refer to string literals, so the tables own no strings and can be constexpr.
struct Eintrag {
    int nummer;
    std::string_view text;
};

// The declared size must match the entries. A larger size leaves value-initialised entries
// numbered 0 with empty text, which a lookup of 0 would find; a smaller one does not compile.
constexpr std::array<Eintrag, 36> Fehler{{
    {1, "Ein G-Code-Wort ohne Buchstaben."},
    {2, "Eine Zahl fehlt oder ist falsch geschrieben."},
    {3, "Unbekannter $-Befehl."},
    {4, "Ein negativer Wert, wo ein positiver verlangt ist."},
    {5, "Die Referenzfahrt ist in den Einstellungen nicht eingeschaltet ($22)."},
    {6, "Der Schrittimpuls muss länger als 3 µs sein."},
    {7, "Die Einstellungen im EEPROM waren nicht lesbar; es gelten die Vorgaben."},
    {8, "Der $-Befehl geht nur, wenn die Steuerung ruht (Idle)."},
    {9, "G-Code ist gesperrt, solange ein Alarm ansteht oder eine Tippfahrt läuft."},
    {10, "Software-Endschalter gehen nur mit eingeschalteter Referenzfahrt."},
    {11, "Die Zeile ist zu lang."},
    {12, "Die Einstellung ergäbe mehr Schritte je Sekunde, als die Steuerung ausgeben kann."},
    {13, "Die Schutztür ist offen."},
    {14, "Die Zeile ist zu lang für den Speicher der Steuerung."},
    {15, "Das Ziel der Tippfahrt liegt außerhalb des Verfahrwegs; die Fahrt wurde nicht ausgeführt."},
    {16, "Ungültiger Tippfahrbefehl."},
    {17, "Der Lasermodus verlangt einen PWM-Ausgang."},
    {20, "Nicht unterstützter oder ungültiger G-Code-Befehl."},
    {21, "Zwei Befehle derselben Gruppe in einer Zeile."},
    {22, "Kein Vorschub gesetzt."},
    {23, "Der Befehl verlangt eine ganze Zahl."},
    {24, "Zwei Befehle in einer Zeile, die beide Achsworte brauchen."},
    {25, "Ein Wort steht zweimal in der Zeile."},
    {26, "Der Befehl verlangt Achsworte, die Zeile hat keine."},
    {27, "Ungültige Zeilennummer."},
    {28, "Dem Befehl fehlt ein verlangter Wert."},
    {29, "Die Koordinatensysteme G59.x werden nicht unterstützt."},
    {30, "G53 geht nur mit G0 und G1."},
    {31, "Achsworte in einer Zeile, die keine braucht."},
    {32, "Ein Kreisbogen braucht ein Achswort in seiner Ebene."},
    {33, "Das Ziel der Bewegung ist ungültig."},
    {34, "Ungültiger Radius des Kreisbogens."},
    {35, "Ein Kreisbogen braucht einen Mittelpunktsabstand in seiner Ebene."},
    {36, "Überzählige Werte in der Zeile."},
    {37, "Die Werkzeuglängenkorrektur gilt nicht für die eingestellte Achse."},
    {38, "Die Werkzeugnummer ist größer als erlaubt."},
}};

// Alarm numbers are looked up apart from error numbers, since both start at 1 and mean different
// things.
constexpr std::array<Eintrag, 10> Alarme{{
    {1, "Endschalter ausgelöst. Die Position ist wahrscheinlich verloren; eine neue Referenzfahrt wird dringend "
        "empfohlen."},
    {2, "Das Ziel liegt außerhalb des Verfahrwegs (Software-Endschalter). Die Position ist erhalten."},
    {3, "Zurückgesetzt während einer Bewegung. Die Position ist nicht gesichert, Schritte können verloren sein; "
        "eine neue Referenzfahrt wird dringend empfohlen."},
    {4, "Tastfehler: der Taster war vor dem Antasten nicht im erwarteten Zustand."},
    {5, "Tastfehler: der Taster hat innerhalb des Wegs nicht ausgelöst."},
    {6, "Referenzfahrt gescheitert: während der Fahrt zurückgesetzt."},
    {7, "Referenzfahrt gescheitert: die Schutztür wurde geöffnet."},
    {8, "Referenzfahrt gescheitert: der Endschalter wurde beim Freifahren nicht frei."},
    {9, "Referenzfahrt gescheitert: kein Endschalter innerhalb des Suchwegs gefunden."},
    {10, "Referenzfahrt gescheitert: der zweite Endschalter einer Doppelachse wurde nicht gefunden."},
}};

template <size_t N>
std::string Nachschlagen(const std::array<Eintrag, N>& tabelle, int nummer, const char* unbekannt)
{
    // The first entry with the number wins, so a duplicate number later in a table is never
    // reached.
    for (const Eintrag& e : tabelle)
        if (e.nummer == nummer)
            return std::string(e.text);
    // For a missing number, the text is the caller's prefix, the number and a full stop.
    std::string text = unbekannt;
    text += zahl::Ganzzahl_Text(nummer);
    text += '.';
    return text;
}

} // namespace

std::string Grbl_Fehlertext(int nummer)
{
    return Nachschlagen(Fehler, nummer, "Unbekannte Fehlernummer ");
}

std::string Grbl_Alarmtext(int nummer)
{
    return Nachschlagen(Alarme, nummer, "Unbekannte Alarmnummer ");
}

std::string Grbl_Meldung(bool alarm, int nummer)
{
    std::string text = alarm ? "ALARM:" : "error:";
    text += zahl::Ganzzahl_Text(nummer);
    text += " – ";
    // The alarm flag picks the table as well as the prefix, so the same number gives a different
    // text for an alarm than for an error.
    text += alarm ? Grbl_Alarmtext(nummer) : Grbl_Fehlertext(nummer);
    return text;
}

std::string Grbl_Unverstanden_Text(std::string_view antwort)
{
    std::string text = "\"";
    text += antwort;
    text += "\" – eine Antwort, die das GRBL-Protokoll nicht kennt.";
    return text;
}
