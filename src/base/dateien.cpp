#include "base/dateien.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dateifehler {

Dateifehler Aus_errno(int e)
{
    switch (e) {
    case ENOENT: return {Nicht_gefunden, "Datei nicht gefunden"};
    case ENOTDIR:
    case ENAMETOOLONG: return {Pfad, "Pfad nicht gefunden"};
    case EACCES:
    case EPERM:
    case EROFS: return {Zugriff, "Zugriff verweigert"};
    case ENOSPC:
    case EDQUOT: return {Datentraeger_voll, "Datenträger voll"};
    default: return {Pfad_Datei, "Fehler beim Zugriff auf Pfad/Datei"};
    }
}

Dateifehler Dateiende_erreicht() { return {Dateiende, "Einlesen hinter Dateiende"}; }
Dateifehler Keine_Zahl() { return {Typ, "Typen unverträglich"}; }
Dateifehler Zahl_zu_gross() { return {Ueberlauf, "Überlauf"}; }
Dateifehler Keine_Datei() { return {Pfad_Datei, "Fehler beim Zugriff auf Pfad/Datei: keine gewöhnliche Datei"}; }
Dateifehler Zu_gross() { return {Pfad_Datei, "Die Datei ist zu groß"}; }
Dateifehler Dialog_abgebrochen() { return {Abgebrochen, "Abbrechen wurde gewählt."}; }

} // namespace dateifehler

namespace {

namespace fs = std::filesystem;

// Closes the descriptor however the reader leaves.
class Lesedatei {
public:
    // Opens a plain file for reading. Non-blocking, so that a named pipe
    // cannot hold the program; a pipe is refused right after anyway.
    explicit Lesedatei(const std::string& pfad)
    {
        fd_ = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) {
            fehler = dateifehler::Aus_errno(errno);
            return;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            fehler = dateifehler::Aus_errno(errno);
        else if (!S_ISREG(st.st_mode))
            fehler = dateifehler::Keine_Datei();
        else
            groesse = static_cast<unsigned long long>(st.st_size);
    }
    ~Lesedatei()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Lesedatei(const Lesedatei&) = delete;
    Lesedatei& operator=(const Lesedatei&) = delete;

    // Bytes read (0 at the end), or -1 with `fehler` set.
    ssize_t Lesen(char* ziel, size_t n)
    {
        for (;;) {
            const ssize_t r = ::read(fd_, ziel, n);
            if (r >= 0)
                return r;
            if (errno != EINTR) {
                fehler = dateifehler::Aus_errno(errno);
                return -1;
            }
        }
    }

    std::optional<Dateifehler> fehler;
    unsigned long long groesse = 0;

private:
    int fd_ = -1;
};

// The file a document path finally names: symbolic links followed, a relative
// link read from the link's own folder. A chain that does not end is left as
// a link, which the writer then refuses.
fs::path Verweise_aufloesen(fs::path p)
{
    for (int i = 0; i < 40; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec)
            return p;
        fs::path ziel = fs::read_symlink(p, ec);
        if (ec)
            return p;
        p = ziel.is_absolute() ? ziel : p.parent_path() / ziel;
    }
    return p;
}

} // namespace

Dateiinhalt Dateiinhalt_lesen(const std::string& pfad, size_t grenze)
{
    Dateiinhalt ergebnis;
    Lesedatei datei(pfad);
    if (!datei.fehler && datei.groesse > grenze)
        datei.fehler = dateifehler::Zu_gross();
    if (!datei.fehler) {
        ergebnis.text.resize(static_cast<size_t>(datei.groesse));
        size_t gelesen = 0;
        while (gelesen < ergebnis.text.size()) {
            const ssize_t n = datei.Lesen(ergebnis.text.data() + gelesen, ergebnis.text.size() - gelesen);
            if (n <= 0)
                break;
            gelesen += static_cast<size_t>(n);
        }
        ergebnis.text.resize(gelesen);
    }
    ergebnis.fehler = datei.fehler;
    return ergebnis;
}

