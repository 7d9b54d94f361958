#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "base/zahlen.h"
#include "config/fugenmodell.h"

#include <algorithm>
#include <iostream>

int Fugenmodell_befehl(const Batch_Aufruf&, const Befehlsargumente& rest)
{
    if (rest.size() != 1 || rest[0].rfind("--", 0) == 0)
        return Aufruffehler("fit verlangt MESSPUNKTE als V:K,V:K,... (mm/min:mm)");
    // ";" separates as well, as in the kerf file.
    std::string liste = rest[0];
    std::replace(liste.begin(), liste.end(), ';', ',');
    const Messpunktliste gelesen = Messpunkte_lesen(liste, ',');
    if (!gelesen.fehler.empty() || gelesen.punkte.empty())
        return Aufruffehler("fit verlangt MESSPUNKTE als V:K,V:K,... (mm/min:mm), nicht " + rest[0]);
    const Fugenanpassung anpassung = Fugenmodell_anpassen(gelesen.punkte);
    if (!anpassung.kurve) {
        std::cerr << "Fehler: Die Messpunkte ergeben kein Fugenmodell: " << anpassung.fehler << ".\n";
        return 1;
    }
    const Fugenkurve& f = *anpassung.kurve;
    std::cout << "a = " << zahl::Text(f.a) << '\n' << "b = " << zahl::Text(f.b) << '\n';
    std::vector<double> gezeigt;
    for (const Messpunkt& p : gelesen.punkte) {
        if (std::find(gezeigt.begin(), gezeigt.end(), p.v) != gezeigt.end())
            continue;
        gezeigt.push_back(p.v);
        std::cout << "k(" << zahl::Text(p.v) << ") = " << zahl::Text(f.Breite(p.v)) << '\n';
    }
    return 0;
}
