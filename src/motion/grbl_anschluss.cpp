/*
 * Switches the machine between the parallel port and a GRBL board. Verbinden first tears down any
 * old link and opens a line through the injected opener. When the opener yields nothing, a line
 * that is never open takes its place, so Kontext::grbl is set even for an absent board. The
 * controller holds a reference to the line, so the line is made before the controller and released
 * after it.
 */
#include "motion/grbl_anschluss.h"

#include "base/kontext.h"
#include "config/verbindung_datei.h"
#include "motion/grbl_betrieb.h"
#include "motion/portausgabe.h"

namespace {

// A device that could not be opened: the board counts as not connected.
class Keine_Leitung final : public Grbl_Leitung {
public:
    explicit Keine_Leitung(std::string beschreibung) : beschreibung_(std::move(beschreibung)) {}
    bool Senden(std::string_view) override { return false; }
    std::string Empfangen(int) override { return {}; }
    bool Offen() const override { return false; }
    std::string Beschreibung() const override { return beschreibung_; }

private:
    std::string beschreibung_;
};

} // namespace

// Members are destroyed in reverse order of declaration, so steuerung_ goes before the leitung_ it
// refers to.
Grbl_Anschluss::~Grbl_Anschluss() = default;

bool Grbl_Anschluss::Verbinden(Kontext& k, Maschinenverbindung v, std::string& fehler)
{
    Trennen(k);
    const std::string text = Verbindung_Text(v);
    leitung_ = oeffner_ ? oeffner_(v, fehler) : nullptr;
    if (!leitung_)
        leitung_ = std::make_unique<Keine_Leitung>(text);
    steuerung_ = std::make_unique<Grbl_Steuerung>(*leitung_, uhr_);
    if (protokoll_)
        steuerung_->Protokoll_setzen(protokoll_);
    // This is set even when the line is closed; Erneut_versuchen relies on that to find a board
    // worth trying again.
    k.grbl = steuerung_.get();
    Grblzustand& s = k.z.Grbl;
    s = Grblzustand{};
    s.Verbindung = v;
    bool verbunden = false;
    if (leitung_->Offen()) {
        verbunden = steuerung_->Verbinden(fehler);
        if (verbunden)
            steuerung_->Bericht_anfordern(1000);
    }
    if (!verbunden)
        s.Verbindungsfehler = fehler;
    Grbl_Zustand_uebernehmen(k);
    k.anz.Steuerung_zeigen();
    return verbunden;
}

void Grbl_Anschluss::Trennen(Kontext& k)
{
    // Only a pointer to this controller is cleared. steuerung_ is reset before leitung_ because it
    // refers to it.
    if (k.grbl == steuerung_.get())
        k.grbl = nullptr;
    k.z.Grbl = Grblzustand{};
    steuerung_.reset();
    leitung_.reset();
}

void Grbl_Anschluss::Protokoll_setzen(std::function<void(const std::string&)> schreiber)
{
    protokoll_ = std::move(schreiber);
    if (steuerung_)
        steuerung_->Protokoll_setzen(protokoll_);
}

bool Grbl_Anschluss::Beim_Start_verbinden(Kontext& k, const std::optional<Maschinenverbindung>& befehlszeile,
                                          bool port_genannt, std::string& fehler, Maschinenverbindung& gewaehlt)
{
    std::optional<Maschinenverbindung> v = befehlszeile;
    // The machine data count only when the command line gave no board and named no port.
    if (!v && !port_genannt && k.z.Konfig.Verbindung.Grbl)
        v = k.z.Konfig.Verbindung;
    if (!v)
        return true;
    gewaehlt = *v;
    return Verbinden(k, *v, fehler);
}

bool Grbl_Anschluss::Verbindung_uebernehmen(Kontext& k, std::string& fehler)
{
    const Maschinenverbindung& v = k.z.Konfig.Verbindung;
    if (v.Grbl)
        return Verbinden(k, v, fehler);
    Trennen(k);
    k.port.Basisadresse_melden(Datenregister(k.z));
    k.z.Ansicht.Port_zeigen(k.port.Beschreibung());
    return true;
}

void Grbl_Anschluss::Erneut_versuchen(Kontext& k)
{
    // A null pointer means the parallel port drives. An open line that stays silent is not tried
    // again.
    if (k.grbl == nullptr || k.grbl->Offen() || Maschine_beschaeftigt(k.z))
        return;
    std::string fehler;
    Verbinden(k, k.z.Grbl.Verbindung, fehler);
}
