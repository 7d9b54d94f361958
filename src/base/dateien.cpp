#include "base/dateien.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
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

// Writes the whole content to an open file, gives it its permissions and
// puts it on the disk; 0 or the errno of the failure.
int Inhalt_ablegen(int fd, std::string_view inhalt, mode_t rechte)
{
    size_t geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        geschrieben += static_cast<size_t>(n);
    }
    ::fchmod(fd, rechte);
    return ::fsync(fd) == 0 ? 0 : errno;
}

// A temporary's name beside the target: the target's own name, so that one
// left behind shows whose it is, cut short where the folder's limit on names
// (usually 255 bytes) leaves no room for the appendix, and never inside a
// character of several bytes.
std::string Hilfsname(const fs::path& ziel, std::string_view anhang)
{
    const fs::path ordner = ziel.parent_path().empty() ? fs::path(".") : ziel.parent_path();
    const long laengster = ::pathconf(ordner.c_str(), _PC_NAME_MAX);
    const size_t grenze = laengster > 0 ? static_cast<size_t>(laengster) : 255;
    std::string name = ziel.filename().string();
    if (name.size() + anhang.size() > grenze) {
        size_t ende = grenze > anhang.size() ? grenze - anhang.size() : 0;
        while (ende > 0 && (static_cast<unsigned char>(name[ende]) & 0xC0) == 0x80)
            --ende;
        name.resize(ende);
    }
    return (ziel.parent_path() / (name + std::string(anhang))).string();
}

// Where the system allows it (Linux, most local file systems), the content
// goes to a file that has no name while it is written: a program killed in
// the middle leaves nothing behind. Only once complete and on the disk does
// it get a temporary name for the rename. `name` stays empty when the system
// offers no such file, or cannot name it; the caller then writes a named
// temporary instead. A failure of the write itself is returned as its errno.
std::optional<int> Ohne_Namen_ablegen(const fs::path& ziel, std::string_view inhalt, mode_t rechte,
                                      std::string& name)
{
#ifdef O_TMPFILE
    const fs::path ordner = ziel.parent_path().empty() ? fs::path(".") : ziel.parent_path();
    const int fd = ::open(ordner.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, rechte);
    if (fd < 0)
        return std::nullopt;
    if (const int e = Inhalt_ablegen(fd, inhalt, rechte)) {
        ::close(fd);
        return e;
    }
    // Linking by descriptor needs no privilege through /proc.
    const std::string quelle = "/proc/self/fd/" + std::to_string(fd);
    static thread_local std::mt19937 zufall{std::random_device{}()};
    constexpr std::string_view zeichen = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<size_t> wahl(0, zeichen.size() - 1);
    for (int versuch = 0; versuch < 100; ++versuch) {
        std::string anhang = ".";
        for (int i = 0; i < 6; ++i)
            anhang += zeichen[wahl(zufall)];
        std::string kandidat = Hilfsname(ziel, anhang);
        if (::linkat(AT_FDCWD, quelle.c_str(), AT_FDCWD, kandidat.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name = std::move(kandidat);
            break;
        }
        if (errno != EEXIST)
            break;
    }
    ::close(fd);
#else
    (void)ziel, (void)inhalt, (void)rechte, (void)name;
#endif
    return std::nullopt;
}

// The usual way: a new file with a temporary name, written and then left for
// the rename. On a failure nothing is left behind.
std::optional<Dateifehler> Benannt_ablegen(const fs::path& ziel, std::string_view inhalt, mode_t rechte,
                                           std::string& name)
{
    name = Hilfsname(ziel, ".XXXXXX");
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno == ENOENT ? Dateifehler{dateifehler::Pfad, "Pfad nicht gefunden"}
                               : dateifehler::Aus_errno(errno);
    int e = Inhalt_ablegen(fd, inhalt, rechte);
    if (::close(fd) != 0 && e == 0)
        e = errno;
    if (e != 0) {
        ::unlink(name.c_str());
        return dateifehler::Aus_errno(e);
    }
    return std::nullopt;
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
    // Keep the permissions a replaced file had; a new one gets the usual ones.
    const mode_t rechte = vorhanden ? (alt.st_mode & 07777) : [] {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        return static_cast<mode_t>(0666 & ~maske);
    }();

    std::string name;
    if (const auto e = Ohne_Namen_ablegen(ziel, inhalt, rechte, name))
        return dateifehler::Aus_errno(*e);
    if (name.empty()) {
        if (const auto fehler = Benannt_ablegen(ziel, inhalt, rechte, name))
            return fehler;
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

bool Vorhanden_und_keine_Datei(const std::string& pfad)
{
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string Mit_Endung(const std::string& pfad, std::string_view endung)
{
    // A device, pipe or folder of that name is what the user named: an
    // appended extension would make a new file beside it ("/dev/null.sto").
    if (!fs::path(pfad).extension().empty() || Vorhanden_und_keine_Datei(pfad))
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

bool Dateiendung_ist(std::string_view pfad, std::string_view endung)
{
    if (pfad.size() < endung.size())
        return false;
    const std::string_view ende = pfad.substr(pfad.size() - endung.size());
    for (size_t i = 0; i < endung.size(); ++i) {
        const char c = ende[i] >= 'A' && ende[i] <= 'Z' ? static_cast<char>(ende[i] + ('a' - 'A')) : ende[i];
        if (c != endung[i])
            return false;
    }
    return true;
}
