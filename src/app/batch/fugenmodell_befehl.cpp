/*
 * Fits the kerf model to measured speed:width points given as one argument, then prints a, b and
 * the fitted kerf at each distinct measured speed. With --store it also writes the points into the
 * configuration through a started session. Parsing and fitting run before that session exists, so
 * a bad argument or a failed fit returns before a Sitzung is made.
 */
#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "app/programmstart.h"
#include "base/zahlen.h"
#include "config/fugenmodell.h"
#include "config/schnittfuge_datei.h"

#include <algorithm>
#include <iostream>

int Fugenmodell_befehl(const Batch_Aufruf& aufruf, const Befehlsargumente& rest)
{
    // "--store": as "Fugenbreiten eintragen ..." does, the points become the
    // speed model of the configuration's kerf file.
    const bool eintragen = !rest.empty() && rest[0] == "--store";
    // Anything but exactly one argument after the option, or one starting with "--", is a usage
    // error.
    const Befehlsargumente punkte(rest.begin() + (eintragen ? 1 : 0), rest.end());
    if (punkte.size() != 1 || punkte[0].rfind("--", 0) == 0)
        return Aufruffehler("fit verlangt MESSPUNKTE als V:K,V:K,... (mm/min:mm)");
    const Messpunktliste gelesen = Messpunkte_der_Befehlszeile(punkte[0]);
    if (!gelesen.fehler.empty() || gelesen.punkte.empty())
        return Aufruffehler("fit verlangt MESSPUNKTE als V:K,V:K,... (mm/min:mm), nicht " + punkte[0]);
    const Fugenanpassung anpassung = Fugenmodell_anpassen(gelesen.punkte);
    if (!anpassung.kurve) {
        std::cerr << "Fehler: Die Messpunkte ergeben kein Fugenmodell: " << anpassung.fehler << ".\n";
        return 1;
    }
    const Fugenkurve& f = *anpassung.kurve;
    std::cout << "a = " << zahl::Text(f.a) << '\n' << "b = " << zahl::Text(f.b) << '\n';
    std::vector<double> gezeigt;
    for (const Messpunkt& p : gelesen.punkte) {
        // A speed measured twice prints one line: "300:1.2,300:1.3" gives a single k(300).
        if (std::find(gezeigt.begin(), gezeigt.end(), p.v) != gezeigt.end())
            continue;
        gezeigt.push_back(p.v);
        std::cout << "k(" << zahl::Text(p.v) << ") = " << zahl::Text(f.Breite(p.v)) << '\n';
    }
    if (!eintragen)
        return 0;
    Sitzung s(aufruf);
    Programmstart(s.k);
    if (!s.Start_in_Ordnung())
        return 1;
    if (!Messpunkte_eintragen(s.k, gelesen.punkte))
        return 1;
    return s.Ergebnis();
}
