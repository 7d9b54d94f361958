// kelvaro-batch check: the preflight report on standard output, its verdict
// in the exit status.
#include "batchjob.h"
#include "config/schnittfuge_datei.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Letzte_Zeile(std::string text)
{
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

} // namespace

TEST(BatchPruefung, UrteilUndAusgang)
{
    Pruefstand p;
    Rechteckjob_importieren(p);
    const auto pruefen = [&] {
        return Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "check", p.Pfad("job.sto")});
    };

    auto lauf = pruefen();
    EXPECT_EQ(lauf.status, 0) << lauf.fehlerausgabe;
    EXPECT_EQ(Letzte_Zeile(lauf.ausgabe), "Ergebnis: schneidbar") << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("\nRechte Seite: Drahtgeschwindigkeit "), std::string::npos);
    EXPECT_NE(lauf.ausgabe.find("\nVerfahrweg: eingehalten\n"), std::string::npos);

    // A travel too short for the job: not cuttable, exit 1.
    p.z.Konfig.Maschine.Verfahrweg = {10, 300, 10, 300};
    Maschinendaten_schreiben(p.k);
    lauf = pruefen();
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(Letzte_Zeile(lauf.ausgabe), "Ergebnis: nicht schneidbar") << lauf.ausgabe;

    // A speed model that cannot be used stops every command at the start.
    p.z.Konfig.Maschine = {};
    Maschinendaten_schreiben(p.k);
    p.Schreiben(Schnittfuge_Datei, "Fugenmodell=Geschwindigkeit\r\nMesspunkte=80:1\r\n");
    lauf = pruefen();
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehlerausgabe.find("Kelvaro_Schnittfuge.INI ist Messpunkte unbrauchbar"), std::string::npos)
        << lauf.fehlerausgabe;

    EXPECT_EQ(Ausfuehren(KELVARO_BATCH, {"--config", p.dir.string(), "check"}).status, 2);
}
