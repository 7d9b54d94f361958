#include "motion/g_code_dialekt.h"

#include "base/zahlen.h"
#include "motion/g_code.h"

#include <algorithm>
#include <cmath>

namespace {

void Zeile(std::string& programm, std::string_view text, std::string_view ende)
{
    programm += text;
    programm += ende;
}

// Neither controller reads an exponent, and a tenth of a micrometre is far
// below a step of any of its machines.
std::string Wert(double v) { return zahl::Text_hoechstens(v, 4); }

// An inverse-time F is the inverse of minutes: a long slow move gives a
// small number whose fourth decimal would be a coarse share of it. Ten
// significant digits keep the duration far below a step's time off, and
// still without an exponent.
std::string Vorschubwert(const G_Code_Vorschub& f)
{
    if (f.bezug == Vorschubbezug::Pro_Minute || !(f.f > 0) || !std::isfinite(f.f))
        return Wert(f.f);
    const int vor_dem_komma = static_cast<int>(std::floor(std::log10(f.f))) + 1;
    return zahl::Text_hoechstens(f.f, std::clamp(10 - vor_dem_komma, 4, 15));
}

class Din_Schreiber : public G_Code_Schreiber {
public:
    void Kopf(std::string& p) const override
    {
        for (const char* kopf : {"%100", "G90 (Absolut)", "G71 (mm)", "G53 (Nullpunkt Maschine)"})
            Zeile(p, kopf, Ende_);
    }
    void Fahrt(std::string& p, double x, double y, double u, double v, const G_Code_Vorschub& f) const override
    {
        Zeile(p, G_Code_Zeile(x, y, u, v, f.f), Ende_);
    }
    // Its feeds are always per minute.
    void Vorschubbezug_setzen(std::string&, Vorschubbezug) const override {}
    void Material_anlegen(std::string& p) const override { Zeile(p, "M2 (Material anlegen)", Ende_); }
    void Draht(std::string& p, bool an) const override { Zeile(p, an ? "M8 (Draht ein)" : "M9 (Draht aus)", Ende_); }
    void Ende(std::string& p) const override { Zeile(p, "M30", Ende_); }
    G_Code_Dialekt Dialekt() const override { return G_Code_Dialekt::Din; }

private:
    static constexpr std::string_view Ende_ = "\r\n";
};

// What LinuxCNC and GRBL share: millimetres, absolute positions, G1 lines
// with the feed on each, the wire on the spindle output, "M2" at the end.
// Both run on machines that end lines with LF alone.
class Spindel_Schreiber : public G_Code_Schreiber {
public:
    Spindel_Schreiber(const G_Code_Einstellungen& e, const char* achsen) : e_(e), achsen_(achsen) {}

    void Fahrt(std::string& p, double x, double y, double u, double v, const G_Code_Vorschub& f) const override
    {
        std::string zeile = "G1";
        const double werte[] = {x, y, u, v};
        for (int i = 0; i < 4; ++i) {
            zeile += ' ';
            zeile += achsen_[i];
            zeile += Wert(werte[i] / 1000);
        }
        zeile += " F";
        zeile += Vorschubwert(f);
        Zeile(p, zeile, "\n");
    }
    void Vorschubbezug_setzen(std::string& p, Vorschubbezug bezug) const override
    {
        Zeile(p, bezug == Vorschubbezug::Inverse_Zeit ? "G93" : "G94", "\n");
    }
    void Draht(std::string& p, bool an) const override
    {
        if (!an) {
            Zeile(p, "M5", "\n");
            return;
        }
        std::string zeile = "M3 S";
        zeile += Wert(e_.Drahtleistung);
        Zeile(p, zeile, "\n");
    }
    void Ende(std::string& p) const override { Zeile(p, "M2", "\n"); }
    // Both take P in seconds.
    void Verweilen(std::string& p, double sekunden) const override { Zeile(p, Verweilzeile(sekunden), "\n"); }
    Vorschubbezug Vorschub() const override { return e_.Vorschub; }

protected:
    G_Code_Einstellungen e_;

private:
    const char* achsen_;
};

class LinuxCNC_Schreiber : public Spindel_Schreiber {
public:
    explicit LinuxCNC_Schreiber(const G_Code_Einstellungen& e) : Spindel_Schreiber(e, "XYUV") {}
    G_Code_Dialekt Dialekt() const override { return G_Code_Dialekt::LinuxCNC; }