std::optional<Dateifehler> Datei_stueckweise_lesen(const std::string& pfad,
                                                   const std::function<bool(std::string_view)>& stueck)
{
    constexpr size_t Stueckgroesse = 1 << 16;
    Lesedatei datei(pfad);
    if (datei.fehler)
        return datei.fehler;
    std::vector<char> puffer(Stueckgroesse);
    for (;;) {
        const ssize_t n = datei.Lesen(puffer.data(), puffer.size());
        if (n < 0)
            return datei.fehler;
        if (n == 0 || !stueck(std::string_view(puffer.data(), static_cast<size_t>(n))))
            return std::nullopt;
    }
}

std::optional<Dateifehler> Dateiinhalt_schreiben(const std::string& pfad, std::string_view inhalt)
{
    const fs::path ziel = Verweise_aufloesen(pfad);
    const std::string ziel_text = ziel.string();
    // Renaming over a device or a pipe would put a plain file in its place.
    struct stat alt {};
    const bool vorhanden = ::lstat(ziel_text.c_str(), &alt) == 0;
    if (!vorhanden && errno != ENOENT)
        return errno == ENOTDIR ? Dateifehler{dateifehler::Pfad, "Pfad nicht gefunden"} : dateifehler::Aus_errno(errno);
    if (vorhanden && !S_ISREG(alt.st_mode))
        return dateifehler::Keine_Datei();

    fs::path vorlage = ziel;
    vorlage += ".XXXXXX";
    std::string name = vorlage.string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno == ENOENT ? Dateifehler{dateifehler::Pfad, "Pfad nicht gefunden"}
                               : dateifehler::Aus_errno(errno);
    auto abbrechen = [&](int e) {
        ::close(fd);
        ::unlink(name.c_str());
        return dateifehler::Aus_errno(e);
    };
    size_t geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return abbrechen(errno);
        geschrieben += static_cast<size_t>(n);
    }
    // Keep the permissions a replaced file had; a new one gets the usual ones.
    const mode_t rechte = vorhanden ? (alt.st_mode & 07777) : [] {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        return static_cast<mode_t>(0666 & ~maske);
    }();
    ::fchmod(fd, rechte);
    if (::fsync(fd) != 0)
        return abbrechen(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(name.c_str());
        return dateifehler::Aus_errno(e);
    }
    if (::rename(name.c_str(), ziel_text.c_str()) != 0) {
        const int e = errno;
        ::unlink(name.c_str());
        return dateifehler::Aus_errno(e);
    }
    return std::nullopt;
}

bool Dieselbe_Datei(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string Mit_Endung(const std::string& pfad, std::string_view endung)
{
    if (!fs::path(pfad).extension().empty())
        return pfad;
    return pfad + std::string(endung);
}

std::optional<Dateifehler> Protokolldatei::Oeffnen(const std::string& pfad)
{
    Schliessen();
    fehlerhaft_ = false;
    // In place and without a temporary: a pipe or /dev/null stays what it is.
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == ENOENT ? Dateifehler{dateifehler::Pfad, "Pfad nicht gefunden"} : dateifehler::Aus_errno(errno);
    datei_ = ::fdopen(fd, "w");
    if (datei_ == nullptr) {
        const int e = errno;
        ::close(fd);
        return dateifehler::Aus_errno(e);
    }
    return std::nullopt;
}

std::optional<Dateifehler> Protokolldatei::Schliessen()
{
    if (datei_ == nullptr)
        return std::nullopt;
    const bool fehlerhaft = std::ferror(datei_) != 0;
    const int e = errno;
    const bool zu = std::fclose(datei_) == 0;
    datei_ = nullptr;
    if (fehlerhaft || !zu)
        return dateifehler::Aus_errno(fehlerhaft ? e : errno);
    return std::nullopt;
}
