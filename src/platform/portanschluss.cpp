/*
 * Decides, each time the base address is reported, which backend the port calls go to. A forced
 * simulation keeps the simulated port. A named device is opened once and is afterwards only told
 * the new base. The automatic choice looks up the ppdev device for the address and falls back to
 * the simulation when none is listed or it cannot be opened.
 */
#include "platform/portanschluss.h"

Portanschluss::Portanschluss(std::string wahl, std::string proc_wurzel)
    : wahl_(std::move(wahl)), proc_wurzel_(std::move(proc_wurzel))
{
    // For "sim:FILE", everything after the four-character prefix becomes the trace file.
    if (wahl_.rfind("sim:", 0) == 0)
        spurdatei_ = wahl_.substr(4);
    beschreibung_ = "Parallelport simuliert";
}

void Portanschluss::Basisadresse_melden(uint16_t basis)
{
    if (wahl_ == "sim" || wahl_.rfind("sim:", 0) == 0) {
        beschreibung_ = "Parallelport simuliert (so gewählt)";
        // Where the writes can be read afterwards.
        if (!spurdatei_.empty()) {
            beschreibung_ += ", Spur in ";
            beschreibung_ += spurdatei_;
        }
        return;
    }
    // An automatically found device that already has this base is kept without being reopened.
    if (hardware_ && hardware_->Basis() == basis && wahl_.empty())
        return;
    std::string geraet = wahl_;
    std::string fehler;
    if (geraet.empty()) {
        const auto gefunden = Ppdev_Geraet_fuer_Adresse(basis, proc_wurzel_);
        if (!gefunden) {
            hardware_.reset();
            aktiv_ = &simulation_;
            beschreibung_ = "Parallelport simuliert: keine Schnittstelle mit dieser Adresse gefunden";
            return;
        }
        geraet = *gefunden;
    } else if (hardware_) {
        // A device named by the user keeps serving; only the offsets move.
        hardware_->Basisadresse_melden(basis);
        beschreibung_ = hardware_->Beschreibung();
        return;
    }
    hardware_ = Ppdev_Port::Oeffnen(geraet, basis, fehler);
    if (hardware_) {
        aktiv_ = hardware_.get();
        beschreibung_ = hardware_->Beschreibung();
    } else {
        aktiv_ = &simulation_;
        beschreibung_ = "Parallelport simuliert: " + fehler;
    }
}