    void Kopf(std::string& p) const override
    {
        // Blending within the tolerance keeps the feed up along a contour of
        // many short lines without rounding its corners off by more. "G64 P0"
        // would mean blending without any limit, so a tolerance of 0 asks for
        // the exact path instead, also for one that rounds to 0.
        const std::string toleranz = Wert(e_.Bahntoleranz);
        std::string mischen = "G61";
        if (toleranz != "0") {
            mischen = "G64 P";
            mischen += toleranz;
        }
        for (const std::string& zeile : {std::string("(Kelvaro)"), std::string("G21"), std::string("G90"), mischen})
            Zeile(p, zeile, "\n");
    }
    // The controller does not wait here: the block is in place before the
    // program starts. The comment marks the spot for a reader.
    void Material_anlegen(std::string& p) const override { Zeile(p, "(Material anlegen)", "\n"); }
};

class Grbl_Schreiber : public Spindel_Schreiber {
public:
    explicit Grbl_Schreiber(const G_Code_Einstellungen& e) : Spindel_Schreiber(e, "XYZA") {}
    G_Code_Dialekt Dialekt() const override { return G_Code_Dialekt::Grbl; }

    void Kopf(std::string& p) const override
    {
        Zeile(p, "G21", "\n");
        Zeile(p, "G90", "\n");
    }
    // No comments: not every fork skips them, and the line buffer is small.
    void Material_anlegen(std::string&) const override {}
    // GRBL's line buffer.
    size_t Laengste_Zeile() const override { return 80; }
};

char Klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::string Verweilzeile(double sekunden)
{
    return "G4 P" + zahl::Text_hoechstens(sekunden, 3);
}

const G_Code_Form& G_Code_Form_von(G_Code_Dialekt dialekt)
{
    for (const G_Code_Form& f : G_Code_Formen)
        if (f.dialekt == dialekt)
            return f;
    return G_Code_Formen[0];
}

std::unique_ptr<G_Code_Schreiber> G_Code_Schreiber_fuer(G_Code_Dialekt dialekt, const G_Code_Einstellungen& e)
{
    switch (dialekt) {
    case G_Code_Dialekt::LinuxCNC: return std::make_unique<LinuxCNC_Schreiber>(e);
    case G_Code_Dialekt::Grbl: return std::make_unique<Grbl_Schreiber>(e);
    case G_Code_Dialekt::Din: break;
    }
    return std::make_unique<Din_Schreiber>();
}

G_Code_Dialekt G_Code_Dialekt_der_Datei(const std::string& pfad)
{
    const size_t schraeg = pfad.find_last_of('/');
    const size_t name = schraeg == std::string::npos ? 0 : schraeg + 1;
    const size_t punkt = pfad.find_last_of('.');
    // A point that opens the file name starts no extension.
    if (punkt == std::string::npos || punkt <= name)
        return G_Code_Dialekt::Din;
    std::string endung = pfad.substr(punkt);
    std::transform(endung.begin(), endung.end(), endung.begin(), Klein);
    if (endung == ".ngc")
        return G_Code_Dialekt::LinuxCNC;
    if (endung == ".nc" || endung == ".gcode")
        return G_Code_Dialekt::Grbl;
    return G_Code_Dialekt::Din;
}

std::optional<G_Code_Dialekt> G_Code_Dialekt_namens(std::string_view name)
{
    for (const G_Code_Form& f : G_Code_Formen)
        if (f.name == name)
            return f.dialekt;
    return std::nullopt;
}
