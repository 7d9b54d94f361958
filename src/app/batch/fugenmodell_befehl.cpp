#include "app/batch/befehle.h"

#include "app/batch/sitzung.h"
#include "base/zahlen.h"
#include "motion/fugenmodell.h"

#include <algorithm>
#include <iostream>

namespace {

// "V:K,V:K,...": speed and width with a decimal point; ";" separates as
// well, as in the kerf file.
std::optional<std::vector<Messpunkt>> Messpunkte_lesen(const std::string& text)
{
    std::vector<Messpunkt> punkte;
    for (const std::string& paar : Listenteile(text, ",;")) {
        const size_t doppelpunkt = paar.find(':');
        if (doppelpunkt == std::string::npos)
            return std::nullopt;
        const auto v = zahl::Streng(paar.substr(0, doppelpunkt));
        const auto k = zahl::Streng(paar.substr(doppelpunkt + 1));
        if (!v || !k)
            return std::nullopt;
        punkte.push_back({*v, *k});
    }
    return punkte;
}

} // namespace

int Fugenmodell_befehl(const Batch_Aufruf&, const Befehlsargumente& rest)
{
    if (rest.size() != 1 || rest[0].rfind("--", 0) == 0)
        return Aufruffehler("fit verlangt MESSPUNKTE als V:K,V:K,... (mm/min:mm)");
    const auto punkte = Messpunkte_lesen(rest[0]);
    if (!punkte)
        return Aufruffehler("fit verlangt MESSPUNKTE als V:K,V:K,... (mm/min:mm), nicht " + rest[0]);
    const Fugenanpassung anpassung = Fugenmodell_anpassen(*punkte);
    if (!anpassung.kurve) {
        std::cerr << "Fehler: Die Messpunkte ergeben kein Fugenmodell: " << anpassung.fehler << '\n';
        return 1;
    }
    const Fugenkurve& f = *anpassung.kurve;
    std::cout << "a = " << zahl::Text(f.a) << '\n' << "b = " << zahl::Text(f.b) << '\n';
    std::vector<double> gezeigt;
    for (const Messpunkt& p : *punkte) {
        if (std::find(gezeigt.begin(), gezeigt.end(), p.v) != gezeigt.end())
            continue;
        gezeigt.push_back(p.v);
        std::cout << "k(" << zahl::Text(p.v) << ") = " << zahl::Text(f.Fuge(p.v)) << '\n';
    }
    return 0;
}
